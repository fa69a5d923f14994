#include "platform/dxf/DxfPairReader.h"

#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfException.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kChunk = 256 * 1024;
// Bytes kept free after the data of a file's buffer, so the line search may
// load a whole vector at its end (the bytes past the data are not taken).
constexpr size_t kSlack = 16;
// The largest buffer (one grown for a long pair) a thread keeps for its next reader.
constexpr size_t kSpareMax = 4 * kChunk + kSlack;

thread_local std::vector<char> t_spare;
constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
constexpr std::string_view kBom("\xEF\xBB\xBF");

// What a person sees of a bad line: printable ASCII, at most 40 characters.
CString Shown(std::string_view s)
{
    std::string out;
    for (char c : s.substr(0, 40))
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (s.size() > 40)
        out += "...";
    return CString(out);
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A group code line: an integer with blanks around it (and the CR of a CRLF
// line). Most lines are "  0" or "330": this is the reader's hottest loop.
inline bool ParseCode(std::string_view s, int& nCode)
{
    const char* p = s.data();
    const char* const pEnd = p + s.size();
    while (p < pEnd && (*p == ' ' || *p == '\t'))
        ++p;
    const bool bMinus = p < pEnd && *p == '-';
    p += bMinus;
    const char* const pDigits = p;
    long n = 0;
    for (; p < pEnd && *p >= '0' && *p <= '9' && p - pDigits < 9; ++p)
        n = n * 10 + (*p - '0');
    if (p == pDigits)
        return false;
    while (p < pEnd && (*p == ' ' || *p == '\t' || *p == '\r'))
        ++p;
    nCode = static_cast<int>(bMinus ? -n : n);
    return p == pEnd;
}

// The common group code line, parsed without a branch per character: spaces,
// 1 to 4 digits, a CR at the end or not, all in its first 8 bytes (which must
// be readable). False for any other line, which ParseCode then judges.
inline bool ShortCode(const char* p, size_t nLen, int& nCode)
{
    if (nLen == 0 || nLen > 8)
        return false;
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const size_t nEnd = nLen - (p[nLen - 1] == '\r');
    const uint64_t nSpaces = w ^ 0x2020202020202020ull; // a zero byte for each space
    const size_t nDigitsAt = nSpaces ? static_cast<size_t>(__builtin_ctzll(nSpaces)) / 8 : 8;
    if (nDigitsAt >= nEnd || nEnd - nDigitsAt > 4)
        return false;
    const size_t nDigits = nEnd - nDigitsAt;
    // The digits right-aligned in four bytes, led by '0's, the first digit lowest.
    const uint32_t nRaw = static_cast<uint32_t>(w >> (nDigitsAt * 8)) &
                          static_cast<uint32_t>((1ull << (nDigits * 8)) - 1);
    const unsigned nShift = static_cast<unsigned>(4 - nDigits) * 8;
    const uint32_t x = (nRaw << nShift) | (0x30303030u & static_cast<uint32_t>((1ull << nShift) - 1));
    if ((x & 0xF0F0F0F0u) != 0x30303030u || ((x + 0x06060606u) & 0xF0F0F0F0u) != 0x30303030u)
        return false;
    uint32_t t = x - 0x30303030u;
    t = (t * 10 + (t >> 8)) & 0x00FF00FFu;
    t = (t * 100 + (t >> 16)) & 0xFFFFu;
    nCode = static_cast<int>(t);
    return true;
}

// The first '\n' in [p, pEnd), or null. Lines of a drawing are short (a few
// bytes on average), so a search call per line must cost little: 16 bytes
// at a time, with no call. bPadded: bytes up to 15 past pEnd may be loaded.
inline const char* FindNewline(const char* p, const char* pEnd, bool bPadded)
{
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    for (; bPadded ? p < pEnd : p + 16 <= pEnd; p += 16) {
        const int nMask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), nl));
        if (nMask != 0) {
            const char* pNl = p + __builtin_ctz(static_cast<unsigned>(nMask));
            return pNl < pEnd ? pNl : nullptr;
        }
    }
    if (p >= pEnd)
        return nullptr;
#endif
    return static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(pEnd - p)));
}

} // namespace

