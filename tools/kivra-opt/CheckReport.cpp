/*
 * Turns the results of checking drawings into text, JSON, CSV and JUnit reports. Text, CSV and
 * JUnit first flatten each result with Findings, so a finding is worded the same in all three,
 * while JSON walks the result's own lists so that numbers stay numbers. The flattened rows hold
 * layer names raw, and each format escapes them for its own target as it writes. IgnoreFindings
 * has to run before a report is built, because it empties the lists the reports read.
 */
#include "CheckReport.h"

#include "CheckCommon.h"
#include "TerminalText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace {

using nlohmann::ordered_json;

// A whole number is found by casting to an integer and comparing: 7.0 survives the round trip and
// is written as 7, while 0.35 casts to 0, differs and stays a double. Number goes through here
// too, so the text formats print numbers in the same form as the JSON.
ordered_json ValueJson(const DxfFindingValue& v)
{
    if (!v.bNumber)
        return v.sText;
    // Whole numbers (colours, lineweights) without a fraction.
    if (v.dNumber == static_cast<double>(static_cast<long long>(v.dNumber)))
        return static_cast<long long>(v.dNumber);
    return v.dNumber;
}

std::string Number(double d)
{
    // Dumping the JSON value gives digits that read back as the same double, such as 0.1, where
    // std::to_string would give 0.100000.
    return ValueJson(DxfFindingValue::Number(d)).dump();
}

// A value as a person reads it: by the names `show` and `tables` print.
std::string ValueWords(const std::string& sProperty, const DxfFindingValue& v)
{
    if (!v.bNumber)
        return v.sText;
    const int n = static_cast<int>(v.dNumber);
    // Only whole values from 0 to 256 are handed to DxfColorWords. Anything else is shown as the
    // number found, so 300 prints as 300 and 2.5 as 2.5 instead of being cut to colour 2.
    if (sProperty == "color")
        return n == v.dNumber && n >= 0 && n <= 256 ? DxfColorWords(n) : Number(v.dNumber);
    if (sProperty == "lineweight")
        return DxfLineWeightWords(n);
    return Number(v.dNumber);
}

std::string Quoted(const std::string& sProperty, const DxfFindingValue& v)
{
    const std::string s = EscapeControls(ValueWords(sProperty, v));
    // Text, colours and lineweights are read as names and get quotes; other numbers stay bare. The
    // test must name the same properties that ValueWords turns into words, or a name would lose
    // its quotes.
    return v.bNumber && sProperty != "color" && sProperty != "lineweight" ? s : "\"" + s + "\"";
}

// One finding in the words every format shares.
struct Finding {
    // Findings fills these by position, so their order must match every initialiser there.
    // sDrawing and sStandard hold the values as words, except that a legacy layer puts the layer
    // it becomes in sStandard. A field that does not apply stays empty, and nLine 0 means no line
    // is known.
    std::string sKind, sLayer, sWhere, sHandle, sProperty, sDrawing, sStandard, sText;
    long nLine = 0;
};

// The rows come out kind by kind in the order of CheckFindingKinds, not by place in the drawing.
// The error of an unreadable drawing is not among them, so each caller handles sError itself.
std::vector<Finding> Findings(const DxfCheckResult& r)
{
    std::vector<Finding> out;
    for (const std::string& s : r.missing)
        out.push_back({"missing", s, {}, {}, {}, {}, {}, "missing layer " + s, 0});
    for (const std::string& s : r.extra)
        out.push_back({"extra", s, {}, {}, {}, {}, {}, "extra layer " + s, 0});
    for (const DxfLayerDifference& d : r.different)
        out.push_back({"different", d.sLayer, {}, {}, d.sProperty, ValueWords(d.sProperty, d.drawing),
                       ValueWords(d.sProperty, d.standard),
                       "layer " + d.sLayer + ": " + d.sProperty + " is " + Quoted(d.sProperty, d.drawing) +
                           ", the standard's " + Quoted(d.sProperty, d.standard),
                       0});
    for (const DxfObjectFinding& o : r.objects)
        out.push_back({"objects", o.sLayer, o.sPlace, o.sHandle, o.sProperty, ValueWords(o.sProperty, o.drawing),
                       ValueWords(o.sProperty, o.standard),
                       "text " + (o.sHandle.empty() ? std::string("-") : o.sHandle) + " on " + o.sLayer + " in " +
                           o.sPlace + " (line " + std::to_string(o.nLine) + "): " + o.sProperty + " is " +
                           Quoted(o.sProperty, o.drawing) + ", the standard's " + Quoted(o.sProperty, o.standard),
                       o.nLine});
    for (const DxfLegacyLayer& l : r.legacy) {
        // Three objects on A that become B, with two kept reasons x and y, give "older code A: 3
        // objects, becomes B (migrate keeps them there: x; y)". Without reasons the bracket is
        // left out.
        std::string s = "older code " + l.sLayer + ": " + std::to_string(l.nObjects) + " object" +
                        (l.nObjects == 1 ? "" : "s") + ", becomes " + l.sBecomes;
        if (!l.kept.empty())
            s += " (migrate keeps them there: ";
        for (size_t i = 0; i < l.kept.size(); ++i)
            s += (i ? "; " : "") + l.kept[i];
        if (!l.kept.empty())
            s += ")";
        out.push_back({"legacy", l.sLayer, {}, {}, {}, {}, l.sBecomes, s, 0});
    }
    // The kind of these rows is the table's own name, not "tables", so CheckText has to map it
    // back when it counts. The property "defined" stands for an entry the drawing lacks altogether
    // and needs its own wording, since there is no drawing value to quote.
    for (const DxfTableFinding& t : r.tables)
        out.push_back({t.sTable, t.sName, {}, {}, t.sProperty, t.sDrawing, t.sStandard,
                       t.sProperty == "defined"
                           ? t.sTable + " " + t.sName + " is not defined (the standard's: " + t.sStandard + ")"
                           : t.sTable + " " + t.sName + ": " + t.sProperty + " is \"" + t.sDrawing +
                                 "\", the standard's \"" + t.sStandard + "\"",
                       0});
    return out;
}

