/*
 * Turns pen widths into the bytes of a compressed plot style table and back. Writing picks a table
 * of 27 widths, prints a text in which each pen names an entry of that table by index, compresses
 * the text and puts a header in front. Reading runs the other way: decompress, parse into a tree
 * of nodes, then look each style's index up in the file's own width table. Pens count from 0 in
 * the text's keys and from 1 in names and messages. Widths that cannot be kept exactly give
 * warnings; bytes that cannot be read throw.
 */
#include "CtbFile.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr char kMagic[] = "PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec";
// Leaves out the literal's terminating zero, which is not in the file.
constexpr size_t kMagicSize = sizeof kMagic - 1;
// Differs from kMagic in one letter and has the same length, so kMagicSize serves for both.
constexpr char kNamedMagic[] = "PIAFILEVERSION_2.0,STBVER1,compress\r\npmzlibcodec";
// The magic, then three 32-bit numbers: the compressed body's Adler-32, the
// text's length and the body's length.
constexpr size_t kHeaderSize = kMagicSize + 12;
// Plot style texts are a few tens of kilobytes; a file that claims more is not one.
constexpr size_t kMaxText = 16u << 20;

// The lineweights CAD programs offer; they pad a table with fewer distinct widths.
constexpr double kStandardWeights[kCtbLineweightCount] = {0.00, 0.05, 0.09, 0.10, 0.13, 0.15, 0.18, 0.20, 0.25,
                                                          0.30, 0.35, 0.40, 0.45, 0.50, 0.53, 0.60, 0.65, 0.70,
                                                          0.80, 0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};

// Shortest text that reads back to the same double, so an import of the
// export gives the very widths.
std::string Shortest(double d)
{
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars
    // ignores the locale, so the decimal sign stays a point.
    char buf[32];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

// Lowest byte first whatever the machine's own order: 0x01020304 is appended as 04 03 02 01.
void PutU32(std::string& out, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

// The widths the table holds, and for each pen the entry it plots with.
std::vector<double> ChooseTable(const std::array<double, kPenCount>& widths, std::vector<std::string>& warnings)
{
    // Keyed by the exact double: two widths that differ in the last bit count as two.
    std::map<double, int> uses;
    for (double d : widths)
        ++uses[d];
    std::vector<std::pair<double, int>> byUse(uses.begin(), uses.end());
    // The map gave ascending widths and the sort is stable, so among widths used equally often the
    // smaller ones get the last places.
    std::stable_sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<double> table;
    for (const auto& [d, n] : byUse)
        if (table.size() < kCtbLineweightCount)
            table.push_back(d);
    if (uses.size() > kCtbLineweightCount)
        warnings.push_back("warning: the pens have " + std::to_string(uses.size()) + " distinct widths; a .ctb holds " +
                           std::to_string(kCtbLineweightCount) + ", so the least used get the nearest one");
    // Only standard widths not yet present are added. With k widths chosen, at least 27 - k of the
    // 27 standard ones are still free, so the table comes out with exactly 27 entries.
    for (double d : kStandardWeights)
        if (table.size() < kCtbLineweightCount && std::find(table.begin(), table.end(), d) == table.end())
            table.push_back(d);
    // Must come last: the index written for a pen is a position in this sorted order.
    std::sort(table.begin(), table.end());
    return table;
}

// Returns an index, not a width, and needs a table that is not empty. A width the table holds has
// distance 0 and so finds itself; on a tie the strict comparison keeps the lower index, which in
// the sorted table is the thinner line.
size_t Nearest(const std::vector<double>& table, double d)
{
    size_t nBest = 0;
    for (size_t i = 1; i < table.size(); ++i)
        if (std::fabs(table[i] - d) < std::fabs(table[nBest] - d))
            nBest = i;
    return nBest;
}

// --- reading ------------------------------------------------------------------

// The text is lines of `name=value` and blocks `name{` ... `}`.
struct Node {
    std::string sValue;
    // Keys sort as text, "10" before "2", so a reader must go by the number in the key and not by
    // the order of the children.
    std::map<std::string, Node> children;
};

[[noreturn]] void Fail(const std::string& sName, const std::string& sWhat)
{
    throw std::runtime_error(sName + ": " + sWhat);
}

// Returns the plain text without its closing zero byte. The header's three numbers are stepped
// over; the end of the text comes from the compressed stream itself.
std::string Inflate(const std::string& bytes, const std::string& sName)
{
    // Tested first so that a named table gets its own message instead of the general one below.
    if (bytes.size() >= kMagicSize && bytes.compare(0, kMagicSize, kNamedMagic) == 0)
        Fail(sName, "a named plot style table (.stb), not a colour-dependent one (.ctb)");
    if (bytes.size() < kHeaderSize || bytes.compare(0, kMagicSize, kMagic) != 0)
        Fail(sName, "not a colour-dependent plot style table (.ctb)");
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        Fail(sName, "cannot start decompressing");
    // Set up only once inflateInit has succeeded; from here on inflateEnd runs on every way out,
    // including the throws in the loop.
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + kHeaderSize));
    // zlib counts input in 32 bits, so a larger size is capped instead of wrapping to a small one.
    z.avail_in = static_cast<uInt>(std::min<size_t>(bytes.size() - kHeaderSize, UINT32_MAX));
    std::string text;
    char chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        // When the input runs out before the stream's end, inflate can make no progress and
        // returns Z_BUF_ERROR, which is what stops the loop on a truncated file.
        if (rc != Z_OK && rc != Z_STREAM_END)
            Fail(sName, rc == Z_BUF_ERROR ? "the compressed text ends early" : "the compressed text is damaged");
        text.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so a small file that expands enormously is given up at most 16
        // KB past the limit.
        if (text.size() > kMaxText)
            Fail(sName, "the text is larger than a plot style table");
    }
    // WriteCtb ends the text with a zero byte. Left in, it would reach Parse as a last line that
    // is neither a value nor a block.
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

