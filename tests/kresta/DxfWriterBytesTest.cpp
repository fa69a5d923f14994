// The DXF writer's bytes for a fixed set of drawings, held as their sizes
// and 64-bit FNV-1a hashes: any change of the output, however small, fails
// here (the files are left in dxf-bytes/ of the build folder to compare).
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawMText.h"
#include "platform/kresta/Kresta.h"
#include "store/KivraOptionStd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Exclusive-or comes before the multiplication, and the bytes are read as unsigned: a signed char
// from 0x80 up would be sign-extended and change the upper bits of the hash. The expected hashes
// hold only for this start value and multiplier, so changing either means new values for all
// cases.
uint64_t Fnv1a(const std::string& s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// A store applied to a drawing with one object of every kind per shown row.
void Applied(CKresta& dom, NV_DRW_OPTION nType)
{
    CKivraOptionStd store(nType);
    // The font arrays may be shorter than the style names; a style without an entry gets an empty
    // file name.
    for (int i = 0; i < store.m_arrStyleName.GetSize(); ++i)
        dom.AddFontStyle(store.m_arrStyleName.GetAt(i), i < store.m_arrFontShx.GetSize() ? store.m_arrFontShx.GetAt(i) : "",
                         i < store.m_arrFontBig.GetSize() ? store.m_arrFontBig.GetAt(i) : "", 0, 0.0);
    dom.SetLTScale(store.m_dLTScale);
    store.MakeAllLayer(&dom);
    for (int i = 0; i < store.m_lstLayer.GetSize(); ++i) {
        // The row's settings must be in force before its objects are added. The divisors 3, 4 and
        // 5 vary the mix from row to row, and row 0 gets every kind.
        store.SetEnvType(&dom, i, i % 3 == 0 ? 8 : 0, -1);
        const double y = -10.0 * i;
        dom.AddLine({0, y}, {50, y});
        dom.AddText({60, y}, "문자 " + std::to_string(i));
        if (i % 4 == 0)
            dom.AddArc({120, y}, 3.0, 0.0, 90.0 + i);
        if (i % 5 == 0)
            dom.AddDimension({0, y - 5}, {40, y - 5});
    }
    CKrestaBase* pBlock = dom.AddBlock("REBAR_MARK");
    pBlock->AddCircle({0.0, 1.0}, 1.0);
    pBlock->AddAttDef({0.0, 1.0}, "NO", "Rebar number", "1");
    // Called after the block has its circle and attribute definition, and before the first insert
    // of it.
    store.ChangeRebarMark(pBlock, 1);
    dom.AddInsert("REBAR_MARK", {10, 20}, 2.0, 30.0)->AddAttribute("NO", "A1");
    // An insert of a block that was never defined has to give stable output too.
    dom.AddInsert("NO_SUCH_BLOCK", {0, 0});
}

// The names and values the writer maps: clashes, invalid names, unknown
// line types, multi-line text in pieces, text outside code page 949.
void Awkward(CKresta& dom)
{
    dom.AddNewLayer("", "CONTINUOUS", -1, 0);
    dom.AddNewLayer("NONAME", "dashed", 0, 8);
    dom.AddNewLayer("Text", "HIDDEN", 300, 99);
    dom.AddNewLayer("TEXT", "NOSUCH", 2, 23);
    dom.AddNewLayer("a/b:c", "", 5, 1);
    dom.AddNewLayer("слой", "CENTER", 3, 4);
    dom.AddNewLayer("СЛОЙ", "CENTER", 3, 4);
    // Too long and with an outer space at once: 301 characters before trimming and cutting.
    dom.AddNewLayer(std::string(300, 'L') + " ", "CONTINUOUS", 1, 0);
    dom.AddFontStyle("한글", "whgtxt.shx", "whgdtxt.shx", 0, 2.5);
    dom.SetLayer("слой");
    dom.SetFontStyle("한글");
    dom.SetTextHeight(3.5);
    dom.SetTextWidthFactor(0.8);
    dom.SetTextAngle(15.0);
    // Nine texts, one for each alignment from 0 to 8, set 10 units apart. Each mixes a backslash,
    // Korean, a Thai letter and a character beyond 16 bits.
    for (long nAlign = 0; nAlign < 9; ++nAlign) {
        dom.SetTextAlignHorz(nAlign);
        dom.AddText({nAlign * 10.0, 0}, "a\\b 치수 \xE0\xB8\x81 \xF0\x9F\x98\x80");
    }
    std::string sLong;
    // Once written, each repeat takes 15 bytes: 2 for the Korean character, 7 for the Thai escape,
    // 4 for the braces and 2 for the backslash. The 90 repeats make 1350, so the text needs
    // several pieces.
    for (int i = 0; i < 90; ++i)
        sLong += "줄\xE0\xB8\x81{}\\";
    dom.AddMText({0, -30}, 80, sLong + "\n끝");
    dom.SetCurLType("A-DIVID01X");
    dom.AddCircle({5, 5}, 2);
    dom.AddAttDef({0, 0}, "TAG NAME", "묻기", "기본");
}

} // namespace

TEST(DxfWriterBytesTest, TheWriterWritesTheSameBytesAsBefore)
{
    const struct {
        const char* pszName;
        std::function<void(CKresta&)> build;
        size_t nSize;
        uint64_t nHash;
    } cases[] = {
        {"empty", [](CKresta&) {}, 8614, 0x7E6785EE6071198Dull},
        {"kivra", [](CKresta& d) { Applied(d, NV_DRW_KIVRA); }, 30592, 0x8803519958627BC6ull},
        {"zelpo", [](CKresta& d) { Applied(d, NV_DRW_ZELPO); }, 39591, 0x1E50EFD5F68581AFull},
        {"japan", [](CKresta& d) { Applied(d, NV_DRW_JAPAN); }, 34567, 0xC00AB8FCEDE59F71ull},
        {"tarnova", [](CKresta& d) { Applied(d, NV_DRW_TARNOVA); }, 24313, 0x6AC644920186A223ull},
        {"quillmore", [](CKresta& d) { Applied(d, NV_DRW_QUILLMORE); }, 12755, 0x7418338FFDCA8EC4ull},
        {"oskavel", [](CKresta& d) { Applied(d, NV_DRW_OSKAVEL); }, 50307, 0x6ADE2E0F837B22B2ull},
        {"awkward", Awkward, 13544, 0xAF0D0150501A788Full},
    };
    const std::filesystem::path dir = std::filesystem::current_path() / "dxf-bytes";
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        // A new drawing for each case, so no name, handle or setting carries over and the order of
        // the cases does not matter.
        CKresta dom;
        c.build(dom);
        std::ostringstream os;
        dom.WriteDxf(os);
        const std::string bytes = os.str();
        // Written before the checks, so that a failing case leaves its file, and in binary mode,
        // so that the file has exactly the bytes that were hashed.
        std::ofstream(dir / (std::string(c.pszName) + ".dxf"), std::ios::binary) << bytes;
        // These checks do not stop the loop, so one run shows every case that changed.
        EXPECT_EQ(bytes.size(), c.nSize) << c.pszName;
        EXPECT_EQ(Fnv1a(bytes), c.nHash) << c.pszName;
    }
}
