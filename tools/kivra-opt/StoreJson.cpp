/*
 * Turns a store into JSON text and back, driven in both directions by the field tables: kJsonOut
 * selects what is written, kJsonIn what is read, so a new field of a known type needs a table
 * entry and no code here. The writer appends text directly and hands it out in pieces, and
 * StoreToJson parses that same text, so there is one definition of the form. The reader looks each
 * field up by name in a parsed tree, and its errors gain the row or member they occurred in on
 * their way up. The program type is written but not read back, as the store must be created with
 * it.
 */
#include "StoreJson.h"

#include "LayerNames.h"

#include "platform/afx/Utf8.h"
#include "platform/kresta/CadColorIndex.h"
#include "store/KivraOptionStd.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

using nlohmann::ordered_json;

// --- writing ------------------------------------------------------------------

namespace {

// The longest 64-bit integer has 20 characters with its sign, so 24 always suffice and r.ec needs
// no test.
template <class T>
void AppendInt(std::string& out, T n)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, static_cast<size_t>(r.ptr - buf));
}

// The comma depends on bFirst and not on the position, since the first table entries may be
// skipped by their flags. Names are copied without escaping, so a field name must not hold quotes
// or backslashes.
template <class Owner, size_t N>
void AppendRecord(std::string& out, const std::array<FieldDef<Owner>, N>& table, const Owner& o)
{
    out += '{';
    bool bFirst = true;
    for (const FieldDef<Owner>& f : table) {
        if (!(f.nFlags & kJsonOut))
            continue;
        if (!bFirst)
            out += ',';
        bFirst = false;
        out += '"';
        out += f.pszName;
        out += "\":";
        AppendJsonField(out, f, o);
    }
    out += '}';
}

// The value of a store field, the number style taken from the snapshot.
void AppendStoreField(std::string& out, const FieldDef<CKivraOptionStd>& f, const CKivraOptionStd& s,
                      const NumberStyle& style)
{
    // Fields with a pStyle are taken from the snapshot and not from the store, so the text shows
    // the number style the caller passed.
    if (f.pStyle != nullptr)
        AppendInt(out, style.*f.pStyle);
    else
        AppendJsonField(out, f, s);
}

} // namespace

void AppendJsonNumber(std::string& out, double d)
{
    // JSON has no form for NaN or infinity. The null written here is refused by GetDouble when the
    // text is read.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // Whole numbers are written without a fraction: 10.0 becomes "10". The bound is 2^53, which
    // also keeps the cast well inside int64_t. Negative zero is left to the conversion below,
    // since as an integer it would lose its sign.
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0.0 && std::signbit(d))) {
        AppendInt(out, static_cast<int64_t>(d));
        return;
    }
    // nlohmann's own conversion, so the text is the one its dump gives.
    char buf[64];
    // This function takes finite values only, which the test at the top ensures. It returns the
    // end of the text and writes no terminator.
    const char* pEnd = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, static_cast<size_t>(pEnd - buf));
}

// Most texts need no escaping and are copied as they are; the scan looks for the characters JSON
// requires to be escaped. The rest goes through nlohmann, whose dump throws on invalid UTF-8, so
// writing a store can fail with an exception.
void AppendJsonString(std::string& out, std::string_view s)
{
    bool bPlain = true;
    for (const char ch : s) {
        // Where char is signed, the bytes of Korean text would be negative and pass for control
        // characters; the cast prevents that.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == '"' || c == '\\') {
            bPlain = false;
            break;
        }
    }
    if (bPlain && (Utf8::IsAscii(s) || Utf8::IsValid(s))) {
        out += '"';
        out += s;
        out += '"';
        return;
    }
    // Escapes, and the error nlohmann gives for text that is not UTF-8.
    out += ordered_json(std::string(s)).dump();
}

void AppendJsonRecord(std::string& out, const CLayerList& r) { AppendRecord(out, kLayerFields, r); }
void AppendJsonRecord(std::string& out, const PENDATA& p) { AppendRecord(out, kPenFields, p); }
void AppendJsonRecord(std::string& out, const DIMSETSHOP& d) { AppendRecord(out, kDimSetFields, d); }

