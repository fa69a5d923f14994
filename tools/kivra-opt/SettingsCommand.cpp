// kivra-opt settings: inspect and preset a host program's program-wide
// settings, by their value names, through the library's settings store.
#include "Command.h"
#include "TerminalText.h"
#include "TextTable.h"

#include "platform/afx/WinApp.h"
#include "settings/EnvRegist.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

// The host whose profile is read when --app is not given.
constexpr const char kDefaultApp[] = "NorvaleIT/Kivra";

// nIndex counts within one of two separate enumerations and bPath says which, so index 0 stands
// for two different settings. Each cast of nIndex below has to test bPath first, or a folder would
// be looked up as a switch.
struct Setting {
    bool bPath = false; // an Afx Directory folder, else a Program Option switch
    int nIndex = 0;
};

const char* NameOf(const Setting& s)
{
    return s.bPath ? CEnvRegist::GetStrName(static_cast<CEnvRegist::ENVLISTSTR>(s.nIndex))
                   : CEnvRegist::GetCfgName(static_cast<CEnvRegist::ENVLISTCFG>(s.nIndex));
}

CString SectionOf(const Setting& s) { return s.bPath ? CEnvRegist::GetcsSectionStr() : CEnvRegist::GetcsSectionOpt(); }

// The bPath test short-circuits, so a folder's index never reaches IsCfgDouble, which would take
// it for a switch. KindOf, ReadValue and WriteValue rely on this one answer to agree about a
// setting's type.
bool IsDouble(const Setting& s)
{
    return !s.bPath && CEnvRegist::IsCfgDouble(static_cast<CEnvRegist::ENVLISTCFG>(s.nIndex));
}

const char* KindOf(const Setting& s) { return s.bPath ? "path" : IsDouble(s) ? "double" : "int"; }

// A value name ("UseSHX", "Font Directory") in any case.
std::optional<Setting> FindSetting(const std::string& sName)
{
    // Folders are searched before switches, so a name standing in both tables would mean the
    // folder.
    for (int i = 0; i < CEnvRegist::kStrCount; ++i)
        if (::strcasecmp(sName.c_str(), CEnvRegist::GetStrName(static_cast<CEnvRegist::ENVLISTSTR>(i))) == 0)
            return Setting{true, i};
    for (int i = 0; i < CEnvRegist::kCfgCount; ++i)
        if (::strcasecmp(sName.c_str(), CEnvRegist::GetCfgName(static_cast<CEnvRegist::ENVLISTCFG>(i))) == 0)
            return Setting{false, i};
    return std::nullopt;
}

