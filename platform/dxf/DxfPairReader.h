#pragma once
// Reads the group code / value pairs of an ASCII DXF file one at a time,
// from a file in pieces (memory stays bounded by the largest pair, not the
// file) or from bytes in memory. Either line ending, spaces around group
// codes. Binary DXF is refused with one line; a damaged or cut file raises a
// CDxfException naming the line.
#include "platform/afx/String.h"
#include "platform/dxf/DxfPair.h"

#include <string_view>
#include <vector>

class CDxfPairReader {
public:
    // Reads the file at sPath; a path that is not a regular file, or cannot
    // be opened, raises CFileException.
    explicit CDxfPairReader(const CString& sPath);
    // Reads bytes in memory (they must outlive the reader); sName names them in errors.
    CDxfPairReader(std::string_view bytes, const CString& sName);
    ~CDxfPairReader();
    CDxfPairReader(const CDxfPairReader&) = delete;
    CDxfPairReader& operator=(const CDxfPairReader&) = delete;

    // The next pair, the end marker (0 EOF) included; false once that has
    // been given. The views stay valid until the next call.
    bool Next(DxfPair& pair);
    // After the end marker: what the file holds after it, in pieces (most
    // files hold nothing). False when nothing is left.
    bool NextTail(std::string_view& chunk);

    const CString& Name() const { return m_sName; }
    // Bytes of the file consumed so far.
    long long Consumed() const { return m_nConsumed; }

private:
    // Makes at least one more byte available after m_nEnd; false at the end of the input.
    bool Fill();
    // The end of the line starting at nPos (index of its '\n', or m_nEnd for a
    // last line without one), reading more as needed; npos when nPos is at the end.
    size_t LineEnd(size_t& nPos);
    bool NextOther(DxfPair& pair);
    void GiveParsed(DxfPair& pair, size_t nCodeEnd, size_t nValueEnd);
    bool NextAtEdge(DxfPair& pair);
    // Hands out the pair from m_nBegin whose value line is [nValueStart, nValueEnd).
    void Give(DxfPair& pair, int nCode, size_t nValueStart, size_t nValueEnd);
    [[noreturn]] void Fail(long nLine, const CString& sWhat) const;
    void CheckStart();

    CString m_sName;
    int m_fd = -1;
    std::vector<char> m_buf;  // file mode: the bytes read and not yet consumed
    const char* m_p = nullptr; // the data: m_buf.data() or the caller's bytes
    size_t m_nBegin = 0, m_nEnd = 0; // unconsumed bytes are [m_nBegin, m_nEnd)
    bool m_bPadded = false;   // m_p has kSlack bytes past m_nEnd that may be loaded
    bool m_bInputDone = false;
    bool m_bStarted = false;
    bool m_bEof = false;      // the end marker has been given
    long m_nLine = 0;         // lines consumed
    long long m_nConsumed = 0;
};
