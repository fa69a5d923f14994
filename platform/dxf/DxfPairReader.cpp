#include "platform/dxf/DxfPairReader.h"

#include "platform/afx/Exceptions.h"
#include "platform/dxf/DxfException.h"
#include "platform/dxf/DxfLineEnds.h"

#include <algorithm>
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
// load whole vectors at its end (the bytes past the data are not taken).
constexpr size_t kSlack = 64;
// The largest buffer (one grown for a long pair) a thread keeps for its next reader.
constexpr size_t kSpareMax = 4 * kChunk + kSlack;

thread_local std::vector<char> t_spare;
thread_local std::vector<uint32_t> t_spareEnds;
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

int CDxfPairReader::OpenFile(const CString& sPath)
{
    // O_NONBLOCK: a FIFO opens at once and is then refused below, instead of
    // blocking until a writer comes.
    const int fd = open(sPath.GetString(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw CFileException(CFileException::ErrnoToCause(errno), errno, sPath);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        throw CDxfException(sPath, 0, "not a regular file");
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

CDxfPairReader::CDxfPairReader(const CString& sPath) : CDxfPairReader(OpenFile(sPath), sPath)
{
    m_bOwnsFd = true;
}

CDxfPairReader::CDxfPairReader(int fd, const CString& sName) : m_sName(sName), m_fd(fd)
{
    // The buffer of this thread's last reader: a folder of drawings read on
    // a thread allocates (and faults in) one buffer, not one per drawing.
    m_buf.swap(t_spare);
    if (m_buf.size() < kChunk + kSlack)
        m_buf.resize(kChunk + kSlack);
    m_ends.swap(t_spareEnds);
    m_p = m_buf.data();
    m_bPadded = true;
}

CDxfPairReader::CDxfPairReader(std::string_view bytes, const CString& sName)
    : m_sName(sName), m_p(bytes.data()), m_nEnd(bytes.size()), m_bInputDone(true)
{
    m_ends.swap(t_spareEnds);
}

CDxfPairReader::~CDxfPairReader()
{
    if (m_bOwnsFd)
        close(m_fd);
    if (m_buf.size() <= kSpareMax)
        m_buf.swap(t_spare);
    m_ends.swap(t_spareEnds);
}

void CDxfPairReader::Fail(long nLine, const CString& sWhat) const { throw CDxfException(m_sName, nLine, sWhat); }

bool CDxfPairReader::Fill()
{
    if (m_bInputDone)
        return false;
    if (m_nBegin > 0) {
        m_nDropped += static_cast<long long>(m_nBegin);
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

void CDxfPairReader::CheckLineLength(size_t nBytes, long nLine) const
{
    if (nBytes > kMaxLineBytes)
        Fail(nLine, CString("the line is longer than " + std::to_string(kMaxLineBytes >> 20) +
                            " MB, which no DXF value is; the drawing is not read"));
}

size_t CDxfPairReader::LineEnd(size_t& nPos, long nLine)
{
    size_t nFrom = nPos;
    for (;;) {
        const char* pNl = nFrom < m_nEnd ? FindNewline(m_p + nFrom, m_p + m_nEnd, m_bPadded) : nullptr;
        if (pNl) {
            CheckLineLength(static_cast<size_t>(pNl - m_p) - nPos, nLine);
            return static_cast<size_t>(pNl - m_p);
        }
        CheckLineLength(m_nEnd - nPos, nLine); // before the buffer grows for more of it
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

void CDxfPairReader::NoteEnd(const DxfPair& pair)
{
    if (TrimBlanks(pair.value) == "EOF") {
        m_bEof = true;
        ForgetIndex(); // Next then stops
    }
}

bool CDxfPairReader::Index()
{
    const size_t nBytes = std::min(m_nEnd - m_nBegin, kChunk);
    if (m_nIndexBase == m_nBegin && m_nIndexed == m_nBegin + nBytes)
        return false;
    if (m_ends.size() < nBytes + 72)
        m_ends.resize(nBytes + 72);
    // A pair cut by the end of the bytes indexed is looked at again from
    // its start: a few bytes, where keeping its line end would cost the
    // common path a case.
    m_nIndexBase = m_nBegin;
    m_nIndexed = m_nBegin + nBytes;
    m_nEndsAt = 0;
    m_nEnds = FindLineEnds(m_p + m_nBegin, nBytes, m_bPadded || m_nEnd - m_nIndexed >= 64, m_ends.data());
    return true;
}

void CDxfPairReader::ForgetIndex()
{
    m_nEndsAt = m_nEnds = 0;
    m_nIndexBase = m_nIndexed = m_nBegin;
}

__attribute__((noinline)) int CDxfPairReader::ParseCodeLine(size_t nCodeEnd) const
{
    const std::string_view sCode(m_p + m_nBegin, nCodeEnd - m_nBegin);
    int nCode = 0;
    if (!ParseCode(sCode, nCode))
        Fail(m_nLine + 1, "a group code was expected, found \"" + Shown(TrimBlanks(sCode)) + "\"");
    return nCode;
}

bool CDxfPairReader::NextUnindexed(DxfPair& pair)
{
    if (m_bEof)
        return false;
    if (m_nLine > 0 && Index() && m_nEnds >= 2)
        return Next(pair);
    return NextOther(pair);
}

// The pairs the index does not take: the first, those of lines longer than
// the bytes indexed at a time, and those at the edge of the bytes at hand.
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
            // Lines this long never come through the index: only here.
            CheckLineLength(nCodeEnd - m_nBegin, m_nLine + 1);
            CheckLineLength(nValueEnd - nCodeEnd - 1, m_nLine + 2);
        }
    }
    if (nValueEnd == std::string_view::npos)
        NextAtEdge(pair);
    else
        Give(pair, ParseCodeLine(nCodeEnd), nCodeEnd + 1, nValueEnd);
    ForgetIndex();
    return true;
}

// A pair that may reach past the bytes at hand, the first one (a byte order
// mark) or the last one (no line break after it).
bool CDxfPairReader::NextAtEdge(DxfPair& pair)
{
    size_t nStart = m_nBegin;
    const size_t nCodeEnd = LineEnd(nStart, m_nLine + 1);
    if (nCodeEnd == std::string_view::npos)
        Fail(m_nLine + 1, "the file ends before its end marker (0 EOF); it may be cut short");
    std::string_view sCode(m_p + nStart, nCodeEnd - nStart);
    if (m_nLine == 0 && sCode.substr(0, kBom.size()) == kBom)
        sCode.remove_prefix(kBom.size());
    int nCode = 0;
    size_t nValueStart = nCodeEnd + 1;
    if (!ParseCode(sCode, nCode)) {
        // A code line the file ends in, or after which nothing follows, is
        // one cut off, not a wrong one.
        const CString sFound = Shown(TrimBlanks(sCode)); // before a read may move the bytes
        if (nCodeEnd == m_nEnd || LineEnd(nValueStart, m_nLine + 2) == std::string_view::npos)
            Fail(0, CString("the file is cut short at line " + std::to_string(m_nLine + 1) + ", inside a group code"));
        Fail(m_nLine + 1, "a group code was expected, found \"" + sFound + "\"");
    }

    const size_t nValueEnd = nCodeEnd < m_nEnd ? LineEnd(nValueStart, m_nLine + 2) : std::string_view::npos;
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
    m_nBegin = m_nEnd;
    return true;
}
