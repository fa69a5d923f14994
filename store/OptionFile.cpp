#include "store/OptionFile.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/MemFile.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowErrno(int nErrno, const CString& sPath)
{
    throw CFileException(CFileException::ErrnoToCause(nErrno), nErrno, sPath);
}

// Where the bytes go: a symbolic link is followed, so it keeps pointing at the
// saved file instead of being replaced by it.
std::string ResolveTarget(const std::string& sPath)
{
    struct stat st {};
    if (::lstat(sPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(sPath.c_str(), buf) != nullptr)
            return buf;
    }
    return sPath;
}

void SyncFolder(const std::string& sFolder)
{
    // Makes the rename itself durable; a folder that cannot be opened for it
    // (some file systems) still holds the renamed file.
    const int fd = ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void ReadInto(CKivraOptionStd& store, CFile& file)
{
    CArchive ar(&file, CArchive::load, kOptionFileBufferSize);
    store.ClearAll();
    store.Serialize(ar);
    ar.Close();
}

} // namespace

void SaveOptionFile(CKivraOptionStd& store, const CString& sPath)
{
    const std::string sTarget = ResolveTarget(sPath.str());
    const size_t nSlash = sTarget.rfind('/');
    const std::string sFolder = nSlash == std::string::npos ? "." : nSlash == 0 ? "/" : sTarget.substr(0, nSlash);
    const std::string sBase = nSlash == std::string::npos ? sTarget : sTarget.substr(nSlash + 1);
    if (sBase.empty())
        throw CFileException(CFileException::badPath, -1, sPath);

    std::string sTemp = sFolder + "/." + sBase + ".XXXXXX";
    const int fd = ::mkstemp(sTemp.data());
    if (fd < 0)
        ThrowErrno(errno, sPath);
    // mkstemp makes the file private; give it the mode the target has, or
    // the one a newly created file would get.
    struct stat st {};
    mode_t mode;
    if (::stat(sTarget.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    CFile file(fd, sPath);
    try {
        if (::fchmod(fd, mode) != 0)
            ThrowErrno(errno, sPath);
        CArchive ar(&file, CArchive::store, kOptionFileBufferSize);
        store.Serialize(ar);
        ar.Close();
        file.Flush();
        file.Close();
        if (::rename(sTemp.c_str(), sTarget.c_str()) != 0)
            ThrowErrno(errno, sPath);
    } catch (...) {
        file.Abort();
        ::unlink(sTemp.c_str());
        throw;
    }
    SyncFolder(sFolder);
}

std::vector<BYTE> SaveOptionBytes(CKivraOptionStd& store)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store, kOptionFileBufferSize);
    store.Serialize(ar);
    ar.Close();
    return file.Detach();
}

void LoadOptionBytes(CKivraOptionStd& store, const void* pData, size_t nSize, const CString& sName)
{
    // A trial read into a scratch store of the same type finds a bad file
    // before the store is emptied. Building the scratch store and reading set
    // the process-wide number style, so it is put back afterwards.
    const std::array<int, 4> style = {CProgramSettingMng::m_bUseAtSymbol, CProgramSettingMng::m_nUseJewonComma,
                                      CProgramSettingMng::m_bUseComma, CProgramSettingMng::m_bKivraTypeComma};
    const auto restoreStyle = [&style] {
        CProgramSettingMng::m_bUseAtSymbol = style[0];
        CProgramSettingMng::m_nUseJewonComma = style[1];
        CProgramSettingMng::m_bUseComma = style[2];
        CProgramSettingMng::m_bKivraTypeComma = style[3];
    };
    try {
        CKivraOptionStd scratch(store.m_nDrwOption);
        CMemFile trial(pData, nSize);
        trial.SetFilePath(sName);
        ReadInto(scratch, trial);
    } catch (...) {
        restoreStyle();
        throw;
    }
    restoreStyle();

    CMemFile file(pData, nSize);
    file.SetFilePath(sName);
    ReadInto(store, file);
}

void LoadOptionFile(CKivraOptionStd& store, const CString& sPath)
{
    CFile file(sPath, CFile::modeRead | CFile::typeBinary);
    const ULONGLONG nLength = file.GetLength();
    if (nLength > static_cast<ULONGLONG>(UINT_MAX))
        throw CFileException(CFileException::invalidFile, -1, sPath);
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    size_t nDone = 0;
    while (nDone < bytes.size()) {
        const UINT n = file.Read(bytes.data() + nDone, static_cast<UINT>(bytes.size() - nDone));
        if (n == 0)
            break;
        nDone += n;
    }
    bytes.resize(nDone); // a file that shrank while being read holds what was read
    file.Close();
    LoadOptionBytes(store, bytes.data(), bytes.size(), sPath);
}