// Lists and records lead back here: a layer row goes through AppendJsonRecord and AppendRecord,
// which calls this function for each of its members. The result is compact, on one line;
// WriteStoreJson adds the line breaks for the long tables itself.
template <class Owner>
void AppendJsonField(std::string& out, const FieldDef<Owner>& f, const Owner& o)
{
    switch (f.type) {
    case FieldType::Int32: {
        const int32_t n = FieldRef<int32_t>(f, o);
        // Any nonzero value is written as true, so a 2 in the store comes back as TRUE.
        if (f.kind == FieldKind::Bool)
            out += n != 0 ? "true" : "false";
        else
            AppendInt(out, n);
        break;
    }
    case FieldType::Long: AppendInt(out, FieldRef<long>(f, o)); break;
    case FieldType::Double: AppendJsonNumber(out, FieldRef<double>(f, o)); break;
    case FieldType::Text: AppendJsonString(out, FieldRef<CString>(f, o).str()); break;
    case FieldType::ProgramType: AppendInt(out, static_cast<int>(FieldRef<NV_DRW_OPTION>(f, o))); break;
    case FieldType::LayerList: {
        const CLayerListArray& lst = FieldRef<CLayerListArray>(f, o);
        out += '[';
        for (int i = 0; i < lst.GetSize(); ++i) {
            if (i > 0)
                out += ',';
            AppendJsonRecord(out, *lst.GetAt(i));
        }
        out += ']';
        break;
    }
    case FieldType::TextList: {
        const CStringArray& arr = FieldRef<CStringArray>(f, o);
        out += '[';
        for (int i = 0; i < arr.GetSize(); ++i) {
            if (i > 0)
                out += ',';
            AppendJsonString(out, arr.GetAt(i).str());
        }
        out += ']';
        break;
    }
    case FieldType::DimSet: AppendJsonRecord(out, FieldRef<DIMSETSHOP>(f, o)); break;
    case FieldType::PenTable: {
        const PENDATA* pPens = FieldRef<PENDATA[kPenCount]>(f, o);
        out += '[';
        for (int i = 0; i < kPenCount; ++i) {
            if (i > 0)
                out += ',';
            AppendJsonRecord(out, pPens[i]);
        }
        out += ']';
        break;
    }
    case FieldType::Reserved: out += "null"; break; // never in the JSON form
    }
}

// The template's body is in this file, so other source files can link only against the owners
// instantiated here. A new record type needs its own line.
template void AppendJsonField(std::string&, const FieldDef<CKivraOptionStd>&, const CKivraOptionStd&);
template void AppendJsonField(std::string&, const FieldDef<CLayerList>&, const CLayerList&);
template void AppendJsonField(std::string&, const FieldDef<PENDATA>&, const PENDATA&);
template void AppendJsonField(std::string&, const FieldDef<DIMSETSHOP>&, const DIMSETSHOP&);

