#pragma once
// The framework's string: a value type holding UTF-8 text. Lengths and
// positions count bytes, as the framework's multi-byte string does.
#include <kivraconfig/Export.h>
#include <compare>
#include <cstddef>
#include <cstdarg>
#include <string>
#include <string_view>

/// The framework's string: a value type holding UTF-8 text. Lengths and
/// positions count bytes, as the framework's multi-byte string does.
class KIVRA_EXPORT CString {
public:
    CString() = default;
    CString(const char* psz) : m_s(psz ? psz : "") {}
    CString(const char* pch, int nLength) : m_s(pch ? std::string(pch, static_cast<size_t>(nLength < 0 ? 0 : nLength)) : std::string()) {}
    CString(char ch, int nRepeat = 1) : m_s(static_cast<size_t>(nRepeat < 0 ? 0 : nRepeat), ch) {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}

    /// The framework's implicit LPCTSTR conversion, so strings pass to C APIs as they stand.
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }

    /// Byte access; an index outside the string raises CInvalidArgException.
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator=(const char* psz) { m_s = psz ? psz : ""; return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_s += psz; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }

    /// Case-sensitive byte comparison: <0, 0, >0.
    int Compare(const char* psz) const;
    /// ASCII case-insensitive comparison.
    int CompareNoCase(const char* psz) const;

    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;

    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    int Replace(const char* pszOld, const char* pszNew);
    int Replace(char chOld, char chNew);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);
    int Remove(char ch);

    /// printf's formats in the "C" locale: a number is written with a point
    /// whatever locale the host program set.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0)));
    void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

private:
    std::string m_s;
};

/// Hashing so a CString can key an unordered container.
template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>{}(s.str()); }
};
