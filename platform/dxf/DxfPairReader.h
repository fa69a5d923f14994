#pragma once
/// \file
/// Reads the group code / value pairs of an ASCII DXF file one at a time,
/// from a file in pieces (memory stays bounded by the largest pair, not the
/// file) or from bytes in memory. Either line ending, spaces around group
/// codes. Binary DXF is refused with one line; a damaged or cut file raises a
/// CDxfException naming the line, and so does a line longer than
/// kMaxLineBytes (no DXF value comes near it), so a reader of a file never
/// holds more than about four times that.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/dxf/DxfPair.h>

#include <cstdint>
#include <string_view>
#include <vector>

/// Reads the group code / value pairs of an ASCII DXF file one at a time
/// (the file comment says how).
class KIVRA_EXPORT CDxfPairReader {
public:
    static constexpr size_t kMaxLineBytes = 4 << 20; ///< the longest line read (4 MB); a longer one raises CDxfException

    /// Reads the file at sPath; a path that is not a regular file, or cannot
    /// be opened, raises CFileException.
    explicit CDxfPairReader(const CString& sPath);
    /// Reads the regular file open as fd from where it stands; fd stays the
    /// caller's (not closed).
    CDxfPairReader(int fd, const CString& sName);
    /// Opens a drawing to read: raises CFileException when it cannot, a
    /// CDxfException for what is not a regular file (a FIFO does not block).
    static int OpenFile(const CString& sPath);
    /// Reads bytes in memory (they must outlive the reader); sName names them in errors.
    CDxfPairReader(std::string_view bytes, const CString& sName);
    ~CDxfPairReader();
    CDxfPairReader(const CDxfPairReader&) = delete;
    CDxfPairReader& operator=(const CDxfPairReader&) = delete;

    /// The next pair, the end marker (0 EOF) included; false once that has
    /// been given. The views stay valid until the next call. Inline: a
    /// drawing's pairs average ten bytes, so a call per pair costs more than
    /// the pair.
    bool Next(DxfPair& pair)
    {
        if (m_nEnds - m_nEndsAt < 2) [[unlikely]]
            return NextUnindexed(pair);
        const size_t nCodeEnd = m_nIndexBase + m_ends[m_nEndsAt];
        const size_t nValueEnd = m_nIndexBase + m_ends[m_nEndsAt + 1];
        m_nEndsAt += 2;
        int nCode = ShortCode(m_p + m_nBegin, nCodeEnd - m_nBegin);
        if (nCode < 0) [[unlikely]]
            nCode = ParseCodeLine(nCodeEnd);
        Give(pair, nCode, nCodeEnd + 1, nValueEnd);
        return true;
    }
    /// After the end marker: what the file holds after it, in pieces (most
    /// files hold nothing). False when nothing is left.
    bool NextTail(std::string_view& chunk);

    const CString& Name() const { return m_sName; } ///< the name the reader was given, for messages
    /// Where pair (the last one given) starts in the input.
    long long Offset(const DxfPair& pair) const { return m_nDropped + (pair.raw.data() - m_p); }
    /// Bytes of the file consumed so far.
    long long Consumed() const { return m_nDropped + static_cast<long long>(m_nBegin); }

private:
    /// Makes at least one more byte available after m_nEnd; false at the end of the input.
    bool Fill();
    /// The end of the line starting at nPos (index of its '\n', or m_nEnd for a
    /// last line without one), reading more as needed; npos when nPos is at the
    /// end. Raises for a line (nLine, to name it) longer than kMaxLineBytes.
    size_t LineEnd(size_t& nPos, long nLine);
    void CheckLineLength(size_t nBytes, long nLine) const;
    /// The common group code line: blanks, then 1 to 4 digits, and a CR at
    /// the end or not. -1 for any other line, which ParseCodeLine then
    /// judges. A branch on the length (an unrolled loop for each), none per
    /// character.
    static int ShortCode(const char* p, size_t nLen)
    {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        nLen -= nLen > 0 && u[nLen - 1] == '\r';
        switch (nLen) {
        case 1: return Digits<1>(u);
        case 2: return Digits<2>(u);
        case 3: return Digits<3>(u);
        case 4: return Digits<4>(u);
        default: return -1;
        }
    }
    template <int N>
    static int Digits(const unsigned char* u)
    {
        int n = 0;
        bool bOk = true, bDigits = false;
        for (int i = 0; i < N; ++i) {
            const unsigned d = u[i] - unsigned('0');
            const bool bDigit = d < 10;
            bOk &= bDigit | (u[i] == ' ' && !bDigits);
            bDigits |= bDigit;
            n = n * 10 + static_cast<int>(bDigit ? d : 0);
        }
        return bOk && bDigits ? n : -1;
    }
    /// Next when no two line ends are indexed ahead: indexes more, or reads
    /// the pair the index cannot give.
    bool NextUnindexed(DxfPair& pair);
    /// Finds the line ends of the bytes at hand from m_nBegin on; false when
    /// that would find nothing new.
    bool Index();
    void ForgetIndex();
    int ParseCodeLine(size_t nCodeEnd) const;
    /// A 0 group that may be the end marker.
    void NoteEnd(const DxfPair& pair);
    bool NextOther(DxfPair& pair);
    bool NextAtEdge(DxfPair& pair);
    /// Hands out the pair from m_nBegin whose value line is [nValueStart, nValueEnd).
    void Give(DxfPair& pair, int nCode, size_t nValueStart, size_t nValueEnd)
    {
        size_t nValueLen = nValueEnd - nValueStart;
        nValueLen -= nValueLen > 0 && m_p[nValueStart + nValueLen - 1] == '\r';
        const size_t nRawEnd = nValueEnd < m_nEnd ? nValueEnd + 1 : m_nEnd;
        pair.nCode = nCode;
        pair.value = std::string_view(m_p + nValueStart, nValueLen);
        pair.raw = std::string_view(m_p + m_nBegin, nRawEnd - m_nBegin);
        pair.nLine = m_nLine + 1;
        m_nLine += 2;
        m_nBegin = nRawEnd;
        if (nCode == 0 && nValueLen >= 3) [[unlikely]]
            NoteEnd(pair);
    }
    [[noreturn]] void Fail(long nLine, const CString& sWhat) const;
    void CheckStart();

    CString m_sName;
    int m_fd = -1;
    bool m_bOwnsFd = false;
    std::vector<char> m_buf; ///< file mode: the bytes read and not yet consumed
    /// Line ends found ahead of the pairs: m_ends[m_nEndsAt, m_nEnds) are the
    /// '\n' bytes at m_nIndexBase + entry; bytes up to m_nIndexed are indexed.
    std::vector<uint32_t> m_ends;
    size_t m_nEndsAt = 0, m_nEnds = 0, m_nIndexBase = 0, m_nIndexed = 0;
    const char* m_p = nullptr; ///< the data: m_buf.data() or the caller's bytes
    size_t m_nBegin = 0, m_nEnd = 0; ///< unconsumed bytes are [m_nBegin, m_nEnd)
    bool m_bPadded = false; ///< m_p has 64 bytes past m_nEnd that may be loaded
    bool m_bInputDone = false;
    bool m_bStarted = false;
    bool m_bEof = false; ///< the end marker has been given
    long m_nLine = 0; ///< lines consumed
    long long m_nDropped = 0; ///< bytes consumed before m_p (moved out of the buffer)
};
