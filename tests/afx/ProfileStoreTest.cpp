/*
 * Runs a CProfileStore against real INI files in a temporary folder and checks both what the store
 * answers and which bytes are left on disk. The fixture aims one store at a path where no file
 * exists yet; the tests then create the file through the store, by hand, or as a symbolic link,
 * and some open the same path through a second store. A refused or failed call returns false and
 * leaves its cause in GetProblem and GetProblemText, which are read straight after that call.
 */
#include "platform/afx/ProfileStore.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProfileStoreTest : public TempConfigFolder {
protected:
    void SetUp() override
    {
        // The base goes first, because the path below is built from its Dir().
        TempConfigFolder::SetUp();
        m_path = Dir() / "NorvaleIT" / "Kivra.ini";
        m_store.SetPath(CString(m_path.string()));
    }
    fs::path m_path;
    // Constructed without a file; until SetUp gives it a path it is the same kind of store that
    // the last check of AFailedWriteLeavesTheOldFile expects to refuse a write.
    CProfileStore m_store;
};

} // namespace

TEST_F(ProfileStoreTest, ValuesComeBackExactlyAndAbsentOnesGiveTheDefault)
{
    EXPECT_EQ(m_store.GetString("Settings", "Editor", "none"), "none");
    // A null default counts as an empty string, so later checks can pass nullptr and still tell a
    // stored value from a missing one.
    EXPECT_EQ(m_store.GetString("Settings", "Editor", nullptr), "");
    EXPECT_FALSE(fs::exists(m_path)) << "reading creates nothing";

    // Values chosen to upset a simple INI reader: backslashes, outer spaces, quotes that must not
    // be stripped, an empty value, and one that itself holds =, ;, # and brackets. Only the first
    // = of a line may separate name from value.
    const struct {
        const char* pszSection;
        const char* pszEntry;
        const char* pszValue;
    } rows[] = {
        {"Afx Directory", "Font Directory", "C:\\작업 폴더\\폰트"},
        {"Settings", "MIDAS Civil Directory", "/opt/MIDAS Civil"},
        {"Settings", "UserName", "  spaces around  "},
        {"Settings", "UserCompany", "\"quoted\""},
        {"Settings", "Locale", ""},
        {"Program Option", "CrossCursorLen", "100.00000"},
        {"한글 구역", "값 이름", "= a ; # [x] value"},
    };
    for (const auto& row : rows)
        ASSERT_TRUE(m_store.WriteString(row.pszSection, row.pszEntry, row.pszValue)) << row.pszEntry;
    // Reading starts after the last write, so a write that damaged an earlier row would show here.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszEntry);
        CString sValue;
        ASSERT_TRUE(m_store.Lookup(row.pszSection, row.pszEntry, sValue));
        EXPECT_EQ(sValue, row.pszValue);
    }
    // Names are matched as the registry matches them.
    EXPECT_EQ(m_store.GetString("program option", "CROSSCURSORLEN", nullptr), "100.00000");
    EXPECT_TRUE(m_store.HasValue("Settings", "Locale")) << "an empty value is still a stored value";
}

TEST_F(ProfileStoreTest, AWriteKeepsWhatOthersWroteAndWhatAPersonTyped)
{
    WriteFile(m_path, "; kept by hand\n[Settings]\nUserName = Kim\n\n[Program Option]\nUseSHX=0\n; last note\n");
    // Two stores on one path stand in for two programs. Each writes once, and each must then see
    // the other's value, so neither may write back or answer from a copy taken before the other's
    // write.
    CProfileStore other(CString(m_path.string()));
    ASSERT_TRUE(other.WriteString("Program Option", "AutoSave", "1"));
    ASSERT_TRUE(m_store.WriteString("Program Option", "UseSHX", "1"));

    EXPECT_EQ(m_store.GetString("Settings", "UserName", nullptr), "Kim");
    EXPECT_EQ(m_store.GetString("Program Option", "AutoSave", nullptr), "1");
    EXPECT_EQ(other.GetString("Program Option", "UseSHX", nullptr), "1");
    const std::string text = ReadFile(m_path);
    EXPECT_NE(text.find("; kept by hand"), std::string::npos);
    // A comment after the last value has no entry to travel with; it stays, once.
    const size_t last = text.find("; last note");
    ASSERT_NE(last, std::string::npos);
    // Searching again from one byte past the first hit proves that rewriting the file twice did
    // not duplicate the trailing comment.
    EXPECT_EQ(text.find("; last note", last + 1), std::string::npos);

    // A null value deletes one entry; a null entry name, two lines below, deletes the whole
    // section. The other section has to survive both.
    ASSERT_TRUE(m_store.WriteString("Program Option", "AutoSave", nullptr));
    EXPECT_FALSE(m_store.HasValue("Program Option", "AutoSave"));
    ASSERT_TRUE(m_store.WriteString("Settings", nullptr, nullptr));
    EXPECT_FALSE(m_store.HasSection("Settings"));
    EXPECT_TRUE(m_store.HasSection("Program Option"));
}

