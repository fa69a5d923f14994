/*
 * Moves numbers, counts, strings and raw bytes between callers and a CFile through one buffer, in
 * a direction fixed at construction. m_pCur and m_pEnd bound the usable part of the buffer: unread
 * bytes when loading, free space when storing. Loading refills it through FillBuffer or Read, or
 * works straight on a view of the file, in which case m_buf stays null. Storing empties it through
 * WriteBuffer when more has to fit, and on Flush or Close. m_nPosition advances with the bytes
 * handed over, so errors can name an offset.
 */
#include "platform/afx/Archive.h"

#include "platform/afx/CodePage.h"
#include "platform/afx/Utf8.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// Room for the widest primitive even when a caller asks for a tiny buffer.
constexpr size_t kMinBufSize = 16;
constexpr WORD kWideMarker = 0xFFFE;

} // namespace

// A buffer size below 16, zero or negative becomes 16. FillBuffer and WriteLE rely on this, as an
// 8-byte double must fit in the buffer whole.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0), m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0),
      m_nUncaught(std::uncaught_exceptions()),
      m_nBufSize(std::max<size_t>(kMinBufSize, nBufSize > 0 ? static_cast<size_t>(nBufSize) : 0))
{
    if (pFile == nullptr)
        AfxThrowInvalidArgException("archive without a file");
    if (m_bLoading) {
        // With a view, m_nFileRemaining stays 0 and m_buf null, which FillBuffer and Read take to
        // mean that no more bytes can come.
        size_t nView = 0;
        if (const BYTE* pView = pFile->GetReadOnlyView(&nView)) {
            // Read in place: the view is the buffer, and the file is read to
            // its end as if it had all been buffered. Never written through.
            m_pCur = const_cast<BYTE*>(pView);
            m_pEnd = m_pCur + nView;
            pFile->Seek(static_cast<int64_t>(nView), CFile::current);
            return;
        }
    }
    try {
        m_buf.reset(new BYTE[m_nBufSize]);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    m_pCur = m_buf.get();
    if (m_bLoading) {
        m_pEnd = m_pCur; // empty until the first read
        const ULONGLONG nLength = pFile->GetLength();
        const ULONGLONG nPos = pFile->GetPosition();
        m_nFileRemaining = nLength > nPos ? nLength - nPos : 0;
    } else {
        m_pEnd = m_pCur + m_nBufSize;
    }
}

CArchive::~CArchive()
{
    // The counts are compared, not tested for zero, so an archive created while an exception was
    // already unwinding still flushes.
    if (m_pFile != nullptr && !m_bLoading && !m_bNoFlushOnDelete && std::uncaught_exceptions() == m_nUncaught) {
        try {
            Flush();
        } catch (...) {
            // A destructor cannot report it; callers that care call Close().
        }
    }
}

void CArchive::Flush()
{
    if (!m_bLoading && m_pFile != nullptr)
        WriteBuffer();
}

void CArchive::Close()
{
    // If this throws, m_pFile stays set, but WriteBuffer has already reset the buffer, so the
    // destructor has nothing left to write.
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() { m_pFile = nullptr; }

CString CArchive::GetReadField() const
{
    std::string s = m_pszField != nullptr ? m_pszField : "";
    if (m_nItem >= 0) {
        s += '[';
        s += std::to_string(m_nItem);
        s += ']';
    }
    if (m_pszMember != nullptr) {
        if (!s.empty())
            s += '.';
        s += m_pszMember;
    }
    return CString(std::move(s));
}

void CArchive::ThrowArchive(CArchiveException::Cause cause, const std::string& sWhy) const
{
    ThrowArchiveAt(m_nPosition, cause, sWhy);
}

void CArchive::ThrowNotFinite(double d) const
{
    // The number is already consumed, so its start lies eight bytes back: one ending at byte 24 is
    // reported at 16. NaN is tested first because it fails d > 0 and would be called minus
    // infinite.
    ThrowArchiveAt(m_nPosition >= sizeof d ? m_nPosition - sizeof d : 0, CArchiveException::badSchema,
                   std::isnan(d) ? "the number is NaN" : d > 0 ? "the number is infinite" : "the number is minus infinite");
}

// Offsets count from where the archive began, not from the start of the file. A full detail reads
// "at byte 16, reading rows[3].name: the number is NaN".
void CArchive::ThrowArchiveAt(ULONGLONG nOffset, CArchiveException::Cause cause, const std::string& sWhy) const
{
    // Built in one string: every bad input ends here.
    const CString sField = GetReadField();
    std::string sDetail;
    sDetail.reserve(48 + sField.str().size() + sWhy.size());
    sDetail += "at byte ";
    sDetail += std::to_string(nOffset);
    if (m_bLoading && !sField.IsEmpty()) {
        sDetail += ", reading ";
        sDetail += sField.str();
    }
    if (!sWhy.empty()) {
        sDetail += ": ";
        sDetail += sWhy;
    }
    CArchiveException e(cause, m_pFile != nullptr ? m_pFile->GetFilePath() : CString(), CString(std::move(sDetail)));
    e.m_nOffset = static_cast<long long>(nOffset);
    e.m_strField = m_bLoading ? sField : CString();
    throw e;
}

void CArchive::CheckMode(bool bLoading) const
{
    if (m_bLoading != bLoading)
        ThrowArchive(m_bLoading ? CArchiveException::readOnly : CArchiveException::writeOnly, std::string());
}

void CArchive::ThrowBadCount(ULONGLONG nCount, ULONGLONG nMinBytesEach) const
{
    // CheckCount has ruled out a zero nMinBytesEach. The division below catches a product that
    // would overflow 64 bits, and the message then says "more".
    const ULONGLONG nRemaining = GetRemaining();
    ThrowArchive(CArchiveException::badIndex, "count " + std::to_string(nCount) + " needs at least " +
                                                  (nCount > std::numeric_limits<ULONGLONG>::max() / nMinBytesEach
                                                       ? std::string("more")
                                                       : std::to_string(nCount * nMinBytesEach)) +
                                                  " bytes, " + std::to_string(nRemaining) + " remain");
}

// Leaves at least nNeeded bytes in one piece at m_pCur, or throws. nNeeded must not exceed
// m_nBufSize. m_nPosition is not moved, so an error names the start of the value.
void CArchive::FillBuffer(size_t nNeeded)
{
    if (m_pFile == nullptr)
        ThrowArchive(CArchiveException::genericException, "the archive is closed");
    if (!m_buf) // reading a view in place: nothing follows it
        ThrowArchive(CArchiveException::endOfFile, std::string());
    const size_t nLeft = static_cast<size_t>(m_pEnd - m_pCur);
    BYTE* const pBuf = m_buf.get();
    // A value can straddle two fills: with 3 bytes of a double left, they move to the front and
    // the other 5 are read in behind them.
    if (nLeft > 0 && m_pCur != pBuf)
        std::memmove(pBuf, m_pCur, nLeft);
    m_pCur = pBuf;
    m_pEnd = pBuf + nLeft;
    while (static_cast<size_t>(m_pEnd - m_pCur) < nNeeded) {
        const UINT nRead = m_pFile->Read(m_pEnd, static_cast<UINT>(m_nBufSize - static_cast<size_t>(m_pEnd - pBuf)));
        if (nRead == 0)
            ThrowArchive(CArchiveException::endOfFile, std::string());
        m_pEnd += nRead;
        // Bytes entering the buffer leave this count, which keeps the sum in GetRemaining right.
        // The clamp covers a file that grew after its length was taken.
        m_nFileRemaining = m_nFileRemaining > nRead ? m_nFileRemaining - nRead : 0;
    }
}

void CArchive::WriteBuffer()
{
    if (m_pFile == nullptr)
        ThrowArchive(CArchiveException::genericException, "the archive is closed");
    const size_t n = static_cast<size_t>(m_pCur - m_buf.get());
    m_pCur = m_buf.get(); // a failed write is not retried with the same bytes
    if (n > 0)
        m_pFile->Write(m_buf.get(), static_cast<UINT>(n));
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckMode(true);
    auto* p = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        if (m_pCur == m_pEnd) {
            if (m_pFile == nullptr || !m_buf)
                break;
            const UINT nRead = m_pFile->Read(m_buf.get(), static_cast<UINT>(m_nBufSize));
            if (nRead == 0)
                break;
            m_pCur = m_buf.get();
            m_pEnd = m_pCur + nRead;
            m_nFileRemaining = m_nFileRemaining > nRead ? m_nFileRemaining - nRead : 0;
        }
        const UINT n = std::min<UINT>(nMax - nDone, static_cast<UINT>(m_pEnd - m_pCur));
        std::memcpy(p + nDone, m_pCur, n);
        m_pCur += n;
        nDone += n;
        m_nPosition += n;
    }
    return nDone;
}

void CArchive::ReadExact(void* lpBuf, size_t nCount)
{
    CheckMode(true);
    // Tested before the first byte is copied, so a request that is too long consumes nothing.
    if (nCount > GetRemaining())
        ThrowArchive(CArchiveException::endOfFile, std::string());
    auto* p = static_cast<BYTE*>(lpBuf);
    while (nCount > 0) {
        if (m_pCur == m_pEnd)
            FillBuffer(1);
        const size_t n = std::min(nCount, static_cast<size_t>(m_pEnd - m_pCur));
        std::memcpy(p, m_pCur, n);
        m_pCur += n;
        p += n;
        nCount -= n;
        m_nPosition += n;
    }
}

void CArchive::Write(const void* lpBuf, UINT nCount)
{
    CheckMode(false);
    const auto* p = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        if (m_pCur == m_pEnd)
            WriteBuffer();
        const UINT n = std::min<UINT>(nCount, static_cast<UINT>(m_pEnd - m_pCur));
        std::memcpy(m_pCur, p, n);
        m_pCur += n;
        p += n;
        nCount -= n;
        m_nPosition += n;
    }
}

