/*
 * Turns check results into one HTML page that needs no other file: style, script and pictures are
 * all inside it. The painter is looked up first, then the pictures are made in parallel, each in
 * the slot of its result, and only then is the page put together in order and saved in one go. A
 * table row and its section are tied by the result's index. A drawing that cannot be painted loses
 * only its picture, while a missing painter or a failed save ends the page with an exception.
 */
#include "CheckHtml.h"

#include "CheckCommon.h"
#include "CheckReport.h"
#include "Command.h"
#include "PlotDrawing.h"
#include "PlotPaint.h"
#include "PlotRender.h"
#include "StandardOptions.h"
#include "TerminalText.h"

#include "drawings/DrawingJobs.h"
#include "platform/afx/AtomicFile.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Pictures at this resolution: a model space of 400 mm is 630 pixels wide.
constexpr double kThumbDpi = 40;

std::string Html(const std::string& s)
{
    return MarkupText(s);
}

// Standard Base64 with padding, three bytes to four letters. The two bytes "Ma" become "TWE=":
// their 16 bits, filled up with zeros, give the indexes 19, 22 and 4, and "=" takes the fourth
// place.
std::string Base64(const std::string& bytes)
{
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise set the
        // high bits of n and index far outside k.
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += k[n >> 18], out += k[(n >> 12) & 63], out += k[(n >> 6) & 63], out += k[n & 63];
    }
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += k[n >> 18], out += k[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? k[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The finding lines check prints for the drawing, without its verdict line and the summary.
std::vector<std::string> Findings(const DxfCheckResult& r)
{
    std::vector<std::string> out;
    // Takes the lines from the text report, so the page words a finding just as the terminal does.
    const std::string sText = CheckText({r});
    size_t i = 0;
    while (i < sText.size()) {
        size_t e = sText.find('\n', i);
        if (e == std::string::npos)
            e = sText.size();
        // The indent of two spaces is all that marks a finding line. If CheckText changes it, this
        // must change too, or the list comes out empty and the section says "conforms".
        if (sText.compare(i, 2, "  ") == 0)
            out.push_back(sText.substr(i + 2, e - i - 2));
        i = e + 1;
    }
    return out;
}

// The picture of a drawing's model space, findings framed; empty when it cannot be painted.
std::string Thumbnail(const std::string& sPainter, const DxfCheckResult& r)
{
    try {
        // Reads the drawing from its path again for the picture. An exception here or later gives
        // an empty string, and the page simply has no image for it.
        const std::unique_ptr<PlotDrawing> d = ReadPlotDrawing(r.sFile.str());
        PlotSettings s;
        s.bMonochrome = true;
        // Layers are marked by their folded names, so each goes through PlotFold first. Missing
        // layers are left out, as the drawing has nothing on them to frame.
        for (const std::string& l : r.extra)
            s.markLayers.insert(PlotFold(l));
        for (const DxfLayerDifference& l : r.different)
            s.markLayers.insert(PlotFold(l.sLayer));
        for (const DxfLegacyLayer& l : r.legacy)
            s.markLayers.insert(PlotFold(l.sLayer));
        for (const DxfObjectFinding& o : r.objects)
            if (!o.sHandle.empty())
                s.markHandles.insert(PlotFold(o.sHandle));
        PlotCounts counts;
        std::string sBytes;
        // PaintRecords answers with a text that is empty on success; anything else counts as
        // failure, and the reason is dropped.
        if (!PaintRecords(sPainter, "png", kThumbDpi, PageRecords(PlotModelSpace(*d, s, counts)), sBytes).empty())
            return {};
        return sBytes;
    } catch (const std::exception&) {
        return {};
    }
}

// The classes asc and desc are set by the script below on the head that was sorted last, and draw
// its arrow.
const char* kStyle = R"(body{font-family:"DejaVu Sans","NanumGothic",sans-serif;margin:1.5em;color:#222}
table{border-collapse:collapse}th,td{border:1px solid #bbb;padding:.25em .6em;text-align:left}
th{background:#eee;cursor:pointer;user-select:none}th.asc::after{content:" \25B2"}th.desc::after{content:" \25BC"}
td.n{text-align:right}.bad{color:#b00}.good{color:#070}.error{color:#b60}
section{margin-top:2em;border-top:1px solid #ccc}img{border:1px solid #ccc;max-width:100%}
li{font-family:"DejaVu Sans Mono",monospace;font-size:90%})";

// Sorting by a column: a click on its head (again: the other way round);
// ?sort=N&desc=1 in the address sorts on opening.
const char* kScript = R"(
(function(){
  var table=document.getElementById("drawings"), heads=table.tHead.rows[0].cells;
  function sort(col, desc){
    var body=table.tBodies[0], rows=Array.prototype.slice.call(body.rows);
    var num=heads[col].getAttribute("data-kind")==="number";
    rows.sort(function(a,b){
      var x=a.cells[col].getAttribute("data-v")||a.cells[col].textContent,
          y=b.cells[col].getAttribute("data-v")||b.cells[col].textContent;
      var c=num?(parseFloat(x)-parseFloat(y)):x.localeCompare(y);
      return desc?-c:c;
    });
    rows.forEach(function(r){body.appendChild(r);});
    for(var i=0;i<heads.length;i++) heads[i].className=i===col?(desc?"desc":"asc"):"";
  }
  for(var i=0;i<heads.length;i++) (function(i){
    heads[i].addEventListener("click",function(){sort(i,heads[i].className==="asc");});
  })(i);
  var q=new URLSearchParams(location.search);
  if(q.has("sort")) sort(parseInt(q.get("sort"),10)||0, q.get("desc")==="1");
})();
)";

} // namespace

void WriteCheckHtml(const std::string& sOut, const std::string& sStandard, const std::vector<DxfCheckResult>& results,
                    unsigned nJobs)
{
    // Looked up once, before any work, so a missing painter is reported at once and not after all
    // drawings are read.
    const std::string sPainter = FindPlotPainter();
    if (sPainter.empty())
        throw std::runtime_error("the painter kivra-opt-sheet is not installed beside kivra-opt");
    // One slot per result, so the jobs share no string and need no lock. A slot stays empty for a
    // result with an error.
    std::vector<std::string> thumbs(results.size());
    RunDrawingJobs(results.size(), nJobs, [&](size_t i) {
        if (results[i].sError.empty())
            thumbs[i] = Thumbnail(sPainter, results[i]);
    });

    size_t nConform = 0;
    for (const DxfCheckResult& r : results)
        nConform += r.Conforms();
    std::string h = "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">\n<title>Drawing check</title>\n<style>";
    h += kStyle;
    h += "</style></head><body>\n<h1>Drawing check</h1>\n<p>Standard: " + Html(sStandard) + ". " +
         std::to_string(results.size()) + " drawings, " + std::to_string(nConform) + " conform.</p>\n";
    h += "<table id=\"drawings\"><thead><tr><th data-kind=\"text\">Drawing</th><th data-kind=\"text\">Verdict</th>"
         "<th data-kind=\"number\">Findings</th><th data-kind=\"number\">Missing layers</th>"
         "<th data-kind=\"number\">Unknown layers</th><th data-kind=\"number\">Layers differing</th>"
         "<th data-kind=\"number\">Texts</th><th data-kind=\"number\">Older codes</th>"
         "<th data-kind=\"number\">Styles and line types</th></tr></thead><tbody>\n";
    for (size_t i = 0; i < results.size(); ++i) {
        const DxfCheckResult& r = results[i];
        const std::string sFile = Html(r.sFile.str());
        const bool bError = !r.sError.empty();
        const size_t nFindings = r.missing.size() + r.extra.size() + r.different.size() + r.objects.size() +
                                 r.legacy.size() + r.tables.size();
        // The link counts from 1 and must match the id of the section made in the second loop:
        // result 0 is "d1" in both.
        h += "<tr><td><a href=\"#d" + std::to_string(i + 1) + "\">" + sFile + "</a></td>";
        h += bError ? "<td class=\"error\">cannot be read</td>"
                    : r.Conforms() ? "<td class=\"good\">conforms</td>" : "<td class=\"bad\">does not conform</td>";
        // The script sorts by data-v before the cell's text. The -1 puts unreadable drawings below
        // those with 0 findings, where a bare "-" would not parse as a number.
        auto n = [&h, bError](size_t v) {
            h += bError ? std::string("<td class=\"n\" data-v=\"-1\">-</td>")
                        : "<td class=\"n\">" + std::to_string(v) + "</td>";
        };
        // Same order as the heads above: the script finds a cell by its column number, so a new
        // count needs its head in the same place.
        n(nFindings), n(r.missing.size()), n(r.extra.size()), n(r.different.size()), n(r.objects.size()),
            n(r.legacy.size()), n(r.tables.size());
        h += "</tr>\n";
    }
    h += "</tbody></table>\n";
    for (size_t i = 0; i < results.size(); ++i) {
        const DxfCheckResult& r = results[i];
        h += "<section id=\"d" + std::to_string(i + 1) + "\"><h2>" + Html(r.sFile.str()) + "</h2>\n";
        if (!r.sError.empty()) {
            h += "<p class=\"error\">" + Html(r.sError) + "</p></section>\n";
            continue;
        }
        if (!thumbs[i].empty())
            h += "<img alt=\"model space of " + Html(r.sFile.str()) + "\" src=\"data:image/png;base64," +
                 Base64(thumbs[i]) + "\">\n";
        // These lines, not Conforms(), decide what the section shows.
        const std::vector<std::string> lines = Findings(r);
        if (lines.empty()) {
            h += "<p class=\"good\">conforms</p>\n";
        } else {
            h += "<ul class=\"findings\">\n";
            for (const std::string& l : lines)
                h += "<li>" + Html(l) + "</li>\n";
            h += "</ul>\n";
        }
        h += "</section>\n";
    }
    // The script runs as soon as it is read and looks up the table by its id, so it must come
    // after the table.
    h += "<script>";
    h += kScript;
    h += "</script>\n</body></html>\n";
    SaveFileAtomically(CString(sOut), h);
}

// The command's way in: any exception from making the page becomes a message on stderr and
// kExitFailure. Both the path and the reason are escaped, since either may hold control
// characters.
void WriteCheckHtmlOrExit(const std::string& sOut, const StandardOptions& standard,
                          const std::vector<DxfCheckResult>& results, unsigned nJobs)
{
    const std::string sName = standard.Source();
    try {
        WriteCheckHtml(sOut, sName, results, nJobs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kivra-opt: %s: %s\n", EscapeControls(sOut).c_str(), EscapeControls(e.what()).c_str());
        throw CommandExit{kExitFailure};
    }
}
