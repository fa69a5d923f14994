/*
 * Checks a store for out-of-range values, missing names and rows that contradict each other, and
 * tells which members an option file would lose. The Linter walks the field tables, so ranges and
 * limits come from there; layer lists get further checks that compare rows with one another. Its
 * problems are turned into lines for printing, or searched for out-of-table indexes that stop a
 * command. The loss check works apart from the Linter: it saves and reloads the store in memory
 * and compares the two JSON forms leaf by leaf.
 */
#include "Lint.h"
#include "TerminalText.h"

#include "Command.h"
#include "LayerNames.h"
#include "StoreJson.h"

#include "platform/dxf/DxfNames.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"
#include "store/LayerTables.h"
#include "store/OptionFile.h"
#include "store/StoreFields.h"

#include <cstdio>
#include <map>
#include <optional>

namespace {

// What a new process has before any standard set it: option files do not keep it.
const int s_nAtSymbolAtStart = CProgramSettingMng::m_bUseAtSymbol;

// The row without a layer: it draws nothing, so it needs no name.
bool IsInvisibleLineRow(const CLayerList& r)
{
    return r.m_sType == "보이지않는선" || r.m_sType == "Hidden Object" || r.m_nLineColor == -1;
}

// Collects the problems of one store, which it holds by reference, so the store must outlive it.
class Linter {
public:
    explicit Linter(const CKivraOptionStd& s) : m_store(s) {}

    // Good for one call, as the collected problems are moved out at the end. The type of each
    // field picks the check, and types without a case here are passed over.
    std::vector<LintProblem> Run()
    {
        // The store's fields in table order: the lists, the members with a
        // range, the shop dimension sets, the pens.
        for (const FieldDef<CKivraOptionStd>& f : kStoreFields) {
            const std::string sPath = f.pszName;
            switch (f.type) {
            case FieldType::LayerList: List(sPath, FieldRef<CLayerListArray>(f, m_store)); break;
            case FieldType::DimSet:
                for (const FieldDef<DIMSETSHOP>& g : kDimSetFields)
                    if (const std::optional<std::string> sWhat = OutsideRange(g, FieldRef<DIMSETSHOP>(f, m_store))) {
                        const std::string sMember = sPath + "." + g.pszName;
                        Add(LintProblem::Error, false, sMember, sMember, "", *sWhat);
                    }
                break;
            case FieldType::PenTable:
                // The text is built here instead of taken from OutsideRange, because the path
                // counts pens from 0 and the message from 1: index 0 is "pen 1".
                for (int i = 0; i < kPenCount; ++i)
                    for (const FieldDef<PENDATA>& g : kPenFields) // a width in millimetres is the pen's one limit
                        if (g.type == FieldType::Double && OutsideRange(g, FieldRef<PENDATA[kPenCount]>(f, m_store)[i])) {
                            const std::string sMember = sPath + "[" + std::to_string(i) + "]." + g.pszName;
                            Add(LintProblem::Error, false, sMember, sMember, "",
                                "pen " + std::to_string(i + 1) + " " + g.pszLabel + " " +
                                    NumberText(FieldRef<double>(g, m_store.m_PenData[i])) + " mm is negative");
                        }
                break;
            case FieldType::Int32:
            case FieldType::Long:
            case FieldType::Double:
                if (const std::optional<std::string> sWhat = OutsideRange(f, m_store))
                    Add(LintProblem::Error, false, sPath, sPath, "", *sWhat);
                break;
            default: break;
            }
        }
        return std::move(m_problems);
    }

private:
    // What is wrong with a field's value by its kind's range or its limit:
    // "m_nLineType 99 is outside the line type table (0 to 24)",
    // "m_dTextHeight -1 is negative"; nothing when it is in range.
    template <class Owner>
    static std::optional<std::string> OutsideRange(const FieldDef<Owner>& f, const Owner& o)
    {
        const std::string sMember = f.pszName;
        if (f.type == FieldType::Double) {
            const double d = FieldRef<double>(f, o);
            // The negated comparisons also catch NaN, for which d < 0.0 would be false and the
            // value would pass.
            if (f.limit == FieldLimit::NotNegative && !(d >= 0.0))
                return sMember + " " + NumberText(d) + " is negative";
            if (f.limit == FieldLimit::AboveZero && !(d > 0.0))
                return sMember + " " + NumberText(d) + " is not above 0";
            return std::nullopt;
        }
        const KindRange* pRange = RangeOfKind(f.kind);
        if (pRange == nullptr || (f.type != FieldType::Int32 && f.type != FieldType::Long))
            return std::nullopt;
        const long n = f.type == FieldType::Long ? FieldRef<long>(f, o) : FieldRef<int32_t>(f, o);
        // Both ends belong to the range: with 0 to 24, 24 passes and 25 is reported.
        if (n >= pRange->nMin && n <= pRange->nMax)
            return std::nullopt;
        return sMember + " " + std::to_string(n) + " is outside the " + pRange->pszTable + " (" +
               std::to_string(pRange->nMin) + " to " + std::to_string(pRange->nMax) + ")";
    }

