#pragma once
// A profile's bytes as lines, read the way INI readers read a file people
// edit by hand, and edited so that every byte but the line of the value
// written stays as it was (comments, odd lines, order, a byte order mark,
// each line's own ending).
//
// - A line ends with CRLF, LF or a lone CR; each line keeps its own ending.
// - "[name]" opens a section (text after "]" is ignored); a section that
//   comes twice continues the first. A "[" line without "]" is kept as it
//   stands, and the lines after it belong to no section until the next one.
// - "name = value" inside a section is a value; blanks around both are
//   trimmed and one pair of double quotes around the value is stripped. The
//   first of a repeated name wins. Names match without regard to ASCII case.
// - Every other line (blank, ";" or "#" comments, a note without "=", a line
//   before the first section) is kept and read as nothing.
// - A value that is not UTF-8 text is read as code page 949, the code page
//   the Windows programs of the family write (bytes neither can take become
//   U+FFFD).
#include <string>
#include <string_view>
#include <vector>

class CIniText {
public:
    CIniText() = default;
    explicit CIniText(std::string bytes);

    // Why the bytes cannot be read as lines of text at all (a NUL byte: a
    // binary file, a file of zeros left by a crash, UTF-16), empty when they can.
    static std::string WhyNotText(std::string_view bytes);

    const std::string& Bytes() const { return m_text; }

    // The value's text in sValue; false, with sValue unchanged, when absent.
    bool Find(std::string_view sSection, std::string_view sName, std::string& sValue) const;
    bool HasSection(std::string_view sSection) const;
    bool HasAnySection() const;

    // Each edit says whether the bytes changed. Names and values are taken as
    // they are: the caller has checked that a line can hold them.
    // Set rewrites the value of the name's first line, or adds a line at the
    // end of the section (a new section at the end of the file).
    bool Set(std::string_view sSection, std::string_view sName, std::string_view sValue);
    // Removes every line of the name in the section.
    bool Remove(std::string_view sSection, std::string_view sName);
    // Removes each header of the section and its lines up to the last that is
    // neither blank nor a comment (comments before the next section stay).
    bool RemoveSection(std::string_view sSection);
    bool AddSection(std::string_view sSection);

private:
    enum class Kind { Other, Header, Value };
    struct Line {
        size_t nBegin = 0;     // first byte of the line
        size_t nEnd = 0;       // end of its text, before the line ending
        size_t nNext = 0;      // start of the next line
        Kind kind = Kind::Other;
        int nBlock = -1;       // index of the header line of its section, -1: none
        std::string sFolded;   // a header's or value's name, ASCII case folded
        size_t nValueBegin = 0; // a value: after "=" and the blanks that follow
        bool bContent = false; // neither blank nor a comment
    };

    void Parse();
    int FindValueLine(std::string_view sSection, std::string_view sName) const;
    // The line after which a value of the section is added, -1 when the section is absent.
    int LastContentOf(const std::string& sFolded) const;
    // The line ending most lines have ("\n" in a file without one).
    std::string CommonEnding() const;
    // Makes sure the line has an ending (the last line of a file may not).
    void EndLine(size_t nLine);
    void Replace(size_t nBegin, size_t nEnd, std::string_view s);
    void AppendSection(std::string_view sSection, std::string_view sFirstLine);

    std::string m_text;
    std::vector<Line> m_lines;
};
