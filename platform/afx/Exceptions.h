#pragma once
/// \file
/// The framework's exception family.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <exception>

/// The framework's exception family. Thrown by value, caught by reference; every
/// one is a std::exception so host code can catch them generically.
class KIVRA_EXPORT CException : public std::exception {
public:
    CException() = default;
    /// An exception with its message (UTF-8).
    explicit CException(CString sMessage) : m_sMessage(std::move(sMessage)) {}
    ~CException() override = default;

    const char* what() const noexcept override { return m_sMessage.GetString(); } ///< the message (UTF-8)
    /// Copies the message into the caller's buffer, as the framework does.
    virtual bool GetErrorMessage(char* pszError, unsigned nMaxError) const;
    const CString& GetMessage() const { return m_sMessage; } ///< the message

protected:
    CString m_sMessage;
};

/// An index outside a list or array, or an argument outside its range.
class KIVRA_EXPORT CInvalidArgException : public CException {
public:
    /// An exception saying what was out of range.
    explicit CInvalidArgException(CString sMessage = "invalid argument")
        : CException(std::move(sMessage)) {}
};

/// Memory ran out.
class KIVRA_EXPORT CMemoryException : public CException {
public:
    CMemoryException() : CException("out of memory") {}
};

/// An archive (an option file) that cannot be read or written: its cause, file,
/// and where reading stopped.
class KIVRA_EXPORT CArchiveException : public CException {
public:
    /// The framework's causes; a short file is endOfFile, a count the file cannot hold badIndex.
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    /// An exception of the cause about the file, with a detail for the message.
    explicit CArchiveException(Cause cause = none, CString sFileName = CString(), CString sDetail = CString());

    Cause m_cause; ///< why
    CString m_strFileName; ///< the file, when known
    CString m_strDetail; ///< what was wrong, in words
    /// Where an archive stopped: the byte offset from its start (-1 when not
    /// known) and the field it was reading, so a bad file can be located.
    long long m_nOffset = -1;
    CString m_strField; ///< the field being read ("m_lstLayer[3].m_sName"), empty when not known
};

/// A file that cannot be opened, read or written: its cause, the system's error
/// number and the file.
class KIVRA_EXPORT CFileException : public CException {
public:
    /// The framework's causes (ErrnoToCause maps errno values to them).
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
        invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
        lockViolation, diskFull, endOfFile
    };
    /// An exception of the cause about the file; lOsError is the errno value (-1: none).
    explicit CFileException(Cause cause = none, long lOsError = -1, CString sFileName = CString());

    /// Maps an errno value to the nearest cause.
    static Cause ErrnoToCause(int nErrno);
    /// A failure no errno names ("not a regular file"): sDetail is told in
    /// the message where the system's error text would be.
    static CFileException WithDetail(Cause cause, CString sFileName, const CString& sDetail);

    Cause m_cause; ///< why
    long m_lOsError; ///< the errno value, or -1
    CString m_strFileName; ///< the file
};

/// Raises CInvalidArgException with pszWhat ("invalid argument" for null).
[[noreturn]] KIVRA_EXPORT void AfxThrowInvalidArgException(const char* pszWhat = nullptr);
/// Raises CMemoryException.
[[noreturn]] KIVRA_EXPORT void AfxThrowMemoryException();
/// Raises CArchiveException for the file, with pszDetail in its message.
[[noreturn]] KIVRA_EXPORT void AfxThrowArchiveException(CArchiveException::Cause cause, const char* pszFileName = nullptr,
                                           const char* pszDetail = nullptr);
/// Raises CFileException for the file, lOsError the errno value (-1: none).
[[noreturn]] KIVRA_EXPORT void AfxThrowFileException(CFileException::Cause cause, long lOsError = -1,
                                        const char* pszFileName = nullptr);