    // sPath names the member exactly; sLabel is what LintLine prints, for a layer row its path,
    // name and role. bOutOfTable marks the problems that RefuseOutOfTableIndexes acts on.
    void Add(LintProblem::Severity sev, bool bOutOfTable, std::string sPath, std::string sLabel, std::string sLayer,
             std::string sWhat)
    {
        m_problems.push_back({sev, bOutOfTable, std::move(sPath), std::move(sLabel), std::move(sLayer), std::move(sWhat)});
    }

    bool HasStyle(const CString& sStyle) const
    {
        for (int i = 0; i < m_store.m_arrStyleName.GetSize(); ++i)
            if (m_store.m_arrStyleName.GetAt(i) == sStyle)
                return true;
        return false;
    }

    // Checks each row's own values first, then its name against the rows above it. The maps live
    // for one call, so equal names in two lists are not compared.
    void List(const std::string& sList, const CLayerListArray& lst)
    {
        // The first row of each exact name, and the first spelling of each case-folded name.
        std::map<std::string, int> firstOfName, firstOfFolded;
        for (int i = 0; i < lst.GetSize(); ++i) {
            const CLayerList& r = *lst.GetAt(i);
            const std::string sRow = sList + "[" + std::to_string(i) + "]";
            const std::string sName = r.m_sName.str();
            const std::string sLabel = LayerRowLabel(sRow, sName, r.m_sType.str());
            // Puts the member's name before the text; ranged calls Add itself, since the text from
            // OutsideRange already starts with that name.
            auto error = [&](const char* pszMember, std::string sWhat, bool bOutOfTable = false) {
                Add(LintProblem::Error, bOutOfTable, sRow + "." + pszMember, sLabel, sName,
                    pszMember + (" " + sWhat));
            };
            // The record's ranges first, in the order of its field table.
            auto ranged = [&](const FieldDef<CLayerList>& f) {
                if (const std::optional<std::string> sWhat = OutsideRange(f, r)) {
                    // A failed range is an error in either case, but only a kind whose range has
                    // bDrawingTable set counts as out of table and can stop a write.
                    const KindRange* pRange = RangeOfKind(f.kind);
                    Add(LintProblem::Error, pRange != nullptr && pRange->bDrawingTable, sRow + "." + f.pszName, sLabel,
                        sName, *sWhat);
                }
            };
            for (const FieldDef<CLayerList>& f : kLayerFields)
                if (f.limit == FieldLimit::None)
                    ranged(f);
            if (sName.empty() && !IsInvisibleLineRow(r))
                error("m_sName", "is empty: the row has no layer");
            if (!HasStyle(r.m_sFontStyle))
                error("m_sFontStyle", "\"" + r.m_sFontStyle.str() + "\" is not among the text styles (m_arrStyleName)");
            for (const FieldDef<CLayerList>& f : kLayerFields)
                if (f.limit != FieldLimit::None)
                    ranged(f);
            // Rows without a name would otherwise count as repeats of one another.
            if (sName.empty())
                continue;

            // emplace leaves an existing entry alone, so itFolded points at the first row of the
            // folded name whether or not this row added it.
            const auto [itFolded, bNewFolded] = firstOfFolded.emplace(DxfNames::Fold(sName), i);
            const CLayerList& rFolded = *lst.GetAt(itFolded->second);
            if (!bNewFolded && rFolded.m_sName != r.m_sName) {
                error("m_sName", "\"" + sName + "\" differs only in case from " + sList + "[" +
                                     std::to_string(itFolded->second) + "] \"" + rFolded.m_sName.str() +
                                     "\": a drawing holds one layer for both");
                // Such a row never enters firstOfName, so its colour, line type and lineweight are
                // not compared. With rows Wall, WALL, Wall the second is an error, and the third
                // is compared with the first.
                continue;
            }
            const auto [itName, bNewName] = firstOfName.emplace(sName, i);
            if (bNewName)
                continue;
            // The comparison is with the first row of the name, not the one before: colours 1, 2,
            // 2 give warnings for the second and the third row.
            const CLayerList& rFirst = *lst.GetAt(itName->second);
            const std::string sFirst = sList + "[" + std::to_string(itName->second) + "]";
            for (const auto& [pszMember, nHere, nFirst] :
                 {std::tuple<const char*, int, int>{"m_nLineColor", r.m_nLineColor, rFirst.m_nLineColor},
                  std::tuple<const char*, int, int>{"m_nLineType", r.m_nLineType, rFirst.m_nLineType},
                  std::tuple<const char*, int, int>{"m_nLineWeight", r.m_nLineWeight, rFirst.m_nLineWeight}})
                if (nHere != nFirst)
                    Add(LintProblem::Warning, false, sRow + "." + pszMember, sLabel, sName,
                        std::string(pszMember) + " " + std::to_string(nHere) + " differs from " + sFirst + "'s " +
                            std::to_string(nFirst) + " for the same layer; the drawing's layer takes the last row's");
        }
    }

