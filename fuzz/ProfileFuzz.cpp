// Reads arbitrary bytes as a profile (the INI file of program settings) and
// writes one value into it, as a program of the family does. Besides crashes
// it checks:
// - a write that succeeds is read back, and every other value the file held
//   reads as before;
// - a file that is no text is kept aside byte for byte;
// - a refused write leaves the file as it was;
// - a byte order mark and CRLF line endings are kept.
#include "platform/afx/ProfileStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <strings.h>
#include <unistd.h>

namespace {

// A folder in memory where there is one: each input is a file written,
// locked and saved, so the disk would set the pace.
const std::string& Folder()
{
    static const std::string s_sFolder = [] {
        std::string sTemplate = (::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : "/tmp") +
                                "/kivra-profile-fuzz-XXXXXX";
        if (::mkdtemp(sTemplate.data()) == nullptr)
            std::abort();
        return sTemplate;
    }();
    return s_sFolder;
}

std::string ReadAll(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// (section, name) of the file's "name = value" lines, at most 16.
std::vector<std::pair<std::string, std::string>> NamesIn(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::string sSection;
    while (!text.empty() && out.size() < 16) {
        const size_t nEnd = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = Trimmed(text.substr(0, nEnd));
        text.remove_prefix(std::min(nEnd + 1, text.size()));
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            sSection = std::string(Trimmed(line.substr(1, line.find(']') - 1)));
            continue;
        }
        const size_t nEq = line.find('=');
        if (nEq != std::string_view::npos && nEq > 0)
            out.emplace_back(sSection, std::string(Trimmed(line.substr(0, nEq))));
    }
    return out;
}

bool HasLoneLineFeed(std::string_view s)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string sPath = Folder() + "/p.ini";
    for (const char* pszSuffix : {"", ".broken", ".broken.2"})
        ::unlink((sPath + pszSuffix).c_str());
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::ofstream(sPath, std::ios::binary) << original;

    CProfileStore store{CString(sPath)};
    store.SetReportProblems(false);
    const auto names = NamesIn(original);
    std::vector<std::pair<bool, CString>> before;
    for (const auto& [sSection, sName] : names) {
        CString sValue;
        const bool bFound = store.Lookup(sSection.c_str(), sName.c_str(), sValue) != FALSE;
        before.emplace_back(bFound, sValue);
    }
    (void)store.HasSection("Program Option");
    const bool bKeepable = store.GetProblem() == CProfileStore::Problem::None;

    // The value to write, and where: a new name, or one the file holds.
    static const char* const kValues[] = {"1", "  outer spaces  ", "\"quoted\"", "a = b ; # [c]", "한글 값", ""};
    const char* pszValue = kValues[size % std::size(kValues)];
    size_t nTarget = names.size();
    if (!names.empty() && size % 3 != 0)
        nTarget = (size / 3) % names.size();
    const std::string sSection = nTarget < names.size() ? names[nTarget].first : "Program Option";
    const std::string sName = nTarget < names.size() ? names[nTarget].second : "FuzzValue";

    if (!store.WriteString(sSection.c_str(), sName.c_str(), pszValue)) {
        if (ReadAll(sPath) != original)
            __builtin_trap(); // a failed write changed the file
        return 0;
    }
    const std::string written = ReadAll(sPath);
    if (store.GetString(sSection.c_str(), sName.c_str(), nullptr) != pszValue)
        __builtin_trap(); // the value written does not read back
    if (!bKeepable) {
        if (ReadAll(sPath + ".broken") != original)
            __builtin_trap(); // a file that could not be kept was not kept aside whole
        return 0;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // Names match without regard to ASCII case: the one written may stand in the file in another case.
        if (i == nTarget || !before[i].first ||
            (::strcasecmp(names[i].first.c_str(), sSection.c_str()) == 0 &&
             ::strcasecmp(names[i].second.c_str(), sName.c_str()) == 0))
            continue;
        CString sValue;
        if (!store.Lookup(names[i].first.c_str(), names[i].second.c_str(), sValue) || sValue != before[i].second)
            __builtin_trap(); // the write lost or changed another value
    }
    if (original.compare(0, 3, "\xEF\xBB\xBF") == 0 && written.compare(0, 3, "\xEF\xBB\xBF") != 0)
        __builtin_trap(); // the byte order mark was dropped
    if (original.find("\r\n") != std::string::npos && !HasLoneLineFeed(original) && HasLoneLineFeed(written))
        __builtin_trap(); // CRLF line endings were not kept
    return 0;
}