void CArchive::WriteCount(DWORD dwCount)
{
    // 0xFFFF announces the long form, so 65534 takes two bytes but 65535 takes six.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        *this << dwCount;
    }
}

DWORD CArchive::ReadCount()
{
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw = 0;
    *this >> dw;
    return dw;
}

CArchive& CArchive::operator>>(long& n)
{
    int32_t v = 0;
    // Read as int32_t because long has 64 bits on many hosts, where ReadLE(n) would take eight
    // bytes instead of four.
    ReadLE(v);
    n = v;
    return *this;
}

void CArchive::WriteStringLength(ULONGLONG nLength)
{
    // A length of 254 is one byte, 300 is FF 2C 01, and 70000 is FF FF FF 70 11 01 00. 65534 takes
    // the 32-bit form because 0xFFFE is kWideMarker.
    if (nLength < 0xFF) {
        *this << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else {
        if (nLength > 0xFFFFFFFFull)
            ThrowArchive(CArchiveException::genericException, "string too long");
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(nLength);
    }
}

void CArchive::WriteNarrowString(std::string_view sBytes)
{
    const size_t n = sBytes.size();
    // Strictly greater leaves room for the length byte: 10 bytes of text need 11 free. This path
    // bypasses CheckMode, so operator<< must have checked the mode.
    if (n < 0xFF && static_cast<size_t>(m_pEnd - m_pCur) > n) {
        // The common short string: its one-byte length and bytes straight into the buffer.
        *m_pCur++ = static_cast<BYTE>(n);
        std::memcpy(m_pCur, sBytes.data(), n);
        m_pCur += n;
        m_nPosition += n + 1;
        return;
    }
    WriteStringLength(n);
    Write(sBytes.data(), static_cast<UINT>(n));
}

CArchive& CArchive::operator<<(const CString& s)
{
    if (m_bLoading)
        CheckMode(false);
    const std::string& sText = s.str();
    if (Utf8::IsAscii(sText)) { // the bytes as they stand: no copy on the way
        WriteNarrowString(sText);
        return *this;
    }
    if (CodePage::Utf8ToCp949(sText, m_scratch)) {
        WriteNarrowString(m_scratch);
        return *this;
    }
    // Code page 949 cannot hold it: the wide form keeps every character.
    const std::u16string sWide = CodePage::Utf8ToUtf16(sText);
    *this << static_cast<BYTE>(0xFF) << kWideMarker;
    // Counts 16-bit units, not bytes; a character beyond U+FFFF counts as two.
    WriteStringLength(sWide.size());
    for (const char16_t ch : sWide)
        *this << static_cast<WORD>(ch);
    return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
    if (!m_bLoading) [[unlikely]]
        CheckMode(true);
    bool bWide = false;
    ULONGLONG nLength = 0;
    // Runs at most twice: an ordinary length prefix follows the wide marker, and the second pass
    // reads it.
    for (;;) {
        BYTE by = 0;
        *this >> by;
        if (by < 0xFF) {
            nLength = by;
            break;
        }
        WORD w = 0;
        *this >> w;
        if (w == kWideMarker && !bWide) {
            bWide = true; // the length that follows counts 16-bit characters
            continue;
        }
        if (w != 0xFFFF) {
            nLength = w;
            break;
        }
        DWORD dw = 0;
        *this >> dw;
        nLength = dw;
        break;
    }
    // Bounds nLength by what is left, so the product below cannot overflow and the resize stays
    // within the file's size.
    CheckCount(nLength, bWide ? 2 : 1);
    const size_t nBytes = static_cast<size_t>(nLength) * (bWide ? 2 : 1);
    // Narrow strings from a view all end here, as the view holds every remaining byte. One that
    // reaches past the buffered bytes goes through m_scratch.
    if (!bWide && nBytes <= static_cast<size_t>(m_pEnd - m_pCur)) {
        // Decoded from the buffer straight into the string, whose storage is reused.
        CodePage::Cp949ToUtf8(std::string_view(reinterpret_cast<const char*>(m_pCur), nBytes), s.str());
        m_pCur += nBytes;
        m_nPosition += nBytes;
        return *this;
    }
    m_scratch.resize(nBytes);
    ReadExact(m_scratch.data(), nBytes);
    if (!bWide) {
        CodePage::Cp949ToUtf8(m_scratch, s.str());
        return *this;
    }
    // Units are assembled low byte first by shifting, so the host's byte order does not matter.
    // The unsigned casts prevent sign extension of bytes from 0x80 up.
    std::u16string sWide(static_cast<size_t>(nLength), u'\0');
    for (size_t i = 0; i < sWide.size(); ++i)
        sWide[i] = static_cast<char16_t>(static_cast<unsigned char>(m_scratch[2 * i]) |
                                         (static_cast<unsigned char>(m_scratch[2 * i + 1]) << 8));
    s = CString(CodePage::Utf16ToUtf8(sWide));
    return *this;
}
