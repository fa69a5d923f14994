#pragma once
/// \file
/// The framework's archive.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/File.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <cmath>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

/// The framework's archive: a buffered binary stream over a CFile, storing or
/// loading. Numbers are little-endian on every host; strings are code page 949
/// bytes with the framework's length prefix (the reader also takes the
/// wide-string form). A read past the end raises CArchiveException(endOfFile);
/// a count or length that the remaining bytes cannot hold raises
/// CArchiveException(badIndex) before anything is allocated.
class KIVRA_EXPORT CArchive {
public:
    /// Storing or loading, and bNoFlushOnDelete: the end does not flush.
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    /// An archive over the open file (not owned; it must outlive the archive),
    /// storing or loading by nMode.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    /// A storing archive that was not closed is flushed here, unless an
    /// exception is unwinding (a half-written archive is not completed) or
    /// bNoFlushOnDelete was given; errors of that flush are swallowed.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_bLoading; } ///< whether the archive reads
    BOOL IsStoring() const { return !m_bLoading; } ///< whether the archive writes
    CFile* GetFile() const { return m_pFile; } ///< the file; not owned

    /// Writes the buffer to the file (storing); does not commit the file to disk.
    void Flush();
    /// Flushes and detaches from the file, which stays open.
    void Close();
    /// Detaches without flushing.
    void Abort();

    /// Bytes written or read through this archive so far.
    ULONGLONG GetPosition() const { return m_nPosition; }
    /// Loading: bytes that remain between the position and the end of the file.
    ULONGLONG GetRemaining() const
    {
        return m_bLoading ? static_cast<ULONGLONG>(m_pEnd - m_pCur) + m_nFileRemaining : 0;
    }

    /// Raises badIndex unless nCount items of at least nMinBytesEach bytes can
    /// still follow; call it before allocating for a count read from the file.
    /// Inline: every string read checks its length (a division by a constant).
    void CheckCount(ULONGLONG nCount, ULONGLONG nMinBytesEach) const
    {
        if (nMinBytesEach != 0 && nCount > GetRemaining() / nMinBytesEach) [[unlikely]]
            ThrowBadCount(nCount, nMinBytesEach);
    }

    /// Reads up to nMax bytes; fewer only at the end.
    UINT Read(void* lpBuf, UINT nMax);
    /// Reads exactly nCount bytes or raises endOfFile.
    void ReadExact(void* lpBuf, size_t nCount);
    /// Writes the bytes (through the buffer).
    void Write(const void* lpBuf, UINT nCount);

    /// The framework's array count: 16 bits, or 0xFFFF and 32 bits.
    void WriteCount(DWORD dwCount);
    DWORD ReadCount(); ///< \copydoc WriteCount

    /// Names the field being read, for the message of a read that fails:
    /// "field[item].member". Cheap enough to call for every field.
    void SetReadField(const char* pszField) { m_pszField = pszField; m_nItem = -1; m_pszMember = nullptr; }
    void SetReadItem(int nItem) { m_nItem = nItem; m_pszMember = nullptr; } ///< \copydoc SetReadField
    void SetReadMember(const char* pszMember) { m_pszMember = pszMember; } ///< \copydoc SetReadField
    CString GetReadField() const; ///< the field being read, as "field[item].member"
    /// Loading: a number that was just read and that no member of a store can
    /// hold (NaN or an infinity) raises badSchema, naming the field being read,
    /// what the number is and the byte where it starts.
    void CheckFinite(double d) const
    {
        if (!std::isfinite(d)) [[unlikely]]
            ThrowNotFinite(d);
    }

    /// Writes a number little-endian: BYTE, WORD and DWORD unsigned, int 32 bits, double and float IEEE.
    CArchive& operator<<(BYTE by) { return WriteLE(by); }
    CArchive& operator<<(WORD w) { return WriteLE(w); } ///< \copydoc operator<<(BYTE)
    CArchive& operator<<(DWORD dw) { return WriteLE(dw); } ///< \copydoc operator<<(BYTE)
    CArchive& operator<<(int n) { return WriteLE(static_cast<int32_t>(n)); } ///< \copydoc operator<<(BYTE)
    /// The framework's long is 32 bits, so a long goes to the file as int32.
    CArchive& operator<<(long n) { return WriteLE(static_cast<int32_t>(n)); }
    CArchive& operator<<(double d) { return WriteLE(d); } ///< \copydoc operator<<(BYTE)
    CArchive& operator<<(float f) { return WriteLE(f); } ///< \copydoc operator<<(BYTE)
    /// Writes a string as code page 949 bytes with the framework's length prefix (the wide form when code page 949 cannot hold it).
    CArchive& operator<<(const CString& s);