CDxfPairReader::CDxfPairReader(const CString& sPath) : m_sName(sPath)
{
    // O_NONBLOCK: a FIFO opens at once and is then refused below, instead of
    // blocking until a writer comes.
    m_fd = open(sPath.GetString(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        throw CFileException(CFileException::ErrnoToCause(errno), errno, sPath);
    struct stat st {};
    if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(m_fd);
        m_fd = -1;
        throw CDxfException(sPath, 0, "not a regular file");
    }
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    // The buffer of this thread's last reader: a folder of drawings read on
    // a thread allocates (and faults in) one buffer, not one per drawing.
    m_buf.swap(t_spare);
    if (m_buf.size() < kChunk + kSlack)
        m_buf.resize(kChunk + kSlack);
    m_p = m_buf.data();
    m_bPadded = true;
}

CDxfPairReader::CDxfPairReader(std::string_view bytes, const CString& sName)
    : m_sName(sName), m_p(bytes.data()), m_nEnd(bytes.size()), m_bInputDone(true)
{
}

CDxfPairReader::~CDxfPairReader()
{
    if (m_fd >= 0)
        close(m_fd);
    if (m_buf.size() <= kSpareMax)
        m_buf.swap(t_spare);
}

void CDxfPairReader::Fail(long nLine, const CString& sWhat) const { throw CDxfException(m_sName, nLine, sWhat); }

bool CDxfPairReader::Fill()
{
    if (m_bInputDone)
        return false;
    if (m_nBegin > 0) {
        std::memmove(m_buf.data(), m_buf.data() + m_nBegin, m_nEnd - m_nBegin);
        m_nEnd -= m_nBegin;
        m_nBegin = 0;
    }
    if (m_nEnd + kSlack == m_buf.size())
        m_buf.resize((m_buf.size() - kSlack) * 2 + kSlack); // a pair longer than the buffer
    m_p = m_buf.data();
    for (;;) {
        const ssize_t n = read(m_fd, m_buf.data() + m_nEnd, m_buf.size() - kSlack - m_nEnd);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw CFileException(CFileException::ErrnoToCause(errno), errno, m_sName);
        if (n == 0) {
            m_bInputDone = true;
            return false;
        }
        m_nEnd += static_cast<size_t>(n);
        return true;
    }
}

size_t CDxfPairReader::LineEnd(size_t& nPos)
{
    size_t nFrom = nPos;
    for (;;) {
        const char* pNl = nFrom < m_nEnd ? FindNewline(m_p + nFrom, m_p + m_nEnd, m_bPadded) : nullptr;
        if (pNl)
            return static_cast<size_t>(pNl - m_p);
        const size_t nOffset = nPos - m_nBegin, nScanned = m_nEnd - m_nBegin;
        const bool bMore = Fill();
        // Fill may have moved the unconsumed bytes to the front.
        nPos = m_nBegin + nOffset;
        nFrom = m_nBegin + nScanned;
        if (!bMore)
            return nPos < m_nEnd ? m_nEnd : std::string_view::npos;
    }
}

void CDxfPairReader::CheckStart()
{
    m_bStarted = true;
    while (m_nEnd - m_nBegin < kBinarySentinel.size() && Fill()) {
    }
    const std::string_view head(m_p + m_nBegin, m_nEnd - m_nBegin);
    if (head.empty())
        Fail(0, "empty file, not a DXF drawing");
    if (head.substr(0, kBinarySentinel.size()) == kBinarySentinel)
        Fail(0, "binary DXF is not read; save the drawing as ASCII DXF");
}

// Inlined: the fast path of Next is most of the reading.
inline __attribute__((always_inline)) void CDxfPairReader::Give(DxfPair& pair, int nCode, size_t nValueStart,
                                                                size_t nValueEnd)
{
    std::string_view value(m_p + nValueStart, nValueEnd - nValueStart);
    if (!value.empty() && value.back() == '\r')
        value.remove_suffix(1);
    const size_t nRawEnd = nValueEnd < m_nEnd ? nValueEnd + 1 : m_nEnd;
    const size_t nRawStart = m_nBegin;

    pair.nCode = nCode;
    pair.value = value;
    pair.raw = std::string_view(m_p + nRawStart, nRawEnd - nRawStart);
    pair.nLine = m_nLine + 1;
    m_nLine += 2;
    m_nConsumed += static_cast<long long>(nRawEnd - nRawStart);
    m_nBegin = nRawEnd;
    if (nCode == 0 && TrimBlanks(value) == "EOF")
        m_bEof = true;
}

bool CDxfPairReader::Next(DxfPair& pair)
{
    if (m_bEof)
        return false;
#if defined(__SSE2__)
    // Most pairs lie whole in the bytes at hand, both line ends in one vector,
    // with a short group code: read here, everything else out of line, so
    // this stays a small function.
    const size_t nLeft = m_nEnd - m_nBegin;
    if (m_nLine > 0 && nLeft > 0 && (m_bPadded || nLeft >= 16)) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_p + m_nBegin));
        unsigned nMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
        if (nLeft < 16)
            nMask &= (1u << nLeft) - 1;
        int nCode = 0;
        const size_t nCodeLen = static_cast<size_t>(__builtin_ctz(nMask | 0x10000u));
        if ((nMask & (nMask - 1)) && ShortCode(m_p + m_nBegin, nCodeLen, nCode)) {
            const size_t nValueEnd = m_nBegin + static_cast<size_t>(__builtin_ctz(nMask & (nMask - 1)));
            Give(pair, nCode, m_nBegin + nCodeLen + 1, nValueEnd);
            return true;
        }
    }
