// Writes the seed corpus of the DXF reader's fuzz target into the folder
// given: the library's own drawings (every program type's layers, texts,
// blocks with attributes) and small hand-made files of other releases and
// forms (R12, CRLF and padded codes, UTF-8 with escapes, older layer codes,
// a cut file, a binary DXF header, per-viewport layer overrides).
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/Kresta.h"
#include "store/KivraOptionStd.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Writes the bytes unchanged: binary mode keeps CR LF, NUL and 0x1A as they stand on every
// platform. The folder must exist already, since ofstream creates no directories, and a file of
// the same name is replaced.
void Save(const std::string& sFolder, const std::string& sName, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(sFolder + "/" + sName, std::ios::binary) << bytes;
}

// Returns one drawing as DXF text: the layers of a store of the given program type, a line and a
// text for up to six of them, a block with an insert, and a multi-line text, all serialised in
// memory.
std::string Drawing(NV_DRW_OPTION nType)
{
    CKivraOptionStd store(nType);
    CKresta dom;
    store.MakeAllLayer(&dom);
    // Both limits are needed, as a program type may have fewer than six layers. Each index gets
    // its own row: i = 3 puts the line from (0, 30) to (50, 30) and the text at (60, 30).
    for (int i = 0; i < store.m_lstLayer.GetSize() && i < 6; ++i) {
        store.SetEnvType(&dom, i, 0, -1);
        dom.AddLine({0.0, i * 10.0}, {50.0, i * 10.0});
        dom.AddText({60.0, i * 10.0}, "문자 text");
    }
    CKrestaBase* pBlock = dom.AddBlock("MARK");
    pBlock->AddCircle({0.0, 0.0}, 1.0);
    pBlock->AddAttDef({0.0, 0.0}, "NO", "번호", "1");
    // The tag NO repeats the one in the block's attribute definition, which is what ties the two
    // together in DXF. The value A1 differs from the definition's "1", so the two stay
    // distinguishable.
    dom.AddInsert("MARK", {10.0, -10.0})->AddAttribute("NO", "A1");
    // The line feed is a real one. A DXF value ends at its line's end, so the break can't be
    // written into the file as it is.
    dom.AddMText({0.0, -20.0}, 40.0, "첫 줄\n둘째 줄");
    std::ostringstream os;
    dom.WriteDxf(os);
    return os.str();
}

// Each pair of lines is a group code and its value. The bytes B0 A1 are one Korean character in
// the code page the header names. The seeds made in main depend on this text: they search it for
// AC1009 and for those two bytes, and cut it at a fixed length.
const char* const kR12 =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_949\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nSolid\n"
    " 72\n65\n 73\n0\n 40\n0.0\n  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n 70\n2\n  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n"
    "  6\nCONTINUOUS\n  0\nLAYER\n  2\nCS-DIML\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  0\nATTDEF\n"
    "  8\nCS-CENT\n  1\n\xB0\xA1\n  2\nT\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nCS-DIML\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n"
    "  0\nINSERT\n  8\nCS-DIML\n 66\n1\n  2\nB\n 10\n0.0\n 20\n0.0\n  0\nATTRIB\n  8\nCS-DIML\n  1\nx\n  2\nT\n"
    "  0\nSEQEND\n  8\nCS-DIML\n  0\nPOLYLINE\n  8\nCS-CONC\n 66\n1\n  0\nVERTEX\n  8\nCS-CONC\n 10\n1.0\n"
    "  0\nSEQEND\n  8\nCS-CONC\n  0\nTEXT\n  8\nCS-NOTE\n  1\n\\U+B3C4\\U+BA74\n 40\n2.5\n  0\nENDSEC\n  0\nEOF\n";