    /// Reads a number written by operator<<; endOfFile at the end.
    CArchive& operator>>(BYTE& by) { return ReadLE(by); }
    CArchive& operator>>(WORD& w) { return ReadLE(w); } ///< \copydoc operator>>(BYTE&)
    CArchive& operator>>(DWORD& dw) { return ReadLE(dw); } ///< \copydoc operator>>(BYTE&)
    CArchive& operator>>(int& n) { return ReadLE(n); } ///< \copydoc operator>>(BYTE&)
    CArchive& operator>>(long& n); ///< a 32-bit number
    CArchive& operator>>(double& d) { return ReadLE(d); } ///< \copydoc operator>>(BYTE&)
    CArchive& operator>>(float& f) { return ReadLE(f); } ///< \copydoc operator>>(BYTE&)
    /// Reads a string in either form into UTF-8; badIndex for a length the file cannot hold.
    CArchive& operator>>(CString& s);

private:
    template <typename T>
    CArchive& WriteLE(T value);
    template <typename T>
    CArchive& ReadLE(T& value);
    void FillBuffer(size_t nNeeded);
    void WriteBuffer();
    void CheckMode(bool bLoading) const;
    void WriteStringLength(ULONGLONG nLength);
    void WriteNarrowString(std::string_view sBytes);
    [[noreturn]] void ThrowArchive(CArchiveException::Cause cause, const std::string& sWhy) const;
    [[noreturn]] void ThrowArchiveAt(ULONGLONG nOffset, CArchiveException::Cause cause, const std::string& sWhy) const;
    [[noreturn]] void ThrowNotFinite(double d) const;
    [[noreturn]] void ThrowBadCount(ULONGLONG nCount, ULONGLONG nMinBytesEach) const;

    CFile* m_pFile;
    bool m_bLoading;
    bool m_bNoFlushOnDelete;
    int m_nUncaught;
    std::unique_ptr<BYTE[]> m_buf; ///< none when a loading archive reads a view in place
    size_t m_nBufSize;
    BYTE* m_pCur;   ///< next byte to read or write
    BYTE* m_pEnd;   ///< loading: end of valid bytes; storing: end of buffer
    ULONGLONG m_nFileRemaining = 0; ///< loading: bytes of the file not yet in the buffer
    ULONGLONG m_nPosition = 0;
    const char* m_pszField = nullptr;
    int m_nItem = -1;
    const char* m_pszMember = nullptr;
    std::string m_scratch;
};

// --- inline primitives: the hot path of every field -------------------------

#include <bit>
#include <cstring>

template <typename T>
inline __attribute__((always_inline)) CArchive& CArchive::WriteLE(T value)
{
    if (m_bLoading) [[unlikely]]
        CheckMode(false);
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    if (static_cast<size_t>(m_pEnd - m_pCur) < sizeof(T)) [[unlikely]]
        WriteBuffer();
    std::memcpy(m_pCur, bytes, sizeof(T));
    m_pCur += sizeof(T);
    m_nPosition += sizeof(T);
    return *this;
}

template <typename T>
inline __attribute__((always_inline)) CArchive& CArchive::ReadLE(T& value)
{
    if (!m_bLoading) [[unlikely]]
        CheckMode(true);
    if (static_cast<size_t>(m_pEnd - m_pCur) < sizeof(T)) [[unlikely]]
        FillBuffer(sizeof(T));
    BYTE bytes[sizeof(T)];
    std::memcpy(bytes, m_pCur, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    std::memcpy(&value, bytes, sizeof(T));
    m_pCur += sizeof(T);
    m_nPosition += sizeof(T);
    return *this;
}