// Fields that share a pszGroup are nested in one object, on one line: members a and b of group G
// give "G": {"a":1,"b":2}. The group opens at its first written field and closes at the first one
// outside it.
void WriteStoreJson(const CKivraOptionStd& s, const NumberStyle& style,
                    const std::function<void(std::string_view)>& out)
{
    // Members one a line, and each layer record and pen on a line of its own:
    // readable, and a diff of two standards shows the rows that changed.
    constexpr size_t kChunk = 1 << 16;
    std::string buf = "{\n";
    // Passes the text on once 64 KiB have gathered, so pieces end wherever that happens and not at
    // member borders. The buffer is cleared right after the call, so a receiver must use or copy
    // the piece before it returns.
    const auto flush = [&] {
        if (buf.size() >= kChunk) {
            out(buf);
            buf.clear();
        }
    };
    bool bFirst = true;
    const char* pszOpenGroup = nullptr;
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields) {
        if (!(f.nFlags & kJsonOut))
            continue;
        // Compares the pointers, not the texts. The fields of a group must stand together in the
        // table and share one pszGroup pointer, or the group would be opened twice under the same
        // key.
        if (pszOpenGroup != nullptr && f.pszGroup == pszOpenGroup) {
            buf += ",\"";
            buf += f.pszName;
            buf += "\":";
            AppendStoreField(buf, f, s, style);
            continue;
        }
        if (pszOpenGroup != nullptr)
            buf += '}';
        pszOpenGroup = nullptr;
        if (!bFirst)
            buf += ",\n";
        bFirst = false;
        buf += " \"";
        buf += f.pszGroup != nullptr ? f.pszGroup : f.pszName;
        buf += "\": ";
        if (f.pszGroup != nullptr) {
            pszOpenGroup = f.pszGroup;
            buf += "{\"";
            buf += f.pszName;
            buf += "\":";
            AppendStoreField(buf, f, s, style);
            continue;
        }
        // An empty list takes the last branch instead and is written as [] on the member's own
        // line.
        if (f.type == FieldType::LayerList && FieldRef<CLayerListArray>(f, s).GetSize() > 0) {
            const CLayerListArray& lst = FieldRef<CLayerListArray>(f, s);
            buf += "[\n";
            for (int i = 0; i < lst.GetSize(); ++i) {
                buf += "  ";
                AppendJsonRecord(buf, *lst.GetAt(i));
                buf += i + 1 < lst.GetSize() ? ",\n" : "\n";
                flush();
            }
            buf += " ]";
        } else if (f.type == FieldType::PenTable) {
            const PENDATA* pPens = FieldRef<PENDATA[kPenCount]>(f, s);
            buf += "[\n";
            for (int i = 0; i < kPenCount; ++i) {
                buf += "  ";
                AppendJsonRecord(buf, pPens[i]);
                buf += i + 1 < kPenCount ? ",\n" : "\n";
            }
            buf += " ]";
        } else {
            AppendStoreField(buf, f, s, style);
        }
        flush();
    }
    // Needed when the last written field belongs to a group, as no later field closes it.
    if (pszOpenGroup != nullptr)
        buf += '}';
    buf += "\n}\n";
    // Hands out what is left below the 64 KiB limit; a small store arrives in this one piece.
    out(buf);
}

void WriteToStdout(std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); }

// Goes by way of the text, so the tree holds exactly what a written file would, for example null
// for a NaN.
ordered_json StoreToJson(const CKivraOptionStd& store, const NumberStyle& style)
{
    std::string sText;
    WriteStoreJson(store, style, [&sText](std::string_view piece) { sText += piece; });
    return ordered_json::parse(sText);
}