// An R2000 drawing whose older code CS-CONC (kept by an insert) two viewports
// override, for the empty OV-CONC, which overrides one of them itself, and the
// older code CS-DIML, which the new OV-DIML takes: the overrides go into
// OV-CONC's records and a new layer's own dictionary.
const char* const kOverrides =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n3\n"
    "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n 70\n0\n"
    " 62\n7\n  6\nCONTINUOUS\n370\n-3\n"
    "  0\nLAYER\n  5\n12\n102\n{ACAD_XDICTIONARY\n360\n30\n102\n}\n330\n2\n100\nAcDbSymbolTableRecord\n"
    "100\nAcDbLayerTableRecord\n  2\nCS-CONC\n 70\n0\n 62\n5\n  6\nCONTINUOUS\n370\n-3\n"
    "  0\nLAYER\n  5\n13\n102\n{ACAD_XDICTIONARY\n360\n33\n102\n}\n330\n2\n100\nAcDbSymbolTableRecord\n"
    "100\nAcDbLayerTableRecord\n  2\nOV-CONC\n 70\n0\n 62\n4\n  6\nCONTINUOUS\n370\n-3\n"
    "  0\nLAYER\n  5\n14\n102\n{ACAD_XDICTIONARY\n360\n35\n102\n}\n330\n2\n100\nAcDbSymbolTableRecord\n"
    "100\nAcDbLayerTableRecord\n  2\nCS-DIML\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n370\n-3\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n20\n330\n1F\n100\nAcDbEntity\n  8\nCS-CONC\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n"
    " 11\n1.0\n 21\n1.0\n"
    "  0\nINSERT\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\nCS-CONC\n  2\nB\n 10\n0.0\n 20\n0.0\n"
    "  0\nLINE\n  5\n22\n330\n1F\n100\nAcDbEntity\n  8\nCS-DIML\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n"
    " 11\n1.0\n 21\n1.0\n"
    "  0\nINSERT\n  5\n23\n330\n1F\n100\nAcDbEntity\n  8\nCS-DIML\n  2\nB\n 10\n0.0\n 20\n0.0\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n"
    "  0\nDICTIONARY\n  5\n30\n102\n{ACAD_REACTORS\n330\n12\n102\n}\n330\n12\n100\nAcDbDictionary\n"
    "280\n1\n281\n1\n  3\nADSK_XREC_LAYER_COLOR_OVR\n360\n31\n  3\nADSK_XREC_LAYER_LINEWT_OVR\n360\n32\n"
    "  0\nXRECORD\n  5\n31\n102\n{ACAD_REACTORS\n330\n30\n102\n}\n330\n30\n100\nAcDbXrecord\n280\n1\n"
    "102\n{ADSK_LYR_COLOR_OVERRIDE\n335\n40\n420\n-1023410170\n102\n}\n"
    "102\n{ADSK_LYR_COLOR_OVERRIDE\n335\n41\n420\n-1023410174\n102\n}\n"
    "  0\nXRECORD\n  5\n32\n102\n{ACAD_REACTORS\n330\n30\n102\n}\n330\n30\n100\nAcDbXrecord\n280\n1\n"
    "102\n{ADSK_LYR_LINEWT_OVERRIDE\n335\n40\n 91\n50\n102\n}\n"
    "  0\nXRECORD\n  5\n34\n102\n{ACAD_REACTORS\n330\n33\n102\n}\n330\n33\n100\nAcDbXrecord\n280\n1\n"
    "102\n{ADSK_LYR_COLOR_OVERRIDE\n335\n41\n420\n-1023410174\n102\n}\n"
    "  0\nDICTIONARY\n  5\n35\n102\n{ACAD_REACTORS\n330\n14\n102\n}\n330\n14\n100\nAcDbDictionary\n"
    "280\n1\n281\n1\n  3\nADSK_XREC_LAYER_LINEWT_OVR\n360\n36\n"
    "  0\nXRECORD\n  5\n36\n102\n{ACAD_REACTORS\n330\n35\n102\n}\n330\n35\n100\nAcDbXrecord\n280\n1\n"
    "102\n{ADSK_LYR_LINEWT_OVERRIDE\n335\n41\n 91\n30\n102\n}\n"
    "  0\nDICTIONARY\n  5\n33\n102\n{ACAD_REACTORS\n330\n13\n102\n}\n330\n13\n100\nAcDbDictionary\n"
    "280\n1\n281\n1\n  3\nADSK_XREC_LAYER_COLOR_OVR\n360\n34\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Puts a CR before every LF, so "0\nEOF\n" becomes "0\r\nEOF\r\n". The input must have bare LF
// endings, because an existing CR LF would come out as CR CR LF.
std::string Crlf(std::string s)
{
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-dxf-seeds FOLDER\n");
        return 2;
    }
    const std::string sFolder = argv[1];
    const NV_DRW_OPTION types[] = {NV_DRW_KIVRA,   NV_DRW_ZELPO,     NV_DRW_JAPAN,
                                   NV_DRW_TARNOVA, NV_DRW_QUILLMORE, NV_DRW_OSKAVEL};
    for (NV_DRW_OPTION t : types)
        Save(sFolder, "writer-" + std::to_string(static_cast<int>(t)) + ".dxf", Drawing(t));
    Save(sFolder, "r12-older-codes.dxf", kR12);
    Save(sFolder, "r12-crlf.dxf", Crlf(kR12));
    std::string utf8 = kR12;
    // The header still names ANSI_949, but DXF of this release is UTF-8, so the version has to
    // decide the decoding. If the searched text were gone from kR12, find would return npos and
    // replace would throw.
    utf8.replace(utf8.find("AC1009"), 6, "AC1032");
    // Three spellings of characters: plain UTF-8, a surrogate pair in two escapes (D83D DE00 is
    // U+1F600), and a multibyte escape whose 3 selects code page 949 and whose B0A1 is the
    // character replaced here.
    utf8.replace(utf8.find("\xB0\xA1"), 2, "가 \\U+D83D\\U+DE00 \\M+3B0A1");
    Save(sFolder, "r2018-utf8.dxf", utf8);
    // 400 bytes end inside the BLOCK record, right after the value 2 of its group 70 and before
    // that line's end, so ENDBLK, ENDSEC and EOF are all absent.
    Save(sFolder, "cut.dxf", std::string(kR12).substr(0, 400));
    // The length is explicit because the text holds NULs, at which a plain conversion would stop
    // after 21 bytes. 31 is the 22-byte binary signature, two zero bytes for group code 0, and the
    // seven letters of SECTION without a terminator.
    Save(sFolder, "binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\x0\x0SECTION", 31));
    // The added line stands where a group code would, after the EOF record.
    Save(sFolder, "tail.dxf", std::string(kR12) + "after the end marker\n");
    Save(sFolder, "r2000-viewport-overrides.dxf", kOverrides);
    return 0;
}