Node Parse(const std::string& text, const std::string& sName)
{
    Node root;
    // The stack of blocks now open, the innermost last; lines go into that one. The root stays at
    // the bottom, so a size of 1 means no block is open.
    std::vector<Node*> open{&root};
    size_t nLine = 0;
    for (size_t b = 0; b <= text.size();) {
        size_t e = text.find('\n', b);
        if (e == std::string::npos)
            e = text.size();
        std::string line = text.substr(b, e - b);
        b = e + 1;
        ++nLine;
        // Takes off the \r of files with \r\n line ends, without which "}" and "{" would not be
        // recognised.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const size_t nStart = line.find_first_not_of(" \t");
        if (nStart == std::string::npos)
            continue;
        line.erase(0, nStart);
        if (line == "}") {
            if (open.size() == 1)
                Fail(sName, "line " + std::to_string(nLine) + ": a block closes that was not opened");
            open.pop_back();
        } else if (line.back() == '{') {
            // Tables nest two deep; far deeper is not a plot style table.
            if (open.size() > 8)
                Fail(sName, "line " + std::to_string(nLine) + ": blocks nest too deep");
            // The key is the line without its brace: "aci_table{" opens "aci_table". Pointers to
            // std::map values stay valid as siblings are added. A name that comes twice reopens
            // the same node, so the contents merge.
            open.push_back(&open.back()->children[line.substr(0, line.size() - 1)]);
        } else {
            const size_t nEq = line.find('=');
            if (nEq == std::string::npos)
                Fail(sName, "line " + std::to_string(nLine) + ": neither name=value nor a block");
            std::string sValue = line.substr(nEq + 1);
            // Text values start with a quote that is never closed, as in name="Color_1, so only
            // the front one is removed.
            if (!sValue.empty() && sValue.front() == '"')
                sValue.erase(0, 1);
            open.back()->children[line.substr(0, nEq)].sValue = sValue;
        }
    }
    if (open.size() != 1)
        Fail(sName, "a block is not closed");
    return root;
}

// The number must fill the whole text: "12" is read, while "", " 12" and "12mm" give nothing.
template <class T>
std::optional<T> NumberOf(const std::string& s)
{
    T v{};
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

} // namespace