// Gives a parsed tree the same layout as WriteStoreJson: an array whose first element is an object
// is spread over lines, while groups, lists of texts and empty arrays stay on one.
std::string DumpStoreJson(const ordered_json& j)
{
    std::string out = "{\n";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out += " " + ordered_json(it.key()).dump() + ": ";
        const ordered_json& v = it.value();
        if (v.is_array() && !v.empty() && v.front().is_object()) {
            out += "[\n";
            for (size_t i = 0; i < v.size(); ++i)
                out += "  " + v[i].dump() + (i + 1 < v.size() ? ",\n" : "\n");
            out += " ]";
        } else {
            out += v.dump();
        }
        out += n + 1 < j.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

// --- reading ----------------------------------------------------------------

namespace {

[[noreturn]] void Fail(const std::string& sKey, const char* pszWhat)
{
    throw std::runtime_error("JSON key \"" + sKey + "\": " + pszWhat);
}

// The reference points into o and is valid as long as that tree is. Its two errors tell a missing
// key from a parent of the wrong type.
const ordered_json& At(const ordered_json& o, const std::string& sKey)
{
    if (!o.is_object())
        Fail(sKey, "its parent is not an object");
    const auto it = o.find(sKey);
    if (it == o.end())
        Fail(sKey, "missing");
    return *it;
}

double GetDouble(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    // JSON has no NaN or infinity: the writer gives null for one (and the
    // parser refuses a number too large for a double).
    if (v.is_null())
        Fail(sKey, "null, where a number belongs (a NaN or an infinity, which JSON cannot carry)");
    // Integers pass as well, which is necessary because the writer gives 10.0 as "10".
    if (!v.is_number())
        Fail(sKey, "not a number");
    return v.get<double>();
}

int32_t GetInt(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    // A number with a fraction part is refused even if it is whole, so 4.0 does not pass for 4.
    if (!v.is_number_integer())
        Fail(sKey, "not an integer");
    const int64_t n = v.get<int64_t>();
    // Tested while still 64 bits wide: 2147483648 is refused here, where a bare cast would make it
    // negative.
    if (n < INT32_MIN || n > INT32_MAX)
        Fail(sKey, "outside the 32-bit range");
    return static_cast<int32_t>(n);
}

BOOL GetBool(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    if (v.is_boolean())
        return v.get<bool>() ? TRUE : FALSE;
    // An integer is kept as it is and not reduced to 0 or 1.
    if (v.is_number_integer())
        return GetInt(o, sKey);
    Fail(sKey, "not a boolean");
}

CString GetString(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& v = At(o, sKey);
    if (!v.is_string())
        Fail(sKey, "not a string");
    return CString(v.get<std::string>());
}

// A name that matches no entry of its table; the row that holds it adds
// its layer to the message.
struct UnknownName : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An integer member by what it means. Every kind takes an integer; line
// types, lineweights and colours also take the names people know them by.
int32_t GetIntOfKind(const ordered_json& o, const std::string& sKey, FieldKind kind)
{
    // Comes first because GetInt would refuse the true and false the writer produces.
    if (kind == FieldKind::Bool)
        return GetBool(o, sKey);
    const ordered_json& v = At(o, sKey);
    // A string for any other kind goes to GetInt on purpose, which reports it as not an integer.
    // Numbers are not checked against the tables here, only for the 32-bit range.
    if (!v.is_string() || (kind != FieldKind::LineType && kind != FieldKind::LineWeight && kind != FieldKind::Colour))
        return GetInt(o, sKey);
    const std::string sName = v.get<std::string>();
    const std::optional<int> n = kind == FieldKind::LineType     ? LineTypeFromText(sName)
                                 : kind == FieldKind::LineWeight ? LineWeightFromText(sName)
                                                                 : CadColorFromText(sName);
    if (!n)
        throw UnknownName(sKey + " " + ordered_json(sName).dump() + " is no " +
                          (kind == FieldKind::LineType     ? "line type"
                           : kind == FieldKind::LineWeight ? "lineweight"
                                                           : "colour") +
                          " (kivra-opt tables lists them)");
    return *n;
}

// Every field flagged kJsonIn must be present, or At throws; keys the table does not know are
// ignored. Members read before an error stay assigned, so the caller has to give up the record.
template <class Owner, size_t N>
void RecordFromJson(const ordered_json& o, const std::array<FieldDef<Owner>, N>& table, Owner& r)
{
    for (const FieldDef<Owner>& f : table) {
        if (!(f.nFlags & kJsonIn))
            continue;
        switch (f.type) {
        case FieldType::Int32: FieldRef<int32_t>(f, r) = GetIntOfKind(o, f.pszName, f.kind); break;
        case FieldType::Double: FieldRef<double>(f, r) = GetDouble(o, f.pszName); break;
        case FieldType::Text: FieldRef<CString>(f, r) = GetString(o, f.pszName); break;
        default: break; // records hold no lists
        }
    }
}

void ListFromJson(const ordered_json& o, const std::string& sKey, CLayerListArray& lst)
{
    const ordered_json& a = At(o, sKey);
    if (!a.is_array())
        Fail(sKey, "not an array");
    for (size_t i = 0; i < a.size(); ++i) {
        const ordered_json& e = a[i];
        const std::string sRow = sKey + "[" + std::to_string(i) + "]";
        if (!e.is_object())
            Fail(sRow, "not an object");
        auto* p = new CLayerList;
        lst.Add(p); // the list owns it from here, so a failure below leaks nothing
        // UnknownName derives from std::runtime_error, so its handler must stand first or it would
        // never run. It yields messages such as: m_lstLayer[5] "DIM": m_nLineType "X" is no line
        // type.
        try {
            RecordFromJson(e, kLayerFields, *p);
        } catch (const UnknownName& err) {
            // Looked up without At, since a missing or wrong name must not raise a second error;
            // the layer is then shown as "".
            const auto it = e.find("m_sName");
            const std::string sLayer = it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
            throw std::runtime_error(sRow + " " + ordered_json(sLayer).dump() + ": " + err.what());
        } catch (const std::runtime_error& err) {
            throw std::runtime_error(sRow + ": " + err.what());
        }
    }
}

void ArrayFromJson(const ordered_json& o, const std::string& sKey, CStringArray& arr)
{
    const ordered_json& a = At(o, sKey);
    if (!a.is_array())
        Fail(sKey, "not an array");
    // Replaces the old texts, where ListFromJson appends to its list.
    arr.RemoveAll();
    for (const ordered_json& e : a) {
        if (!e.is_string())
            Fail(sKey, "holds a value that is not a string");
        arr.Add(CString(e.get<std::string>()));
    }
}

DIMSETSHOP DimSetFromJson(const ordered_json& o, const std::string& sKey)
{
    const ordered_json& d = At(o, sKey);
    // Filled apart from the store, so a failure leaves the store's dimension set as it was.
    DIMSETSHOP set;
    try {
        RecordFromJson(d, kDimSetFields, set);
    } catch (const std::runtime_error& err) {
        throw std::runtime_error(sKey + ": " + err.what());
    }
    return set;
}

void PensFromJson(const ordered_json& o, const std::string& sKey, PENDATA* pPens)
{
    const ordered_json& pens = At(o, sKey);
    // The size is checked before the loop, so every index below exists and no pen keeps an old
    // value for want of an entry.
    if (!pens.is_array() || pens.size() != kPenCount)
        Fail(sKey, "not an array of 255 pens");
    for (int i = 0; i < kPenCount; ++i) {
        try {
            RecordFromJson(pens[static_cast<size_t>(i)], kPenFields, pPens[i]);
        } catch (const std::runtime_error& err) {
            throw std::runtime_error(sKey + "[" + std::to_string(i) + "]: " + err.what());
        }
    }
}

} // namespace

// Stops at the first error with the fields before it already assigned, so after an exception the
// store is only half read and should be dropped, as StoreFromJsonText does. Layer lists must be
// empty on entry, because their rows are appended.
void StoreFromJson(const ordered_json& j, CKivraOptionStd& s)
{
    if (!j.is_object())
        throw std::runtime_error("JSON: the top level is not an object");
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields) {
        if (!(f.nFlags & kJsonIn))
            continue;
        // A grouped field is looked up inside its group's object; a missing group is reported
        // under the group's name.
        const ordered_json& o = f.pszGroup != nullptr ? At(j, f.pszGroup) : j;
        switch (f.type) {
        case FieldType::Int32: FieldRef<int32_t>(f, s) = GetIntOfKind(o, f.pszName, f.kind); break;
        // A long passes through the same 32-bit check, so the accepted range does not vary with
        // the platform's size of long.
        case FieldType::Long: FieldRef<long>(f, s) = GetIntOfKind(o, f.pszName, f.kind); break;
        case FieldType::Double: FieldRef<double>(f, s) = GetDouble(o, f.pszName); break;
        case FieldType::Text: FieldRef<CString>(f, s) = GetString(o, f.pszName); break;
        case FieldType::LayerList: ListFromJson(o, f.pszName, FieldRef<CLayerListArray>(f, s)); break;
        case FieldType::TextList: ArrayFromJson(o, f.pszName, FieldRef<CStringArray>(f, s)); break;
        case FieldType::DimSet: FieldRef<DIMSETSHOP>(f, s) = DimSetFromJson(o, f.pszName); break;
        case FieldType::PenTable: PensFromJson(o, f.pszName, FieldRef<PENDATA[kPenCount]>(f, s)); break;
        case FieldType::ProgramType: // chosen by the caller before the store is made
        case FieldType::Reserved: break;
        }
    }
}