// Called without a precision, std::to_chars gives the shortest text that reads back as the same
// double: 0.1 prints as "0.1", with no tail of rounding digits and no dependence on the locale.
std::string ShortestNumber(double d)
{
    char buf[64];
    // The longest such text for a double has 24 characters, so 64 are enough and res.ec needs no
    // test. No terminator is written, which is why the string is built from the two pointers.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// The value as the library reads it.
std::string ReadValue(const Setting& s)
{
    const CEnvRegist env;
    if (s.bPath)
        return env.LoadEnvStr(static_cast<CEnvRegist::ENVLISTSTR>(s.nIndex), nullptr).str();
    const auto which = static_cast<CEnvRegist::ENVLISTCFG>(s.nIndex);
    if (IsDouble(s))
        return ShortestNumber(env.LoadEnvDouble(which));
    return std::to_string(env.LoadEnvInt(which, nullptr));
}

// The exception unwinds the caller, so code after a check that calls Fail may take the check as
// passed.
[[noreturn]] void Fail(int nStatus, const std::string& sMessage)
{
    std::fprintf(stderr, "kivra-opt: %s\n", sMessage.c_str());
    throw CommandExit{nStatus};
}

// Writes the value and returns the text that must now be stored.
CString WriteValue(const Setting& s, const std::string& sValue)
{
    // Neither WriteValue nor ReadValue is handed the host; the callback calls both after it has
    // constructed and configured its CWinApp. The Save calls' outcome is not looked at here: the
    // callback asks the profile store for its problem afterwards.
    const CEnvRegist env;
    if (s.bPath) {
        env.SaveEnvStr(static_cast<CEnvRegist::ENVLISTSTR>(s.nIndex), sValue.c_str());
        return CString(sValue);
    }
    const auto which = static_cast<CEnvRegist::ENVLISTCFG>(s.nIndex);
    const char* const pBegin = sValue.data();
    const char* const pEnd = pBegin + sValue.size();
    if (IsDouble(s)) {
        double d = 0.0;
        const auto res = std::from_chars(pBegin, pEnd, d);
        // All three tests are needed. Empty text sets res.ec, "12abc" parses as 12 but leaves
        // res.ptr at the "a", and "inf" or "nan" parses without an error and is stopped by
        // isfinite. A leading space or "+" is refused as well.
        if (res.ec != std::errc() || res.ptr != pEnd || !std::isfinite(d))
            Fail(kExitUsage, "\"" + sValue + "\" is not a number (" + NameOf(s) + " takes a decimal number)");
        env.SaveEnvDouble(which, d);
        // The expected text is made from the parsed number, not from what was typed: "2.50" and
        // "2.5" are one value, and comparing the typed text with the stored one would report a
        // false mismatch.
        return CEnvRegist::FormatDouble(d);
    }
    int n = 0;
    const auto res = std::from_chars(pBegin, pEnd, n);
    // For "1.5" the parse stops at the point, so res.ptr is not pEnd; "3000000000" does not fit an
    // int and sets res.ec. Both end here, before anything is saved.
    if (res.ec != std::errc() || res.ptr != pEnd)
        Fail(kExitUsage, "\"" + sValue + "\" is not a whole number (" + NameOf(s) + " takes an integer)");
    env.SaveEnvInt(which, n);
    return CEnvRegist::FormatInt(n);
}

void ListSettings(CWinApp& app)
{
    std::printf("Profile: %s\n", app.GetProfilePath().GetString());
    for (const bool bPath : {true, false}) {
        const int nCount = bPath ? CEnvRegist::kStrCount : CEnvRegist::kCfgCount;
        // Serves only to name the section, which depends on bPath alone; the index 0 has no
        // meaning here.
        const Setting first{bPath, 0};
        std::printf("\n[%s]\n", SectionOf(first).GetString());
        TextTable table;
        table.AddColumn("name");
        table.AddColumn("kind");
        table.AddColumn("default");
        table.AddColumn("value");
        table.AddColumn("stored");
        for (int i = 0; i < nCount; ++i) {
            const Setting s{bPath, i};
            const std::string sDefault =
                bPath ? "(caller's)" : "\"" + std::string(CEnvRegist::GetCfgDefault(static_cast<CEnvRegist::ENVLISTCFG>(i))) + "\"";
            // A stored value may equal the default, so the value column cannot show whether the
            // profile holds one. The store is asked separately.
            const bool bStored = app.GetProfileStore().HasValue(SectionOf(s), NameOf(s)) != FALSE;
            table.AddRow({NameOf(s), KindOf(s), sDefault, ReadValue(s), bStored ? "yes" : "no"});
        }
        const std::string out = table.Render();
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
}

// Both get and set bind their NAME to sName. They cannot collide, because the command accepts at
// most one subcommand.
struct Options {
    std::string sApp = kDefaultApp;
    std::string sFile;
    std::string sName;
    std::string sValue;
};

const CommandRegistration s_settings("settings",
                                     "Read and preset a host program's program-wide settings",
                                     [](CLI::App* cmd) {
    // The options keep references to these strings and are filled in when the command line is
    // parsed, after this lambda has returned. The callback's copy of the shared pointer keeps them
    // alive until then.
    auto opt = std::make_shared<Options>();
    cmd->add_option("--app", opt->sApp,
                    std::string("Host program as REGISTRY-KEY/PROFILE-NAME (default ") + kDefaultApp + ")");
    cmd->add_option("--file", opt->sFile, "Use this profile file instead of the host's");
    // Zero subcommands is allowed because a plain "settings" lists; with two, the callback could
    // not tell which one to run.
    cmd->require_subcommand(0, 1);
    auto* get = cmd->add_subcommand("get", "Print one value as the library reads it");
    get->add_option("NAME", opt->sName, "Value name, e.g. UseSHX or \"Font Directory\"")->required();
    auto* set = cmd->add_subcommand("set", "Store one value");
    set->add_option("NAME", opt->sName, "Value name")->required();
    set->add_option("VALUE", opt->sValue, "Integer, decimal number or folder path, by the value's kind")->required();
    cmd->add_subcommand("list", "Every value with its default and whether it is stored (the default command)");

    cmd->callback([opt, get, set] {
        // KEY may hold backslashes (nested keys); the profile name follows the last "/".
        const size_t slash = opt->sApp.find_last_of('/');
        // The default "NorvaleIT/Kivra" splits into key "NorvaleIT" and profile name "Kivra".
        // Without a slash the key is empty and the whole text is the profile name.
        const std::string sKey = slash == std::string::npos ? std::string() : opt->sApp.substr(0, slash);
        const std::string sName = slash == std::string::npos ? opt->sApp : opt->sApp.substr(slash + 1);
        // Tested before the host is built, and skipped with --file, since the path then does not
        // come from these names.
        if (opt->sFile.empty() && CProfileStore::PathFor(sKey.c_str(), sName.c_str()).IsEmpty())
            Fail(kExitUsage, "\"" + opt->sApp + "\" does not name a profile (use REGISTRY-KEY/PROFILE-NAME, "
                             "plain names without \"..\")");
        CWinApp host(sName.c_str());
        host.SetRegistryKey(sKey.c_str());
        if (!opt->sFile.empty())
            host.SetProfilePath(opt->sFile.c_str());
        // The library's own warnings would make a second line; this command
        // tells each problem once, by its cause.
        CProfileStore& profile = host.GetProfileStore();
        profile.SetReportProblems(false);
        // HasSection is called for its effect and its answer is dropped: the condition after the
        // semicolon looks at the problem the lookup left behind. A profile with a problem thus
        // ends the command before anything is listed, read or written.
        if (profile.HasSection(CEnvRegist::GetcsSectionStr()); profile.GetProblem() != CProfileStore::Problem::None)
            Fail(kExitFailure, profile.GetProblemText().str());

        // Covers both an explicit list and no subcommand at all.
        if (!get->parsed() && !set->parsed()) {
            ListSettings(host);
            return;
        }
        const auto setting = FindSetting(opt->sName);
        if (!setting)
            Fail(kExitUsage, "unknown setting \"" + opt->sName + "\" (kivra-opt settings list shows them)");
        if (get->parsed()) {
            // As it stands for a script; escaped when a person reads it on a terminal.
            const std::string sValue = ReadValue(*setting);
            std::printf("%s\n", ::isatty(STDOUT_FILENO) ? EscapeControls(sValue).c_str() : sValue.c_str());
            return;
        }
        const CString sExpected = WriteValue(*setting, opt->sValue);
        // A value the profile cannot hold is a wrong value; a file that
        // cannot be written is a failure.
        if (profile.GetProblem() == CProfileStore::Problem::Refused)
            Fail(kExitUsage, "\"" + EscapeControls(opt->sValue) + "\" cannot be stored: " +
                                 profile.GetProblemText().str());
        if (profile.GetProblem() == CProfileStore::Problem::File)
            Fail(kExitFailure, profile.GetProblemText().str());
        CString sStored;
        // Reading the value back catches what the two problem checks above do not, such as a value
        // that is missing or differs from the one just written. sExpected is already in the stored
        // form, so a plain text comparison is enough.
        if (!profile.Lookup(SectionOf(*setting), NameOf(*setting), sStored) || sStored != sExpected)
            Fail(kExitFailure, "the profile " + profile.GetPath().str() + " does not hold the value written: " +
                                   (profile.GetProblemText().IsEmpty() ? std::string("another program changed it")
                                                                       : profile.GetProblemText().str()));
    });
});

} // namespace
