// Writes the fuzzers' seed corpora, one folder a target, into the folder
// given: option files (the new store of every program type, hand-built files
// of older versions), their JSON form, profiles as people and programs write
// them, and rich text documents. The about page's markup is taken from its
// source by scripts/fuzz.
#include "../../tests/store/OptionFileBytes.h"

#include "kivra-opt/StoreJson.h"

#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Creates the target's folder when needed, so seeds can be put in any order, and replaces a file
// of the same name.
void Put(const std::string& sFolder, const std::string& sName, std::string_view bytes)
{
    std::filesystem::create_directories(sFolder);
    std::ofstream out(sFolder + "/" + sName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Passes the same bytes on as a view; the vector need only live through the call.
void Put(const std::string& sFolder, const std::string& sName, const std::vector<uint8_t>& bytes)
{
    Put(sFolder, sName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Fills two corpora at once: each new store is written as an option file and as JSON, so both
// targets start from the same contents.
void OptionFiles(const std::string& sOut)
{
    const std::string sOpt = sOut + "/OptionFileFuzz";
    const std::string sJson = sOut + "/StoreJsonFuzz";
    for (int nType = 0; nType <= 5; ++nType) {
        CKivraOptionStd store(static_cast<NV_DRW_OPTION>(nType));
        Put(sOpt, "new-type" + std::to_string(nType) + ".opt", SaveOptionBytes(store));
        std::string sText;
        // The number style belongs to the process, not to the store, so it is passed separately.
        // The writer hands over the text in pieces, joined here.
        WriteStoreJson(store, NumberStyle::Current(), [&sText](std::string_view piece) { sText += piece; });
        Put(sJson, "new-type" + std::to_string(nType) + ".json", sText);
    }
    // One content serves all thirteen versions. The second name, at 300 characters, is longer than
    // a single length byte can count.
    optfile::Content c;
    c.names = {"한글", std::string(300, 'S')};
    for (const int nVersion : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        Put(sOpt, "v" + std::to_string(nVersion) + ".opt", optfile::Build(nVersion, c));
    // Set after the loop, so that only the file below carries these 53 records.
    c.layers = optfile::Records(53, 0);
    Put(sOpt, "v7-53-records-version0.opt", optfile::Build(7, c));
    // Well-formed JSON with just two members and an empty layer list.
    Put(sJson, "not-a-store.json", std::string_view("{\"m_nDrwOption\": 2, \"m_lstLayer\": []}"));
}

void Profiles(const std::string& sOut)
{
    const std::string s = sOut + "/ProfileFuzz";
    // Holds what a rewrite could lose: comments at both ends, a blank line, backslashes, Korean
    // text and a quoted value with outer spaces.
    Put(s, "settings.ini", std::string_view("; kept by hand\n[Afx Directory]\nFont Directory = C:\\작업\\FONTS\n"
                                            "Work Directory = \"  spaced  \"\n\n[Program Option]\nUseSHX = 1\n"
                                            "CrossCursorLen = 100.00000\n; last note\n"));
    // ProfileFuzz checks the byte order mark and the line endings only when the input has them, as
    // this one does.
    Put(s, "crlf-bom.ini", std::string_view("\xEF\xBB\xBF[Settings]\r\nUserName = Kim\r\nSaveID = 1\r\n"));
    // Section and name repeat in another case with another value, Kim then Lee, though names match
    // without regard to ASCII case.
    Put(s, "duplicates.ini", std::string_view("[Settings]\nUserName = Kim\n[SETTINGS]\nusername = Lee\n"));
    // An unclosed section, a line without an equals sign and an empty name. NamesIn finds no name
    // here, so ProfileFuzz writes its own FuzzValue.
    Put(s, "broken.ini", std::string_view("[Settings\nno equals sign\n = value\n"));
    // NamesIn pairs Loose with an empty section name and x with A; x has an empty value, and
    // section B has no lines.
    Put(s, "before-any-section.ini", std::string_view("Loose = 1\n[A]\nx=\n#c\n[B]\n"));
}

void RichTexts(const std::string& sOut)
{
    const std::string s = sOut + "/RichTextFuzz";
    Put(s, "plain.rtf", std::string_view("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par World}"));
    Put(s, "korean.rtf", std::string_view("{\\rtf1\\ansi\\ansicpg949{\\fonttbl{\\f0\\fcharset129 \\'b1\\'bc\\'b8\\'b2;}}"
                                          "\\f0 \\'c7\\'d1\\'b1\\'db \\u54620?\\u44544?\\line x}"));
    // The generator, colour table and picture groups hold data rather than text; the escaped
    // braces and backslash are text.
    Put(s, "destinations.rtf", std::string_view("{\\rtf1{\\*\\generator w;}{\\colortbl;\\red255\\green0\\blue0;}"
                                                "{\\pict\\pngblip 89504e47}\\b bold\\b0\\tab\\{braces\\}\\\\}"));
    // Has no rich text header, so it takes the plain text way in.
    Put(s, "text.txt", std::string_view("not rich text\nsecond line 한글\n"));
}

void Markup(const std::string& sOut)
{
    const std::string s = sOut + "/MarkupFuzz";
    // Mixes a proportional and a fixed column, and gives text both as an attribute and as inline
    // content with a line break and a run.
    Put(s, "grid.xaml", std::string_view(
        "<Page><Grid Margin=\"4,2\"><Grid.ColumnDefinitions><ColumnDefinition Width=\"2*\"/>"
        "<ColumnDefinition Width=\"40\"/></Grid.ColumnDefinitions><Border BorderThickness=\"1\" "
        "BorderBrush=\"#FF336699\" Grid.Column=\"1\"><TextBlock Text=\"A\" FontSize=\"14\" FontWeight=\"Bold\"/>"
        "</Border><StackPanel><TextBlock>one<LineBreak/>two <Run Text=\"three\"/></TextBlock></StackPanel>"
        "</Grid></Page>"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string sOut = argv[1];
    OptionFiles(sOut);
    Profiles(sOut);
    RichTexts(sOut);
    Markup(sOut);
    return 0;
}
