// A host's own string class that happens to bear the library's name, in a
// file that includes no header of the library, as legacy host code does. Its
// Left(int) has the very symbol of the library's CString::Left.
#include <cstdio>
#include <cstdlib>

class CString {
public:
    static constexpr unsigned kHost = 0x54534f48; // "HOST"
    CString Left(int nCount) const;
    unsigned m_nMark = kHost;
    int m_nKept = 0;
};

CString CString::Left(int nCount) const
{
    // Called only by the host itself; a call from inside the library lands
    // here with the library's object and ends the test.
    if (m_nMark != kHost) {
        std::fprintf(stderr, "the host's CString::Left was called from inside the library\n");
        std::_Exit(3);
    }
    CString s;
    s.m_nKept = m_nKept < nCount ? m_nKept : nCount;
    return s;
}

int HostLeftKept(int nKept, int nCount)
{
    CString s;
    s.m_nKept = nKept;
    return s.Left(nCount).m_nKept;
}
