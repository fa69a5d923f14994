/*
 * Out-of-line members of the byte string, working on one std::string, m_s, with int positions cast
 * to size_t only after a range check or clamp. Single-byte access throws on a bad index,
 * extraction and insertion clamp it, and searches answer -1. The three formatting members share
 * one helper that appends printf output to a std::string. Editing members change m_s in place or
 * build a result and then swap or assign it in.
 */
#include "platform/afx/String.h"

#include "platform/afx/CLocale.h"
#include "platform/afx/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Appends the formatted text to out; a null format or a formatting error leaves out unchanged.
void AppendV(std::string& out, const char* pszFormat, va_list args)
{
    if (pszFormat == nullptr)
        return;
    const CCLocaleScope cLocale;
    va_list copy;
    // Formatting consumes a va_list, so the first pass uses a copy and args stays fresh for a
    // possible second pass.
    va_copy(copy, args);
    char buf[256];
    const int n = std::vsnprintf(buf, sizeof buf, pszFormat, copy);
    va_end(copy);
    if (n < 0)
        return;
    // n excludes the terminating NUL: 255 bytes still fit in buf, while 256 need the second pass.
    if (static_cast<size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<size_t>(n));
        return;
    }
    const size_t old = out.size();
    // One extra byte gives vsnprintf room for its NUL; the last resize drops it again.
    out.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + old, static_cast<size_t>(n) + 1, pszFormat, args);
    out.resize(old + static_cast<size_t>(n));
}

// The cast matters for UTF-8 bytes from 0x80 up: a negative char is undefined input for isspace.
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

} // namespace

char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException("string index out of range");
    return m_s[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException("string index out of range");
    m_s[static_cast<size_t>(nIndex)] = ch;
}

// Null compares as empty. Comparison stops at the first NUL byte, whereas operator== covers the
// full length.
int CString::Compare(const char* psz) const
{
    const int r = std::strcmp(m_s.c_str(), psz ? psz : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* psz) const
{
    const int r = strcasecmp(m_s.c_str(), psz ? psz : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

CString CString::Left(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(nCount)));
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(nCount)));
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    // nFirst is clamped first so the upper bound for nCount cannot be negative. With 5 bytes,
    // Mid(3, 10) gives the last 2; Mid(-2, 3) gives the first 3, as the count is not shortened.
    nFirst = std::clamp(nFirst, 0, GetLength());
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_s.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const size_t p = m_s.find(ch, static_cast<size_t>(nStart));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* pszSub, int nStart) const
{
    // A start equal to the length is allowed, so an empty pszSub is found there.
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    const size_t p = m_s.find(pszSub, static_cast<size_t>(nStart));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char ch) const
{
    const size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft()
{
    m_s.erase(m_s.begin(), std::find_if_not(m_s.begin(), m_s.end(), IsSpace));
    return *this;
}

CString& CString::TrimRight()
{
    // base() is the position just after the last non-space byte; in an all-space string it is
    // begin(), so everything goes.
    m_s.erase(std::find_if_not(m_s.rbegin(), m_s.rend(), IsSpace).base(), m_s.end());
    return *this;
}

CString& CString::Trim(char ch)
{
    const size_t b = m_s.find_first_not_of(ch);
    if (b == std::string::npos) {
        m_s.clear();
        return *this;
    }
    // For "xxabx" and 'x', b is 2 and the last kept byte is at 3, giving length 2.
    m_s = m_s.substr(b, m_s.find_last_not_of(ch) - b + 1);
    return *this;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty pattern would match without advancing pos, and the loop would never end.
    if (pszOld == nullptr || *pszOld == '\0')
        return 0;
    const std::string from(pszOld), to(pszNew ? pszNew : "");
    int n = 0;
    std::string out;
    size_t pos = 0;
    // Searching resumes after each match in the old text, so inserted text is never rescanned:
    // replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
    for (size_t hit; (hit = m_s.find(from, pos)) != std::string::npos; pos = hit + from.size(), ++n)
        out.append(m_s, pos, hit - pos).append(to);
    if (n > 0) {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : m_s)
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    return n;
}

int CString::Insert(int nIndex, const char* psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_s.insert(static_cast<size_t>(nIndex), psz ? psz : "");
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // A count running past the end deletes just up to the end.
    if (nIndex >= 0 && nIndex < GetLength() && nCount > 0)
        m_s.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

int CString::Remove(char ch)
{
    const auto it = std::remove(m_s.begin(), m_s.end(), ch);
    // std::remove only moves the kept bytes forward, so the leftover tail must be counted before
    // it is erased.
    const int n = static_cast<int>(m_s.end() - it);
    m_s.erase(it, m_s.end());
    return n;
}

void CString::Format(const char* pszFormat, ...)
{
    std::string out;
    va_list args;
    va_start(args, pszFormat);
    AppendV(out, pszFormat, args);
    va_end(args);
    // Swapping only after formatting lets an argument point into this string's own text. On
    // failure the string becomes empty.
    m_s.swap(out);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    std::string out;
    AppendV(out, pszFormat, args);
    m_s.swap(out);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendV(m_s, pszFormat, args);
    va_end(args);
}