TEST_F(ProfileStoreTest, RefusesWhatAnIniLineCannotHoldAndKeepsTheFile)
{
    ASSERT_TRUE(m_store.WriteString("Settings", "Editor", "vi"));
    const std::string before = ReadFile(m_path);
    // Each row would break the line format or come back changed: "a\nb" would spill into a second
    // line, "a=b" would be split at its first =, and ";x" would be read as a comment. An empty
    // name is refused too, unlike the null name that deletes a section.
    const struct {
        const char* name;
        const char* pszSection;
        const char* pszEntry;
        const char* pszValue;
    } rows[] = {
        {"line break in a value", "Settings", "Editor", "a\nb"},
        {"carriage return in a value", "Settings", "Editor", "a\rb"},
        {"invalid UTF-8 in a value", "Settings", "Editor", "\xff\xfe"},
        {"equals sign in a name", "Settings", "a=b", "x"},
        {"name starting a comment", "Settings", ";x", "x"},
        {"name with outer spaces", "Settings", " x", "x"},
        {"empty name", "Settings", "", "x"},
        {"bracket in a section", "Set]tings", "x", "x"},
        {"null section", nullptr, "x", "x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(m_store.WriteString(row.pszSection, row.pszEntry, row.pszValue));
        // Comparing whole files shows that a refusal happens before anything is written, not
        // merely that Editor kept its value.
        EXPECT_EQ(ReadFile(m_path), before);
    }
}

TEST_F(ProfileStoreTest, AnUnparseableFileIsKeptAsideNotOverwritten)
{
    const struct {
        const char* name;
        // A std::string rather than a char pointer, because the first row contains a NUL. Its
        // length is given as 27: 11 bytes for the section line, 12 up to the K, then the NUL, two
        // letters and the line feed.
        std::string data;
    } rows[] = {
        {"NUL byte", std::string("[Settings]\nUserName = K\0im\n", 27)},
        {"not UTF-8", "[Settings]\nUserName = \xb1\xe8\n"},
        {"line without equals sign", "[Settings]\nUserName\n"},
        {"unterminated section", "[Settings\nUserName = Kim\n"},
        {"value without a name", "[Settings]\n = Kim\n"},
        // The parser would merge these and keep one value of the two.
        {"sections differing in case", "[Settings]\nUserName = Kim\n[SETTINGS]\nUserName = Lee\n"},
        {"a section twice", "[Settings]\nUserName = Kim\n[Other]\nX = 1\n[Settings]\nLocale = en\n"},
        {"a name twice", "[Settings]\nUserName = Kim\nusername = Lee\n"},
        {"mixed line endings", "[Settings]\r\nUserName = Kim\nLocale = en\r\n"},
        {"carriage returns alone", "[Settings]\rUserName = Kim\rLocale = en\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the .broken file of the previous row as well; otherwise this row's file would be
        // set aside under a numbered name and the check below would compare the wrong one.
        fs::remove_all(m_path.parent_path());
        WriteFile(m_path, row.data);
        CProfileStore store(CString(m_path.string()));
        store.SetReportToStderr(false);
        // UserName can be seen in most rows, yet the default comes back: a file that cannot be
        // parsed gives no values at all, and GetProblem tells this apart from a value that is
        // simply absent.
        EXPECT_EQ(store.GetString("Settings", "UserName", "default"), "default");
        EXPECT_EQ(store.GetProblem(), CProfileStore::Problem::File);
        EXPECT_EQ(ReadFile(m_path), row.data) << "reading changes nothing";

        // The write succeeds by moving the bad file aside and starting a new one, so the new file
        // holds Locale but nothing rescued from the old text.
        ASSERT_TRUE(store.WriteString("Settings", "Locale", "ko_KR"));
        EXPECT_EQ(ReadFile(m_path.string() + ".broken"), row.data);
        EXPECT_EQ(store.GetString("Settings", "Locale", nullptr), "ko_KR");
        EXPECT_FALSE(store.HasValue("Settings", "UserName"));
    }
    // A second broken file does not replace the first one kept aside.
    WriteFile(m_path, "junk\n");
    // The last row's .broken file is still there, so this one has to take the next name,
    // .broken.2.
    ASSERT_TRUE(m_store.WriteString("Settings", "Locale", "en_US"));
    EXPECT_EQ(ReadFile(m_path.string() + ".broken.2"), "junk\n");
    EXPECT_FALSE(ReadFile(m_path.string() + ".broken").empty());
}

TEST_F(ProfileStoreTest, AHandEditedFileKeepsItsByteOrderMarkAndLineEndings)
{
    // The expected text is the entire file, so one changed line ending or a lost mark fails the
    // row. The new entry goes after the last one of its section, and in the first row the leading
    // comment is followed by two blank lines once rewritten.
    const struct {
        const char* name;
        std::string data;
        std::string expected;
    } rows[] = {
        {"BOM and CRLF", "\xEF\xBB\xBF; by hand\r\n[Settings]\r\nUserName = Kim\r\nEditor = vi\r\n",
         "\xEF\xBB\xBF; by hand\r\n\r\n\r\n[Settings]\r\nUserName = Kim\r\nEditor = vi\r\nLocale = ko_KR\r\n"},
        {"CRLF", "[Settings]\r\nUserName = Kim\r\n", "[Settings]\r\nUserName = Kim\r\nLocale = ko_KR\r\n"},
        {"BOM", "\xEF\xBB\xBF[Settings]\nUserName = Kim\n", "\xEF\xBB\xBF[Settings]\nUserName = Kim\nLocale = ko_KR\n"},
        {"neither", "[Settings]\nUserName = Kim\n", "[Settings]\nUserName = Kim\nLocale = ko_KR\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile(m_path, row.data);
        EXPECT_EQ(m_store.GetString("Settings", "UserName", nullptr), "Kim");
        ASSERT_TRUE(m_store.WriteString("Settings", "Locale", "ko_KR"));
        EXPECT_EQ(ReadFile(m_path), row.expected);
        EXPECT_EQ(m_store.GetString("Settings", "Locale", nullptr), "ko_KR");
    }
}

TEST_F(ProfileStoreTest, AFileReachedThroughALinkIsNeverMovedOrReplacedWhenItCannotBeKept)
{
    // A link that names something that is no profile at all.
    const fs::path real = Dir() / "etc" / "passwd";
    // Its first line has no = and is neither a section nor a comment, which is the reason and the
    // line number quoted in the message below.
    const std::string sPasswd = "root:x:0:0:root:/root:/bin/bash\nkim:x:1000:1000::/home/kim:/bin/sh\n";
    WriteFile(real, sPasswd);
    ::chmod(real.c_str(), 0644);
    fs::create_directories(m_path.parent_path());
    fs::create_symlink(real, m_path);
    m_store.SetReportToStderr(false);

    // An ordinary unparseable file is moved aside and replaced, but behind a link the write must
    // fail instead, since the target may belong to something else.
    EXPECT_FALSE(m_store.WriteString("Settings", "Locale", "ko_KR"));
    EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::File);
    EXPECT_EQ(m_store.GetProblemText(), CString("profile " + m_path.string() + " is a link to " + real.string() +
                                                ", which cannot be kept whole (a line is neither a section, a "
                                                "comment nor name = value (line 1)); it is left unchanged"));
    EXPECT_EQ(ReadFile(real), sPasswd);
    EXPECT_TRUE(fs::is_symlink(m_path));
    // Counts the entries of the target's folder; the result 1 is the target itself, so no .broken
    // or temporary file was left there.
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1)
        << "nothing moved aside, nothing written beside it";
}

TEST_F(ProfileStoreTest, EveryRefusalAndFailureSaysItsCause)
{
    m_store.SetReportToStderr(false);
    ASSERT_TRUE(m_store.WriteString("Settings", "Editor", "vi"));
    EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::None);
    EXPECT_TRUE(m_store.GetProblemText().IsEmpty());
    const struct {
        const char* pszValue;
        const char* pszWhy;
    } refused[] = {
        {"two\nlines", "the value holds a line feed, which an INI line cannot hold"},
        {"a\rb", "the value holds a carriage return, which an INI line cannot hold"},
        {"\xb1\xe8", "the value is not valid UTF-8 text"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.pszWhy);
        EXPECT_FALSE(m_store.WriteString("Settings", "Editor", row.pszValue));
        EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::Refused);
        EXPECT_EQ(m_store.GetProblemText(), row.pszWhy);
    }
    {
        // The section line alone takes 11 bytes, so no valid version of this file fits in 8 and
        // the write has to fail with the system's "File too large".
        const FileSizeLimit limit(8);
        EXPECT_FALSE(m_store.WriteString("Settings", "Editor", "emacs"));
    }
    EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::File);
    EXPECT_EQ(m_store.GetProblemText(), CString("profile " + m_path.string() + ": file error (File too large)"));

    // A folder in place of the file makes the read itself fail. A write has to read first, so it
    // reports the same cause and adds that the file is left unchanged.
    const fs::path folder = Dir() / "folder.ini";
    fs::create_directories(folder);
    CProfileStore store(CString(folder.string()));
    store.SetReportToStderr(false);
    EXPECT_FALSE(store.HasValue("Settings", "Editor"));
    EXPECT_EQ(store.GetProblemText(), CString("profile " + folder.string() + " cannot be read (Is a directory)"));
    EXPECT_FALSE(store.WriteString("Settings", "Editor", "vi"));
    EXPECT_EQ(store.GetProblemText(),
              CString("profile " + folder.string() + " cannot be read (Is a directory); it is left unchanged"));
}