// The table is chosen first because each style stores an index into it. The header is put together
// last because it needs the compressed body's checksum and both lengths.
CtbExport WriteCtb(const std::array<double, kPenCount>& widths, const std::string& sDescription)
{
    CtbExport out;
    const std::vector<double> table = ChooseTable(widths, out.warnings);
    std::string text = "description=\"" + sDescription + "\naci_table_available=TRUE\nscale_factor=1.0\n"
                       "apply_factor=FALSE\ncustom_lineweight_display_units=0\naci_table{\n";
    for (int i = 0; i < kPenCount; ++i)
        text += " " + std::to_string(i) + "=\"Color_" + std::to_string(i + 1) + "\n";
    text += "}\nplot_style{\n";
    for (int i = 0; i < kPenCount; ++i) {
        const size_t nEntry = Nearest(table, widths[i]);
        // An exact comparison is right here: the widths kept in the table are unchanged copies of
        // the pens' own, so a difference means this width was dropped.
        if (table[nEntry] != widths[i])
            out.warnings.push_back("warning: pen " + std::to_string(i + 1) + " " + Shortest(widths[i]) +
                                   " mm is written as " + Shortest(table[nEntry]) + " mm");
        if (widths[i] == 0.0)
            out.warnings.push_back("warning: pen " + std::to_string(i + 1) +
                                   " 0 mm reads in CAD programs as \"use the object's lineweight\"");
        const std::string sName = "Color_" + std::to_string(i + 1);
        // The lineweight is the table index. If all pens have standard widths, the table is the
        // standard list and a 0.25 mm pen is written as lineweight=8.
        text += " " + std::to_string(i) + "{\n  name=\"" + sName + "\n  localized_name=\"" + sName +
                "\n  description=\"\n  color=-1\n  color_policy=1\n  physical_pen_number=0\n"
                "  virtual_pen_number=0\n  screen=100\n  linepattern_size=0.5\n  linetype=31\n"
                "  adaptive_linetype=TRUE\n  lineweight=" + std::to_string(nEntry) +
                "\n  fill_style=73\n  end_style=4\n  join_style=5\n }\n";
    }
    text += "}\ncustom_lineweight_table{\n";
    for (size_t i = 0; i < table.size(); ++i)
        text += " " + std::to_string(i) + "=" + Shortest(table[i]) + "\n";
    text += "}\n";
    // Added before compressing, so the zero byte is part of the body and of the text length in the
    // header.
    text.push_back('\0');

    // On the way in nBody is the room in the buffer, on the way out the size really used; the
    // resize below cuts the rest.
    uLongf nBody = compressBound(static_cast<uLong>(text.size()));
    std::string body(nBody, '\0');
    if (compress2(reinterpret_cast<Bytef*>(body.data()), &nBody, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot compress the plot style table");
    body.resize(nBody);
    out.bytes.assign(kMagic, kMagicSize);
    // Taken over the compressed bytes, so it has to follow the resize. 1 is the starting value of
    // an Adler-32.
    PutU32(out.bytes, static_cast<uint32_t>(adler32(1, reinterpret_cast<const Bytef*>(body.data()),
                                                    static_cast<uInt>(body.size()))));
    PutU32(out.bytes, static_cast<uint32_t>(text.size()));
    PutU32(out.bytes, static_cast<uint32_t>(body.size()));
    out.bytes += body;
    return out;
}

std::array<std::optional<double>, kPenCount> ReadCtb(const std::string& bytes, const std::string& sName)
{
    const Node root = Parse(Inflate(bytes, sName), sName);
    const auto itTable = root.children.find("custom_lineweight_table");
    const auto itStyles = root.children.find("plot_style");
    if (itTable == root.children.end() || itStyles == root.children.end())
        Fail(sName, "no plot_style or custom_lineweight_table block");
    // Keyed by the file's own index, so gaps and any order of entries are fine.
    std::map<int, double> table;
    for (const auto& [sKey, node] : itTable->second.children) {
        const auto n = NumberOf<int>(sKey);
        const auto d = NumberOf<double>(node.sValue);
        // from_chars also accepts "inf" and "nan", hence the check for a finite width.
        if (!n || !d || !std::isfinite(*d) || *d < 0.0)
            Fail(sName, "lineweight table entry \"" + sKey + "=" + node.sValue + "\" is not an index and a width");
        table[*n] = *d;
    }
    std::array<std::optional<double>, kPenCount> pens;
    for (const auto& [sKey, node] : itStyles->second.children) {
        const auto n = NumberOf<int>(sKey);
        if (!n || *n < 0 || *n >= kPenCount)
            Fail(sName, "plot style \"" + sKey + "\" is not a colour 1 to 255");
        const auto itWeight = node.children.find("lineweight");
        // A style without a lineweight leaves its pen empty, as does an index the table lacks.
        if (itWeight == node.children.end())
            continue;
        const auto nEntry = NumberOf<int>(itWeight->second.sValue);
        if (!nEntry)
            Fail(sName, "plot style " + sKey + " (colour " + std::to_string(*n + 1) + "): lineweight \"" +
                            itWeight->second.sValue + "\" is not a number");
        // An index past the table, or an entry of 0, is how CAD programs
        // write "use the object's lineweight".
        const auto it = table.find(*nEntry);
        if (it != table.end() && it->second != 0.0)
            pens[static_cast<size_t>(*n)] = it->second;
    }
    return pens;
}
