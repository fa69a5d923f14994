#pragma once
/// \file
/// The framework's string.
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
    CString() = default; ///< an empty string
    CString(const char* psz) : m_s(psz ? psz : "") {} ///< a copy of the text (null: empty)
    CString(const char* pch, int nLength) : m_s(pch ? std::string(pch, static_cast<size_t>(nLength < 0 ? 0 : nLength)) : std::string()) {} ///< the first nLength bytes of pch (negative or null: empty)
    CString(char ch, int nRepeat = 1) : m_s(static_cast<size_t>(nRepeat < 0 ? 0 : nRepeat), ch) {} ///< nRepeat times ch
    CString(std::string s) : m_s(std::move(s)) {} ///< takes over the bytes
    CString(std::string_view s) : m_s(s) {} ///< a copy of the bytes

    /// The framework's implicit LPCTSTR conversion, so strings pass to C APIs as they stand.
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); } ///< the text, NUL-terminated; valid until the string changes
    const std::string& str() const { return m_s; } ///< the bytes as a std::string
    std::string& str() { return m_s; } ///< the bytes as a std::string, to change in place

    int GetLength() const { return static_cast<int>(m_s.size()); } ///< the length in bytes
    bool IsEmpty() const { return m_s.empty(); } ///< whether the string has no bytes
    void Empty() { m_s.clear(); } ///< makes it empty

    /// Byte access; an index outside the string raises CInvalidArgException.
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch); ///< \copydoc GetAt
    char operator[](int nIndex) const { return GetAt(nIndex); } ///< \copydoc GetAt

    CString& operator=(const char* psz) { m_s = psz ? psz : ""; return *this; } ///< a copy of the text (null: empty)
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; } ///< appends
    CString& operator+=(const char* psz) { if (psz) m_s += psz; return *this; } ///< appends (null: nothing)
    CString& operator+=(char ch) { m_s += ch; return *this; } ///< appends one byte

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); } ///< the two joined
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); } ///< the two joined (null: nothing)
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); } ///< the two joined (null: nothing)
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); } ///< the string and one byte

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; } ///< byte for byte equal
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); } ///< byte for byte equal (null as empty)
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; } ///< byte order

    /// Case-sensitive byte comparison: <0, 0, >0.
    int Compare(const char* psz) const;
    /// ASCII case-insensitive comparison.
    int CompareNoCase(const char* psz) const;

    /// The first nCount bytes (clamped to the string).
    CString Left(int nCount) const;
    /// The last nCount bytes (clamped to the string).
    CString Right(int nCount) const;
    /// The bytes from nFirst on (clamped to the string).
    CString Mid(int nFirst) const;
    /// nCount bytes from nFirst on (clamped to the string).
    CString Mid(int nFirst, int nCount) const;

    /// The byte position of the first ch from nStart on, or -1.
    int Find(char ch, int nStart = 0) const;
    /// The byte position of the first pszSub from nStart on, or -1.
    int Find(const char* pszSub, int nStart = 0) const;
    /// The byte position of the last ch, or -1.
    int ReverseFind(char ch) const;

    /// ASCII letters to upper case (other bytes stay); returns the string.
    CString& MakeUpper();
    /// ASCII letters to lower case (other bytes stay); returns the string.
    CString& MakeLower();
    /// Removes white space at both ends; returns the string.
    CString& Trim();
    /// Removes white space at the start; returns the string.
    CString& TrimLeft();
    /// Removes white space at the end; returns the string.
    CString& TrimRight();
    /// Removes ch at both ends; returns the string.
    CString& Trim(char ch);
    /// Replaces every pszOld by pszNew; returns how many.
    int Replace(const char* pszOld, const char* pszNew);
    /// Replaces every chOld by chNew; returns how many.
    int Replace(char chOld, char chNew);
    /// Inserts psz at byte nIndex (clamped); returns the new length.
    int Insert(int nIndex, const char* psz);
    /// Deletes nCount bytes from nIndex (nothing when nIndex is outside); returns the new length.
    int Delete(int nIndex, int nCount = 1);
    /// Removes every ch; returns how many.
    int Remove(char ch);

    /// printf's formats in the "C" locale: a number is written with a point
    /// whatever locale the host program set.
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0))); ///< \copydoc Format
    void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3))); ///< \copydoc Format

private:
    std::string m_s;
};

/// \cond
// Hashing so a CString can key an unordered container.
template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>{}(s.str()); }
};
/// \endcond