    const CKivraOptionStd& m_store;
    std::vector<LintProblem> m_problems;
};

// Member path to value, for every leaf of the JSON form.
using Leaves = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

// Walks the JSON tree depth first: {"a":[{"b":1}]} gives a.size = 1 and a[0].b = 1.
void Flatten(const nlohmann::ordered_json& j, const std::string& sPath, Leaves& out)
{
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            Flatten(it.value(), sPath.empty() ? it.key() : sPath + "." + it.key(), out);
    } else if (j.is_array()) {
        // The length is a leaf of its own, so a list that loses or gains rows differs even when
        // one side is empty.
        out.emplace_back(sPath + ".size", j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Flatten(j[i], sPath + "[" + std::to_string(i) + "]", out);
    } else {
        out.emplace_back(sPath, j);
    }
}

} // namespace

std::vector<LintProblem> LintStore(const CKivraOptionStd& store) { return Linter(store).Run(); }

std::string LintLine(const LintProblem& p)
{
    // Labels and texts come from the file (layer names of a JSON store).
    return EscapeControls(std::string(p.severity == LintProblem::Error ? "error: " : "warning: ") + p.sLabel + ": " +
                          p.sWhat);
}

// Runs the full lint but acts only on out-of-table problems; the others are not printed here. The
// lines all come out before the throw, so one run shows the whole list.
void RefuseOutOfTableIndexes(const CKivraOptionStd& store, bool bForce)
{
    if (bForce)
        return;
    bool bRefused = false;
    for (const LintProblem& p : LintStore(store))
        if (p.bOutOfTable) {
            std::fprintf(stderr, "%s\n", LintLine(p).c_str());
            bRefused = true;
        }
    if (bRefused) {
        std::fprintf(stderr, "kivra-opt: the store has indexes outside their tables; nothing written "
                             "(--force writes it as it stands)\n");
        throw CommandExit{kExitFailure};
    }
}

// Finds losses by trying: the store goes to option-file bytes and back into a new store of the
// same program type, and what differs is reported.
std::vector<std::string> MembersOptionFilesDrop(CKivraOptionStd& store)
{
    const nlohmann::ordered_json before = StoreToJson(store);
    const std::vector<BYTE> bytes = SaveOptionBytes(store);
    CKivraOptionStd back(store.m_nDrwOption);
    LoadOptionBytes(back, bytes.data(), bytes.size());
    nlohmann::ordered_json after = StoreToJson(back);
    // Copied over so that this member never counts as a loss: the second store has been through a
    // load, the first perhaps not.
    after["m_bLoaded"] = before["m_bLoaded"];
    // This setting is a static member, not part of either store, so comparing it within one
    // process would show no loss. The starting value stands for what a new process would see.
    after["CProgramSettingMng"]["m_bUseAtSymbol"] = s_nAtSymbolAtStart;

    Leaves leavesBefore, leavesAfter;
    Flatten(before, "", leavesBefore);
    Flatten(after, "", leavesAfter);
    const std::map<std::string, nlohmann::ordered_json> a(leavesBefore.begin(), leavesBefore.end());
    const std::map<std::string, nlohmann::ordered_json> b(leavesAfter.begin(), leavesAfter.end());
    std::vector<std::string> lines;
    // Only paths of the original are looked up, in their own order; a path found only after the
    // reload gets no line.
    for (const auto& [sPath, value] : leavesBefore) {
        const auto it = b.find(sPath);
        if (it != b.end() && it->second == value)
            continue;
        std::string sLabel = sPath;
        // A row's member is named with the row's layer, as lint names it.
        const size_t nDot = sPath.find("].");
        if (sPath.rfind("m_lstLayer", 0) == 0 && nDot != std::string::npos) {
            // For m_lstLayer[5].m_sName, nDot is 12, the place of the closing bracket: sRow
            // becomes m_lstLayer[5] and the rest from 14 on is m_sName.
            const std::string sRow = sPath.substr(0, nDot + 1);
            sLabel = LayerRowLabel(sRow, a.at(sRow + ".m_sName").get<std::string>(),
                                   a.at(sRow + ".m_sType").get<std::string>()) +
                     ": " + sPath.substr(nDot + 2);
        }
        const auto text = [](const nlohmann::ordered_json& v) {
            // With replace, bytes that are not valid UTF-8 become a replacement character; the
            // default handler would throw.
            return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        };
        // A path gone after the reload, such as a row of a shortened list, reads back as
        // "nothing".
        lines.push_back("warning: " + sLabel + " " + text(value) + " is not kept by option files (reads back as " +
                        (it == b.end() ? std::string("nothing") : text(it->second)) + ")");
    }
    return lines;
}
