#pragma once
// A plain text table whose columns line up by display width, so Korean
// (two columns a syllable) aligns with ASCII.
#include <string>
#include <string_view>
#include <vector>

// Terminal columns that a UTF-8 text takes.
int DisplayWidth(const std::string& sText);
// The same for a text that needs no escaping (UTF-8 without control
// characters, as EscapeControls leaves it); -1 for any other.
int PrintableWidth(std::string_view sText);

class TextTable {
public:
    enum Align { Left, Right };

    void AddColumn(std::string sTitle, Align align = Left);
    // Control characters in cells are escaped (TerminalText.h).
    void AddRow(std::vector<std::string> cells);
    // Every line ends with a newline; cells are separated by two spaces.
    std::string Render(const std::string& sIndent = "  ") const;

private:
    struct Column {
        std::string sTitle;
        Align align;
    };
    std::vector<Column> m_columns;
    std::vector<std::vector<std::string>> m_rows;
};