TEST_F(ProfileStoreTest, AFailedWriteLeavesTheOldFile)
{
    ASSERT_TRUE(m_store.WriteString("Settings", "Editor", "vi"));
    const std::string before = ReadFile(m_path);
    {
        // The limit equals the old size and the new value is 12 bytes longer than "vi", so writing
        // fails only near the end. Overwriting the file in place would already have destroyed the
        // old text by then.
        const FileSizeLimit limit(before.size());
        EXPECT_FALSE(m_store.WriteString("Settings", "Editor", "emacs and more"));
    }
    EXPECT_EQ(ReadFile(m_path), before);
    EXPECT_EQ(m_store.GetString("Settings", "Editor", nullptr), "vi");

    // A profile whose folder cannot exist (a file stands in its place).
    WriteFile(Dir() / "plain-file", "x");
    CProfileStore blocked(CString((Dir() / "plain-file" / "p.ini").string()));
    EXPECT_FALSE(blocked.WriteString("Settings", "Editor", "vi"));
    EXPECT_FALSE(CProfileStore().WriteString("Settings", "Editor", "vi")) << "a store without a file";
}

TEST_F(ProfileStoreTest, AProfileLinkedFromElsewhereStaysALink)
{
    const fs::path real = Dir() / "dotfiles" / "kivra.ini";
    WriteFile(real, "[Settings]\nUserName = Kim\n");
    fs::create_directories(m_path.parent_path());
    // Replacing the path itself with a new file would turn the link into a plain file; the write
    // has to land in the target.
    fs::create_symlink(real, m_path);
    ASSERT_TRUE(m_store.WriteString("Settings", "Locale", "ko_KR"));
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_NE(ReadFile(real).find("Locale = ko_KR"), std::string::npos);
}