// Control characters and bytes that are not UTF-8 escaped as on a terminal:
// the rows may be printed there.
std::string CsvField(const std::string& sRaw)
{
    const std::string s = EscapeControls(sRaw);
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    // Quotes inside a quoted field are doubled, so a,"b" becomes "a,""b""".
    std::string out = "\"";
    for (const char c : s)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// An attribute value: XML 1.0 takes no control characters, so they go as EscapeControls writes them.
std::string Xml(const std::string& s)
{
    return MarkupText(s);
}

} // namespace

const std::vector<std::string>& CheckFindingKinds()
{
    // The order here is the order of the counts in CheckText's summary line. A new kind also needs
    // its line in IgnoreFindings and rows from Findings that carry the same word, or it would be
    // accepted but not dropped, or always counted as 0.
    static const std::vector<std::string> kinds = {"missing", "extra", "different", "objects", "legacy", "tables"};
    return kinds;
}

// Changes the result in place, and the dropped findings cannot be brought back. Kinds that match
// none of the names have no effect here, and an error or the count of xref layers is left as it
// is.
void IgnoreFindings(DxfCheckResult& r, const std::vector<std::string>& kinds)
{
    auto has = [&kinds](const char* psz) { return std::find(kinds.begin(), kinds.end(), psz) != kinds.end(); };
    if (has("missing")) r.missing.clear();
    if (has("extra")) r.extra.clear();
    if (has("different")) r.different.clear();
    if (has("objects")) r.objects.clear();
    if (has("legacy")) r.legacy.clear();
    if (has("tables")) r.tables.clear();
}

std::string CheckText(const std::vector<DxfCheckResult>& results)
{
    std::string out;
    size_t nConforming = 0, nNot = 0, nUnreadable = 0;
    std::vector<std::pair<std::string, size_t>> byKind;
    for (const std::string& k : CheckFindingKinds())
        byKind.emplace_back(k, 0);
    for (const DxfCheckResult& r : results) {
        const std::string sFile = EscapeControls(r.sFile.str());
        // Must come before the verdict: an unreadable drawing is counted on its own, neither as
        // conforming nor as not conforming.
        if (!r.sError.empty()) {
            ++nUnreadable; // the error goes to stderr
            continue;
        }
        if (r.Conforms()) {
            ++nConforming;
            out += sFile + ": conforms";
            if (r.nXrefLayers)
                out += " (" + std::to_string(r.nXrefLayers) + " xref layer" + (r.nXrefLayers == 1 ? "" : "s") +
                       " not judged)";
            out += "\n";
            continue;
        }
        ++nNot;
        const std::vector<Finding> found = Findings(r);
        out += sFile + ": does not conform (" + std::to_string(found.size()) + " finding" +
               (found.size() == 1 ? "" : "s") + ")\n";
        for (const Finding& f : found) {
            out += "  " + EscapeControls(f.sText) + "\n";
            // Each comparison adds 0 or 1. Table findings carry "style" or "linetype" as their
            // kind, and both are summed under "tables"; a further table name would be listed above
            // but missing from the summary until it is added here.
            for (auto& [k, n] : byKind)
                n += k == f.sKind || (k == "tables" && (f.sKind == "style" || f.sKind == "linetype"));
        }
        if (r.nXrefLayers)
            out += "  " + std::to_string(r.nXrefLayers) + " xref layer" + (r.nXrefLayers == 1 ? "" : "s") +
                   " not judged (the attached drawings')\n";
        if (r.bPlacementsCut)
            out += "  blocks nest too many placements: their texts were judged only in part\n";
    }
    out += "check: " + std::to_string(results.size()) + " drawing" + (results.size() == 1 ? "" : "s") + ", " +
           std::to_string(nConforming) + " conforming, " + std::to_string(nNot) + " not conforming, " +
           std::to_string(nUnreadable) + " unreadable; findings:";
    // Kinds without findings are printed too, as in "findings: 2 missing, 0 extra, ...", so the
    // summary keeps the same shape for every run.
    for (size_t i = 0; i < byKind.size(); ++i)
        out += (i ? ", " : " ") + std::to_string(byKind[i].second) + " " + byKind[i].first;
    return out + "\n";
}

