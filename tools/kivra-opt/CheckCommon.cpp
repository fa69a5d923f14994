/*
 * Helpers that put drawing names and progress in front of a user or another program. The job
 * runner hands its work to RunDrawingJobs and adds only a bar on stderr, which leaves standard
 * output to the report. The two text helpers keep no state: one makes any file name fit for JSON,
 * the other makes a text fit for markup.
 */
#include "CheckCommon.h"

#include "Command.h"
#include "Presets.h"
#include "StoreFiles.h"
#include "TerminalText.h"

#include "drawings/DrawingJobs.h"
#include "platform/afx/Utf8.h"
#include "store/KivraOptionStd.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>


namespace {

class DrawingsUsage : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App* app, std::string name) const override
    {
        std::string s = CLI::Formatter::make_usage(app, std::move(name));
        const size_t nAt = s.rfind(" drawings...");
        // Searches from the end, since the command's own name and options come before the
        // positional. If CLI11 words the line differently, the usage stays as it was and only the
        // hint is added.
        if (nAt != std::string::npos)
            s.insert(nAt, " [--]");
        return s + "A drawing whose name starts with \"-\" goes after \"--\": kivra-opt " + app->get_name() + " -- -x.dxf\n";
    }
};

} // namespace

void AddDrawingsArgument(CLI::App& cmd, std::vector<std::string>& files)
{
    cmd.add_option("drawings", files, "DXF drawings, or folders to search for them")->required();
    cmd.formatter(std::make_shared<DrawingsUsage>());
}

void RunDrawingJobsShown(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job, const char* pszVerb,
                         const std::function<void(size_t, const std::string&)>& failed)
{
    // A bar would fill a log file with carriage returns, and tells nothing for a single drawing.
    if (!isatty(STDERR_FILENO) || nCount < 2) {
        RunDrawingJobs(nCount, nJobs, job, nullptr, failed);
        return;
    }
    RunDrawingJobs(nCount, nJobs, job, [&](size_t n) {
        constexpr int kWidth = 30;
        // Rounds down: 5 of 12 gives 30 * 5 / 12 = 12 signs and 18 blanks, so the bar is full only
        // at the last drawing.
        const int nFull = static_cast<int>(kWidth * n / nCount);
        std::fprintf(stderr, "\r%s [%.*s%*s] %zu/%zu", pszVerb, nFull, "==============================",
                     kWidth - nFull, "", n, nCount);
        std::fflush(stderr);
    }, failed);
    // Blanks the bar and returns to the start of the line, so the next output does not run into
    // it.
    std::fprintf(stderr, "\r%*s\r", 80, "");
}

void PutFileName(nlohmann::ordered_json& j, const char* pszKey, const std::string& sName)
{
    if (Utf8::IsValid(sName)) {
        j[pszKey] = sName;
        return;
    }
    std::string sText;
    char buf[8];
    for (size_t i = 0; i < sName.size();) {
        const Utf8::Char ch = Utf8::Decode(sName, i);
        if (ch.bValid) {
            sText.append(sName, i, ch.nSize);
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(sName[i]));
            sText += buf;
        }
        // A bad byte moves on by one only, so a valid character right after it is still found.
        i += ch.bValid ? ch.nSize : 1;
    }
    j[pszKey] = sText;
    nlohmann::ordered_json bytes = nlohmann::ordered_json::array();
    for (const unsigned char c : sName)
        bytes.push_back(c);
    // All bytes of the name, not just the bad ones: the text alone cannot tell a bad byte from a
    // name that really contains "\xFF".
    j[std::string(pszKey) + "_bytes"] = bytes;
}

std::string MarkupText(const std::string& s)
{
    std::string out;
    // Controls are escaped first and entities made in one pass over the result, so the & of a new
    // entity is not escaped again. The single quote stays as it is, so attribute values must stand
    // in double quotes.
    for (const char c : EscapeControls(s)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}