TEST_F(ProfileStoreTest, TheFileIsNamedAfterTheRegistryKeyAndProfileName)
{
    const std::string sDir = Dir().string();
    EXPECT_EQ(CProfileStore::PathFor("NorvaleIT", "Kivra"), CString(sDir + "/NorvaleIT/Kivra.ini"));
    // A backslash in the key separates folders, so one key can give several levels; a null key
    // gives none.
    EXPECT_EQ(CProfileStore::PathFor("NorvaleIT\\Road Design", "키브라"),
              CString(sDir + "/NorvaleIT/Road Design/키브라.ini"));
    EXPECT_EQ(CProfileStore::PathFor(nullptr, "Kivra"), CString(sDir + "/Kivra.ini"));
    // Names that would climb out of the config folder or add a level give an empty path, whether
    // they come as key or as profile name. The check after the loop does the same for a ".." in
    // the middle of a key.
    for (const char* pszBad : {"..", "a/b", "."}) {
        SCOPED_TRACE(pszBad);
        EXPECT_TRUE(CProfileStore::PathFor("NorvaleIT", pszBad).IsEmpty());
        EXPECT_TRUE(CProfileStore::PathFor(pszBad, "Kivra").IsEmpty());
    }
    EXPECT_TRUE(CProfileStore::PathFor("NorvaleIT\\..\\x", "Kivra").IsEmpty());

    // The XDG rules: a relative $XDG_CONFIG_HOME is ignored for ~/.config.
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    const char* pszHome = std::getenv("HOME");
    ASSERT_NE(pszHome, nullptr);
    // PathFor has already used the temporary folder in this process, so the variable must be
    // looked up again, not remembered.
    EXPECT_EQ(CProfileStore::ConfigFolder(), CString(std::string(pszHome) + "/.config"));
}
