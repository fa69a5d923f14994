#include "platform/kresta/Kresta.h"

#include "platform/afx/Exceptions.h"
#include "platform/kresta/DxfWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

void CKresta::AddFontStyle(const CString& sStyle, const CString& sShxFont, const CString& sBigFont, long nFlags,
                           double dFixedHeight)
{
    Record("AddFontStyle(%s, %s, %s, %ld, %g)", sStyle.GetString(), sShxFont.GetString(), sBigFont.GetString(),
           nFlags, dFixedHeight);
    for (KRTEXTSTYLE& st : m_styles) {
        if (st.sName == sStyle) {
            st = {sStyle, sShxFont, sBigFont, nFlags, dFixedHeight};
            return;
        }
    }
    m_styles.push_back({sStyle, sShxFont, sBigFont, nFlags, dFixedHeight});
}

const KRTEXTSTYLE* CKresta::FindFontStyle(const CString& sStyle) const
{
    for (const KRTEXTSTYLE& st : m_styles)
        if (st.sName == sStyle)
            return &st;
    return nullptr;
}

void CKresta::WriteDxf(std::ostream& os) const { CDxfWriter(*this).Write(os); }

namespace {

[[noreturn]] void ThrowFile(int nErrno, const CString& sPath)
{
    throw CFileException(CFileException::ErrnoToCause(nErrno), nErrno, sPath);
}

} // namespace

void CKresta::SaveDxf(const CString& sPath) const
{
    std::ostringstream os;
    WriteDxf(os);
    const std::string data = os.str();

    // The temporary file sits in the target's folder so the rename stays on
    // one file system and replaces the target in one step.
    std::string tmpl = sPath.str() + ".XXXXXX";
    const int fd = mkstemp(tmpl.data());
    if (fd < 0)
        ThrowFile(errno, sPath);
    // A replaced file keeps its permissions; a new one gets the usual 0644.
    struct stat st {};
    fchmod(fd, stat(sPath.GetString(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    size_t nDone = 0;
    while (nDone < data.size()) {
        const ssize_t n = write(fd, data.data() + nDone, data.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : ENOSPC;
            close(fd);
            unlink(tmpl.c_str());
            ThrowFile(e, sPath);
        }
        nDone += static_cast<size_t>(n);
    }
    const int nSync = fsync(fd) == 0 ? 0 : errno;
    const int nClose = close(fd) == 0 ? 0 : errno;
    if (nSync || nClose) {
        unlink(tmpl.c_str());
        ThrowFile(nSync ? nSync : nClose, sPath);
    }
    if (rename(tmpl.c_str(), sPath.GetString()) != 0) {
        const int e = errno;
        unlink(tmpl.c_str());
        ThrowFile(e, sPath);
    }
}
