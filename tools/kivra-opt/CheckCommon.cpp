#include "CheckCommon.h"

#include "Command.h"
#include "Presets.h"
#include "StoreFiles.h"

#include "drawings/DrawingJobs.h"
#include "store/KivraOptionStd.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsDxfName(const fs::path& p)
{
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".dxf";
}

} // namespace

std::vector<std::string> DrawingFiles(const std::vector<std::string>& args)
{
    std::vector<std::string> files;
    for (const std::string& a : args) {
        std::error_code ec;
        if (!fs::is_directory(a, ec)) {
            files.push_back(a);
            continue;
        }
        std::vector<std::string> found;
        for (auto it = fs::recursive_directory_iterator(a, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && IsDxfName(it->path()))
                found.push_back(it->path().string());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    // A drawing named twice (a folder and a file in it) is handled once:
    // two jobs must never rewrite one file at the same time.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const std::string& f : files) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(f, ec);
        if (seen.insert(ec ? f : canonical.string()).second)
            unique.push_back(f);
    }
    return unique;
}

void RunDrawingJobsShown(size_t nCount, unsigned nJobs, const std::function<void(size_t)>& job, const char* pszVerb,
                         const std::function<void(size_t, const std::string&)>& failed)
{
    if (!isatty(STDERR_FILENO) || nCount < 2) {
        RunDrawingJobs(nCount, nJobs, job, nullptr, failed);
        return;
    }
    RunDrawingJobs(nCount, nJobs, job, [&](size_t n) {
        constexpr int kWidth = 30;
        const int nFull = static_cast<int>(kWidth * n / nCount);
        std::fprintf(stderr, "\r%s [%.*s%*s] %zu/%zu", pszVerb, nFull, "==============================",
                     kWidth - nFull, "", n, nCount);
        std::fflush(stderr);
    }, failed);
    std::fprintf(stderr, "\r%*s\r", 80, "");
}

std::string Printable(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
