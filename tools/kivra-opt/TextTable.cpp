/*
 * Collects columns and rows, then lays them out as padded lines measured in terminal columns
 * instead of bytes. Columns must be added before rows, because each row is fitted to the column
 * count at the time it is added. Cells are escaped on entry, so the widths that Render measures
 * belong to the text it prints.
 */
#include "TextTable.h"

#include "TerminalText.h"

#include "platform/afx/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace {

// The ranges include both ends. U+D55C falls within AC00-D7A3 and takes two columns; "A" is in
// none of them and takes one.
bool IsWide(uint32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

} // namespace

int DisplayWidth(const std::string& sText)
{
    int nWidth = 0;
    for (size_t i = 0; i < sText.size();) {
        const Utf8::Char c = Utf8::Decode(sText, i);
        i += c.nSize;
        nWidth += IsWide(c.cp) ? 2 : 1;
    }
    return nWidth;
}

int PrintableWidth(std::string_view sText)
{
    int nWidth = 0;
    for (size_t i = 0; i < sText.size();) {
        const Utf8::Char c = Utf8::Decode(sText, i);
        // The same control ranges that EscapeControls replaces, line feed included. The result is
        // -1 because 0 is already the width of an empty text.
        if (!c.bValid || c.cp < 0x20 || (c.cp >= 0x7F && c.cp < 0xA0))
            return -1;
        i += c.nSize;
        nWidth += IsWide(c.cp) ? 2 : 1;
    }
    return nWidth;
}

void TextTable::AddColumn(std::string sTitle, Align align) { m_columns.push_back({std::move(sTitle), align}); }

void TextTable::AddRow(std::vector<std::string> cells)
{
    // A short row gains empty cells and a long one loses its extras, so Render can index every row
    // by column.
    cells.resize(m_columns.size());
    // Cells hold file data; escaped before their width is measured.
    for (std::string& sCell : cells)
        sCell = EscapeControls(sCell);
    m_rows.push_back(std::move(cells));
}

std::string TextTable::Render(const std::string& sIndent) const
{
    // Each cell is measured once, for its column's width and its padding.
    std::vector<std::vector<int>> cellWidths;
    cellWidths.reserve(m_rows.size() + 1);
    std::vector<std::string> titles;
    for (const auto& col : m_columns)
        titles.push_back(col.sTitle);
    const auto measure = [&cellWidths](const std::vector<std::string>& cells) {
        std::vector<int>& w = cellWidths.emplace_back();
        for (const std::string& sCell : cells)
            w.push_back(DisplayWidth(sCell));
    };
    // Titles are measured first, which puts their widths at index 0 and those of row r at r + 1,
    // as the emit calls below expect.
    measure(titles);
    for (const auto& row : m_rows)
        measure(row);
    std::vector<int> widths(m_columns.size());
    for (const auto& w : cellWidths)
        for (size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], w[c]);

    std::string out;
    auto emit = [&](const std::vector<std::string>& cells, const std::vector<int>& cellWidth) {
        std::string line = sIndent;
        for (size_t c = 0; c < cells.size(); ++c) {
            // The column width is the maximum over titles and rows, so the difference can't go
            // negative and wrap in the cast. In a column four wide, a cell of width 1 gets three
            // spaces.
            const std::string pad(static_cast<size_t>(widths[c] - cellWidth[c]), ' ');
            if (c > 0)
                line += "  ";
            line += m_columns[c].align == Right ? pad + cells[c] : cells[c] + pad;
        }
        // Drops the padding after the last filled cell; a row with nothing but empty cells loses
        // its indent too and becomes an empty line.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + '\n';
    };
    emit(titles, cellWidths[0]);
    for (size_t r = 0; r < m_rows.size(); ++r)
        emit(m_rows[r], cellWidths[r + 1]);
    return out;
}