#endif
    return NextOther(pair);
}

__attribute__((noinline)) void CDxfPairReader::GiveParsed(DxfPair& pair, size_t nCodeEnd, size_t nValueEnd)
{
    const std::string_view sCode(m_p + m_nBegin, nCodeEnd - m_nBegin);
    int nCode = 0;
    if (!ParseCode(sCode, nCode))
        Fail(m_nLine + 1, "a group code was expected, found \"" + Shown(TrimBlanks(sCode)) + "\"");
    Give(pair, nCode, nCodeEnd + 1, nValueEnd);
}

// The pairs the vector does not take: both line ends found in the bytes at
// hand, or else at their edge.
__attribute__((noinline)) bool CDxfPairReader::NextOther(DxfPair& pair)
{
    if (!m_bStarted)
        CheckStart();
    size_t nCodeEnd = std::string_view::npos, nValueEnd = std::string_view::npos;
    if (m_nLine > 0 && m_nBegin < m_nEnd) {
        const char* const pEnd = m_p + m_nEnd;
        const char* const pNl = FindNewline(m_p + m_nBegin, pEnd, m_bPadded);
        const char* const pNl2 = pNl ? FindNewline(pNl + 1, pEnd, m_bPadded) : nullptr;
        if (pNl2) {
            nCodeEnd = static_cast<size_t>(pNl - m_p);
            nValueEnd = static_cast<size_t>(pNl2 - m_p);
        }
    }
    if (nValueEnd == std::string_view::npos)
        return NextAtEdge(pair);
    GiveParsed(pair, nCodeEnd, nValueEnd);
    return true;
}

// A pair that may reach past the bytes at hand, the first one (a byte order
// mark) or the last one (no line break after it).
bool CDxfPairReader::NextAtEdge(DxfPair& pair)
{
    size_t nStart = m_nBegin;
    const size_t nCodeEnd = LineEnd(nStart);
    if (nCodeEnd == std::string_view::npos)
        Fail(m_nLine + 1, "the file ends before its end marker (0 EOF); it may be cut short");
    std::string_view sCode(m_p + nStart, nCodeEnd - nStart);
    if (m_nLine == 0 && sCode.substr(0, kBom.size()) == kBom)
        sCode.remove_prefix(kBom.size());
    int nCode = 0;
    if (!ParseCode(sCode, nCode))
        Fail(m_nLine + 1, "a group code was expected, found \"" + Shown(TrimBlanks(sCode)) + "\"");

    size_t nValueStart = nCodeEnd + 1;
    const size_t nValueEnd = nCodeEnd < m_nEnd ? LineEnd(nValueStart) : std::string_view::npos;
    if (nValueEnd == std::string_view::npos)
        Fail(m_nLine + 1, CString(std::string("the file ends inside a group (the value of group code ") +
                                  std::to_string(nCode) + " is missing)"));
    // The code line's bytes may have moved: the pair starts at m_nBegin.
    Give(pair, nCode, nValueStart, nValueEnd);
    return true;
}

bool CDxfPairReader::NextTail(std::string_view& chunk)
{
    if (!m_bEof)
        return false;
    if (m_nBegin == m_nEnd && !Fill())
        return false;
    chunk = std::string_view(m_p + m_nBegin, m_nEnd - m_nBegin);
    m_nConsumed += static_cast<long long>(chunk.size());
    m_nBegin = m_nEnd;
    return true;
}
