/*
 * Builds the message texts of the framework's exceptions and maps errno values to file causes. The
 * archive and file constructors join file name, cause text and detail into one string held by the
 * CException base, which what() and GetErrorMessage later hand out without composing anything
 * again. The AfxThrow functions at the end take plain C strings, so a caller with no text to give
 * can pass null.
 */
#include "platform/afx/Exceptions.h"

#include <cerrno>
#include <cstring>

bool CException::GetErrorMessage(char* pszError, unsigned nMaxError) const
{
    // A size of zero must stop here, or nMaxError - 1 would wrap round to a huge count.
    if (pszError == nullptr || nMaxError == 0)
        return false;
    std::strncpy(pszError, m_sMessage.GetString(), nMaxError - 1);
    // strncpy adds no terminator when it cuts the text: with nMaxError 5, "archive error" becomes
    // "arch" and this zero.
    pszError[nMaxError - 1] = '\0';
    return true;
}

namespace {

const char* ArchiveCauseText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::none: return "no error";
    case CArchiveException::genericException: return "archive error";
    case CArchiveException::readOnly: return "archive is read-only";
    case CArchiveException::endOfFile: return "unexpected end of file";
    case CArchiveException::writeOnly: return "archive is write-only";
    case CArchiveException::badIndex: return "bad index or count";
    case CArchiveException::badClass: return "bad class";
    case CArchiveException::badSchema: return "bad schema";
    }
    // Reached only by a value outside the enum. As the switch has no default label, a compiler
    // that checks enum switches can report a new cause without a text.
    return "archive error";
}

const char* FileCauseText(CFileException::Cause cause)
{
    switch (cause) {
    case CFileException::none: return "no error";
    case CFileException::genericException: return "file error";
    case CFileException::fileNotFound: return "file not found";
    case CFileException::badPath: return "bad path";
    case CFileException::tooManyOpenFiles: return "too many open files";
    case CFileException::accessDenied: return "access denied";
    case CFileException::invalidFile: return "invalid file";
    case CFileException::removeCurrentDir: return "cannot remove the current folder";
    case CFileException::directoryFull: return "folder full";
    case CFileException::badSeek: return "bad seek";
    case CFileException::hardIO: return "hardware I/O error";
    case CFileException::sharingViolation: return "sharing violation";
    case CFileException::lockViolation: return "lock violation";
    case CFileException::diskFull: return "disk full";
    case CFileException::endOfFile: return "unexpected end of file";
    }
    return "file error";
}

// An empty part drops out with its punctuation: "a.txt" with "disk full" and no detail gives
// "a.txt: disk full".
CString Compose(const char* pszCause, const CString& sFile, const CString& sDetail)
{
    CString s;
    if (!sFile.IsEmpty())
        s = sFile + ": ";
    s += pszCause;
    if (!sDetail.IsEmpty())
        s += " (" + sDetail + ")";
    return s;
}

} // namespace

// The base is built before the members, so Compose reads both strings before the moves below empty
// them.
CArchiveException::CArchiveException(Cause cause, CString sFileName, CString sDetail)
    : CException(Compose(ArchiveCauseText(cause), sFileName, sDetail)),
      m_cause(cause), m_strFileName(std::move(sFileName)), m_strDetail(std::move(sDetail))
{
}

// Only a positive lOsError brings in the system's text; with -1 or 0 the brackets are left out.
CFileException::CFileException(Cause cause, long lOsError, CString sFileName)
    : CException(Compose(FileCauseText(cause), sFileName,
                         lOsError > 0 ? CString(std::strerror(static_cast<int>(lOsError))) : CString())),
      m_cause(cause), m_lOsError(lOsError), m_strFileName(std::move(sFileName))
{
}

// Passes -1 so that the constructor adds no system text, then composes the message again with
// sDetail. sFileName is copied, not moved, because Compose still needs it.
CFileException CFileException::WithDetail(Cause cause, CString sFileName, const CString& sDetail)
{
    CFileException e(cause, -1, sFileName);
    e.m_sMessage = Compose(FileCauseText(cause), sFileName, sDetail);
    return e;
}

CFileException::Cause CFileException::ErrnoToCause(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case EISDIR: return badPath;
    case EMFILE: case ENFILE: return tooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: return accessDenied;
    case ENOSPC: case EDQUOT: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: return badSeek;
    case EBUSY: case ETXTBSY: return sharingViolation;
    // EBADF, which CFile raises for a closed file, ends here too; the message still carries its
    // system text.
    default: return genericException;
    }
}

void AfxThrowInvalidArgException(const char* pszWhat)
{
    throw CInvalidArgException(pszWhat ? CString(pszWhat) : CString("invalid argument"));
}

void AfxThrowMemoryException() { throw CMemoryException(); }

void AfxThrowArchiveException(CArchiveException::Cause cause, const char* pszFileName, const char* pszDetail)
{
    throw CArchiveException(cause, pszFileName ? CString(pszFileName) : CString(),
                            pszDetail ? CString(pszDetail) : CString());
}

void AfxThrowFileException(CFileException::Cause cause, long lOsError, const char* pszFileName)
{
    throw CFileException(cause, lOsError, pszFileName ? CString(pszFileName) : CString());
}
