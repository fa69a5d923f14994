#pragma once
// The framework's exception family. Thrown by value, caught by reference; every
// one is a std::exception so host code can catch them generically.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <exception>

/// The framework's exception family. Thrown by value, caught by reference; every
/// one is a std::exception so host code can catch them generically.
class KIVRA_EXPORT CException : public std::exception {
public:
    CException() = default;
    explicit CException(CString sMessage) : m_sMessage(std::move(sMessage)) {}
    ~CException() override = default;

    const char* what() const noexcept override { return m_sMessage.GetString(); }
    /// Copies the message into the caller's buffer, as the framework does.
    virtual bool GetErrorMessage(char* pszError, unsigned nMaxError) const;
    const CString& GetMessage() const { return m_sMessage; }

protected:
    CString m_sMessage;
};

class KIVRA_EXPORT CInvalidArgException : public CException {
public:
    explicit CInvalidArgException(CString sMessage = "invalid argument")
        : CException(std::move(sMessage)) {}
};

class KIVRA_EXPORT CMemoryException : public CException {
public:
    CMemoryException() : CException("out of memory") {}
};

class KIVRA_EXPORT CArchiveException : public CException {
public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(Cause cause = none, CString sFileName = CString(), CString sDetail = CString());

    Cause m_cause;
    CString m_strFileName;
    CString m_strDetail;
    /// Where an archive stopped: the byte offset from its start (-1 when not
    /// known) and the field it was reading, so a bad file can be located.
    long long m_nOffset = -1;
    CString m_strField;
};

class KIVRA_EXPORT CFileException : public CException {
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
        invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
        lockViolation, diskFull, endOfFile
    };
    explicit CFileException(Cause cause = none, long lOsError = -1, CString sFileName = CString());

    /// Maps an errno value to the nearest cause.
    static Cause ErrnoToCause(int nErrno);
    /// A failure no errno names ("not a regular file"): sDetail is told in
    /// the message where the system's error text would be.
    static CFileException WithDetail(Cause cause, CString sFileName, const CString& sDetail);

    Cause m_cause;
    long m_lOsError;
    CString m_strFileName;
};

[[noreturn]] KIVRA_EXPORT void AfxThrowInvalidArgException(const char* pszWhat = nullptr);
[[noreturn]] KIVRA_EXPORT void AfxThrowMemoryException();
[[noreturn]] KIVRA_EXPORT void AfxThrowArchiveException(CArchiveException::Cause cause, const char* pszFileName = nullptr,
                                           const char* pszDetail = nullptr);
[[noreturn]] KIVRA_EXPORT void AfxThrowFileException(CFileException::Cause cause, long lOsError = -1,
                                        const char* pszFileName = nullptr);