std::string CheckJson(const std::vector<DxfCheckResult>& results)
{
    ordered_json out = ordered_json::array();
    for (const DxfCheckResult& r : results) {
        ordered_json j;
        PutFileName(j, "file", r.sFile.str());
        j["conforms"] = r.Conforms();
        if (!r.sError.empty()) {
            j["error"] = r.sError;
            out.push_back(std::move(j));
            continue;
        }
        // Created as arrays so that a list without findings is written as [] and not as null.
        ordered_json different = ordered_json::array(), objects = ordered_json::array(),
                     legacy = ordered_json::array(), tables = ordered_json::array();
        for (const DxfLayerDifference& d : r.different)
            different.push_back({{"layer", d.sLayer}, {"property", d.sProperty}, {"drawing", ValueJson(d.drawing)},
                                 {"standard", ValueJson(d.standard)}});
        for (const DxfObjectFinding& o : r.objects)
            objects.push_back({{"handle", o.sHandle}, {"layer", o.sLayer}, {"where", o.sPlace}, {"line", o.nLine},
                               {"property", o.sProperty}, {"drawing", ValueJson(o.drawing)},
                               {"standard", ValueJson(o.standard)}});
        for (const DxfLegacyLayer& l : r.legacy) {
            ordered_json one = {{"layer", l.sLayer}, {"objects", l.nObjects}, {"becomes", l.sBecomes}};
            if (!l.kept.empty())
                one["kept"] = l.kept;
            legacy.push_back(std::move(one));
        }
        // The table's name is itself the key, so a text style S gives {"style": "S", "property":
        // ...}.
        for (const DxfTableFinding& t : r.tables)
            tables.push_back({{t.sTable, t.sName}, {"property", t.sProperty}, {"drawing", t.sDrawing},
                              {"standard", t.sStandard}});
        j["layers"] = {{"missing", r.missing}, {"extra", r.extra}, {"different", different}};
        j["xref_layers"] = r.nXrefLayers;
        // Written only when true; a reader has to take a missing key as false.
        if (r.bPlacementsCut)
            j["block_texts_cut"] = true;
        j["objects"] = objects;
        j["legacy"] = legacy;
        j["tables"] = tables;
        out.push_back(std::move(j));
    }
    // With the replace handler, bytes that are not UTF-8 come out as the replacement character.
    // The default handler would throw, and one bad layer name would lose the whole report.
    return out.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::string CheckCsv(const std::vector<DxfCheckResult>& results)
{
    std::string out = "file,kind,layer,where,line,handle,property,drawing,standard,message\n";
    for (const DxfCheckResult& r : results) {
        const std::string sFile = CsvField(r.sFile.str());
        if (!r.sError.empty()) {
            // An unreadable drawing still gets a row, with its error in the last field, so it does
            // not vanish from the spreadsheet. A conforming drawing without findings gets none.
            out += sFile + ",unreadable,,,,,,,," + CsvField(r.sError) + "\n";
            continue;
        }
        for (const Finding& f : Findings(r))
            out += sFile + "," + f.sKind + "," + CsvField(f.sLayer) + "," + CsvField(f.sWhere) + "," +
                   (f.nLine ? std::to_string(f.nLine) : std::string()) + "," + CsvField(f.sHandle) + "," +
                   f.sProperty + "," + CsvField(f.sDrawing) + "," + CsvField(f.sStandard) + "," + CsvField(f.sText) +
                   "\n";
    }
    return out;
}

std::string CheckJUnit(const std::vector<DxfCheckResult>& results)
{
    size_t nFailures = 0, nErrors = 0;
    std::string cases;
    for (const DxfCheckResult& r : results) {
        cases += "    <testcase classname=\"kivra-opt.check\" name=\"" + Xml(r.sFile.str()) + "\">\n";
        if (!r.sError.empty()) {
            ++nErrors;
            cases += "      <error message=\"" + Xml(r.sError) + "\"/>\n";
        }
        const std::vector<Finding> found = Findings(r);
        // Counts drawings, not findings, to match tests, which is also a number of drawings: one
        // with three findings adds 1 here but writes three failure elements.
        nFailures += !found.empty();
        for (const Finding& f : found)
            cases += "      <failure type=\"" + f.sKind + "\" message=\"" + Xml(f.sText) + "\"/>\n";
        cases += "    </testcase>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites>\n  <testsuite name=\"drawing standard\" tests=\"" +
           std::to_string(results.size()) + "\" failures=\"" + std::to_string(nFailures) + "\" errors=\"" +
           std::to_string(nErrors) + "\">\n" + cases + "  </testsuite>\n</testsuites>\n";
}
