/*
 * Turns command-line arguments into the list of drawings to work on. An argument that is no folder
 * goes through unchecked, while a folder is walked with an explicit stack: ListFolder reads one
 * folder, adds its drawings to found and pushes its subfolders for a later round. What cannot be
 * read or followed lands in the skipped list with its reason, and the walk goes on. Last, the
 * gathered paths lose their duplicates by canonical path.
 */
#include "DrawingFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDxfName(const std::string& sName)
{
    if (sName.size() < 4)
        return false;
    std::string sExt = sName.substr(sName.size() - 4);
    std::transform(sExt.begin(), sExt.end(), sExt.begin(), [](unsigned char c) { return std::tolower(c); });
    return sExt == ".dxf";
}

std::string Joined(const std::string& sFolder, const char* pszName)
{
    return sFolder.ends_with('/') ? sFolder + pszName : sFolder + "/" + pszName;
}

std::string Why(const char* pszWhat, int nErr) { return std::string(pszWhat) + " (" + std::strerror(nErr) + ")"; }

// One folder's entries: drawings into found, subfolders onto the walk's stack.
// False when the folder could not be opened.
bool ListFolder(const std::string& sFolder, std::vector<std::string>& found, std::vector<std::string>& folders,
                DrawingList& list)
{
    const int fd = ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        // errno is saved before close, which may change it. The descriptor is closed by hand only
        // here; once fdopendir succeeds the DIR owns it and closedir closes it.
        const int nErr = errno;
        if (fd >= 0)
            ::close(fd);
        list.skipped.push_back({sFolder, Why("the folder cannot be read", nErr)});
        return false;
    }
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared beforehand,
        // tells them apart.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0)
                list.skipped.push_back({sFolder, Why("the folder could not be read to its end", errno)});
            break;
        }
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        const std::string sPath = Joined(sFolder, e->d_name);
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            list.skipped.push_back({sPath, Why("cannot be looked at", errno)});
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            folders.push_back(sPath);
            continue;
        }
        struct stat target {};
        // The first look saw the link itself, this one its target. A dangling link fails here and
        // falls through to the name test, so it is still listed if it ends in .dxf.
        if (S_ISLNK(st.st_mode) && ::fstatat(fd, e->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode)) {
            // Followed, links could lead out of the folder or round in a loop.
            list.skipped.push_back({sPath, "a link to a folder, not followed (name it to include it)"});
            continue;
        }
        if (IsDxfName(e->d_name))
            found.push_back(sPath);
    }
    ::closedir(dir);
    return true;
}

} // namespace

DrawingList FindDrawings(const std::vector<std::string>& args)
{
    DrawingList list;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        struct stat st {};
        if (::stat(a.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            files.push_back(a); // reading it says what is wrong
            continue;
        }
        std::vector<std::string> found, folders{a};
        for (bool bTop = true; !folders.empty(); bTop = false) {
            const std::string sFolder = folders.back();
            folders.pop_back();
            // ListFolder stands first so that it runs for each folder popped. bTop holds only for
            // the argument itself, so an unreadable subfolder is skipped without setting the flag.
            if (!ListFolder(sFolder, found, folders, list) && bTop)
                list.bArgumentUnreadable = true;
        }
        // readdir gives no set order; sorting makes runs repeatable while the arguments keep their
        // own order.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    // A drawing named twice (a folder and a file in it, a link and its
    // target) is handled once: two jobs must never rewrite one file at once.
    std::set<std::string> seen;
    for (const std::string& f : files) {
        std::error_code ec;
        // weakly_canonical also takes paths whose end does not exist; if it fails, the path as
        // typed is the key. The first spelling given is the one kept.
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(f, ec);
        if (seen.insert(ec ? f : canonical.string()).second)
            list.files.push_back(f);
    }
    std::sort(list.skipped.begin(), list.skipped.end(),
              [](const DrawingList::Skipped& a, const DrawingList::Skipped& b) { return a.sPath < b.sPath; });
    return list;
}
