/*
 * Checks an INI file used as a registry-like profile, both through the store's calls and through
 * the exact bytes left on disk. The fixture points a store at a path below its folder; a test
 * typically seeds that file, reads or writes through the store, then compares the content and the
 * reported problem. Three outcomes are kept apart: success, a request refused because an INI line
 * can't hold it, and a file that can't be used. The last tests follow the problem texts to the
 * process-wide handler, which has to be put back after use.
 */
#include "platform/afx/ProblemHandler.h"
#include "platform/afx/ProfileStore.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a store whose file and parent folder don't exist yet, so a test that starts with
// a write also covers creating them.
class ProfileStoreTest : public TempConfigFolder {
protected:
    void SetUp() override
    {
        // The base class has to run first, because Dir() below comes from it.
        TempConfigFolder::SetUp();
        m_path = Dir() / "NorvaleIT" / "Kivra.ini";
        m_store.SetPath(CString(m_path.string()));
    }
    fs::path m_path;
    CProfileStore m_store;
};

} // namespace

TEST_F(ProfileStoreTest, ValuesComeBackExactlyAndAbsentOnesGiveTheDefault)
{
    EXPECT_EQ(m_store.GetString("Settings", "Editor", "none"), "none");
    // A null default reads as an empty string, so GetString alone can't tell an absent value from
    // an empty one; HasValue and Lookup can.
    EXPECT_EQ(m_store.GetString("Settings", "Editor", nullptr), "");
    EXPECT_FALSE(fs::exists(m_path)) << "reading creates nothing";

    // These values are easily damaged by an INI round trip: outer spaces, surrounding quotes,
    // backslashes, an empty text, and characters that otherwise start a comment, a section or a
    // value.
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
    // All rows are written before the first is read back, so a write that spoiled an earlier value
    // would show.
    for (const auto& row : rows)
        ASSERT_TRUE(m_store.WriteString(row.pszSection, row.pszEntry, row.pszValue)) << row.pszEntry;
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
    // A second store object on the same file stands for another program. Each store must see what
    // the other wrote, so neither may answer from an outdated copy or write one back.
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
    // Searching again from one character past the first match proves that the write did not add a
    // second copy of the comment.
    EXPECT_EQ(text.find("; last note", last + 1), std::string::npos);

    // Null has a meaning at two levels: a null value removes one entry, and a null entry name
    // removes the whole section.
    ASSERT_TRUE(m_store.WriteString("Program Option", "AutoSave", nullptr));
    EXPECT_FALSE(m_store.HasValue("Program Option", "AutoSave"));
    ASSERT_TRUE(m_store.WriteString("Settings", nullptr, nullptr));
    EXPECT_FALSE(m_store.HasSection("Settings"));
    EXPECT_TRUE(m_store.HasSection("Program Option"));
}

TEST_F(ProfileStoreTest, RefusesWhatAnIniLineCannotHoldAndKeepsTheFile)
{
    ASSERT_TRUE(m_store.WriteString("Settings", "Editor", "vi"));
    // The file already holds a valid Editor value, so a refused write that removed or cut it would
    // change these bytes.
    const std::string before = ReadFile(m_path);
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
    // Every refusal must leave the file byte for byte as it was, whichever of the three arguments
    // caused it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(m_store.WriteString(row.pszSection, row.pszEntry, row.pszValue));
        EXPECT_EQ(ReadFile(m_path), before);
    }
}

// Each row reads one name and then writes one, comparing the whole file afterwards. The expected
// texts show that a write keeps the spacing before the value, the line endings and the byte order
// mark. For example, "UserName   =\t" stays as typed while the quoted value and its trailing
// spaces give way to "new".
TEST_F(ProfileStoreTest, AHandEditedFileReadsAsIniReadersReadItAndAWriteChangesOneLine)
{
    const struct {
        const char* name;
        std::string data;
        // Null in pszExpected means that the lookup must fail, as for a name that stands only
        // under an unclosed section header.
        const char* pszRead;     // the value of the name read
        const char* pszExpected; // what it reads as
        const char* pszWritten;  // the name written with "new"
        // A new entry goes after the last value of its section and before comments that lead to
        // the next one. If the last line has no ending, it gets one first: "Locale = en" at the
        // end of a CRLF file becomes "Locale = en\r\n", followed by "LoginID = new\r\n".
        std::string after;       // the file after the write
    } rows[] = {
        {"a note line without an equals sign", "[Settings]\nUserName = Kim\nthis line is a note\nLocale = en\n",
         "Locale", "en", "Locale", "[Settings]\nUserName = Kim\nthis line is a note\nLocale = new\n"},
        {"a name twice: the first wins", "[Settings]\nUserName = Kim\nusername = Lee\n", "USERNAME", "Kim",
         "UserName", "[Settings]\nUserName = new\nusername = Lee\n"},
        {"a section twice: the second continues the first",
         "[Settings]\nUserName = Kim\n[Other]\nX = 1\n[SETTINGS]\nLocale = en\n; about the next\n\n[Last]\n",
         "Locale", "en", "LoginID",
         "[Settings]\nUserName = Kim\n[Other]\nX = 1\n[SETTINGS]\nLocale = en\nLoginID = new\n; about the next\n\n"
         "[Last]\n"},
        {"code page 949 bytes in a comment and a value", "; \xb1 by hand\n[Settings]\nUserName = \xb1\xe8\nLocale=en\n",
         "UserName", "김", "Locale", "; \xb1 by hand\n[Settings]\nUserName = \xb1\xe8\nLocale=new\n"},
        {"CRLF with one LF line after an echo >>", "[Settings]\r\nUserName = Kim\r\nLocale = en\r\nEditor=vi\n",
         "Editor", "vi", "LoginID", "[Settings]\r\nUserName = Kim\r\nLocale = en\r\nEditor=vi\nLoginID = new\r\n"},
        {"carriage returns alone", "[Settings]\rUserName = Kim\rLocale = en\r", "UserName", "Kim", "Locale",
         "[Settings]\rUserName = Kim\rLocale = new\r"},
        {"a section not closed: its lines belong to none", "[Settings]\nLocale = en\n[Other\nUserName = Lee\n",
         "UserName", nullptr, "UserName", "[Settings]\nLocale = en\nUserName = new\n[Other\nUserName = Lee\n"},
        {"a value without a name, lines before any section", "UserName = Lee\n[Settings]\n = Kim\n", "UserName",
         nullptr, "UserName", "UserName = Lee\n[Settings]\n = Kim\nUserName = new\n"},
        {"the last line without an ending", "\xEF\xBB\xBF[Settings]\r\nLocale = en", "Locale", "en", "LoginID",
         "\xEF\xBB\xBF[Settings]\r\nLocale = en\r\nLoginID = new\r\n"},
        {"a quoted value and spaces kept as typed", "[Settings]\nUserName   =\t\" Kim \"   \n", "UserName", " Kim ",
         "UserName", "[Settings]\nUserName   =\tnew\n"},
        {"a new section", "[Settings]\nLocale = en", "Locale", "en", "Program Option|UseSHX",
         "[Settings]\nLocale = en\n\n[Program Option]\nUseSHX = new\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile(m_path, row.data);
        // The marker text shows that a failed Lookup leaves the caller's string untouched.
        CString sValue("<absent>");
        EXPECT_EQ(m_store.Lookup("Settings", row.pszRead, sValue), row.pszExpected != nullptr);
        EXPECT_EQ(sValue, row.pszExpected != nullptr ? row.pszExpected : "<absent>");
        // Odd lines are no problem to report: the reader passes over them and the writer carries
        // them along.
        EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::None);

        const std::string sTarget = row.pszWritten;
        // A bar splits the target into section and name: "Program Option|UseSHX" gives "Program
        // Option" and "UseSHX". Without a bar the section is "Settings".
        const size_t bar = sTarget.find('|');
        const std::string sSection = bar == std::string::npos ? "Settings" : sTarget.substr(0, bar);
        const std::string sName = bar == std::string::npos ? sTarget : sTarget.substr(bar + 1);
        ASSERT_TRUE(m_store.WriteString(sSection.c_str(), sName.c_str(), "new"));
        EXPECT_EQ(ReadFile(m_path), row.after);
        EXPECT_EQ(m_store.GetString(sSection.c_str(), sName.c_str(), nullptr), "new");
        // Setting the file aside is meant for content that is no text, so none of these
        // hand-edited files may trigger it.
        EXPECT_FALSE(fs::exists(m_path.string() + ".broken"));
    }
}

TEST_F(ProfileStoreTest, RemovingKeepsEveryOtherLine)
{
    // The name A stands on three lines here, once in lower case and once in a second [settings]
    // block. Removing only the first would let "a = 2" become the value.
    WriteFile(m_path, "; top\r\n[Settings]\r\nA = 1\r\nnote\r\na = 2\r\nB = 3\r\n; for Other\r\n[Other]\r\nX = 1\r\n"
                      "[settings]\r\nA = 4\r\nC = 5\r\n");
    ASSERT_TRUE(m_store.WriteString("Settings", "A", nullptr));
    EXPECT_EQ(ReadFile(m_path), "; top\r\n[Settings]\r\nnote\r\nB = 3\r\n; for Other\r\n[Other]\r\nX = 1\r\n"
                                "[settings]\r\nC = 5\r\n")
        << "every line of the name goes, so no later one shows through";
    EXPECT_FALSE(m_store.HasValue("Settings", "A"));
    ASSERT_TRUE(m_store.WriteString("Settings", nullptr, nullptr));
    // Both blocks of the section go, with the note line inside the first. The comment "; for
    // Other" stays because it stands directly above the next header and is taken to belong to it.
    EXPECT_EQ(ReadFile(m_path), "; top\r\n; for Other\r\n[Other]\r\nX = 1\r\n");
    EXPECT_TRUE(m_store.WriteString("Settings", "A", nullptr)) << "nothing to remove is no failure";
    EXPECT_EQ(ReadFile(m_path), "; top\r\n; for Other\r\n[Other]\r\nX = 1\r\n");
    ASSERT_TRUE(m_store.CreateSection("Empty"));
    // The new header follows a blank line and uses CRLF like the rest of the file.
    EXPECT_EQ(ReadFile(m_path), "; top\r\n; for Other\r\n[Other]\r\nX = 1\r\n\r\n[Empty]\r\n");
    EXPECT_TRUE(m_store.HasSection("EMPTY"));
}

TEST_F(ProfileStoreTest, OnlyAFileThatIsNoTextIsKeptAsideAndTheUserIsToldOnce)
{
    const struct {
        const char* name;
        // Data with NUL bytes needs an explicit length, since a plain literal would end at the
        // first NUL. The first row counts 11 bytes for the header line, 12 up to "K", the NUL and
        // 3 more, which makes 27.
        std::string data;
    } rows[] = {
        {"NUL byte", std::string("[Settings]\nUserName = K\0im\n", 27)},
        {"zeros left by a crash", std::string(64, '\0')},
        {"UTF-16", std::string("\xFF\xFE[\0S\0]\0\n\0", 10)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing the folder removes the previous row's ".broken" file; otherwise this row's file
        // would be set aside as ".broken.2".
        fs::remove_all(m_path.parent_path());
        WriteFile(m_path, row.data);
        // A new store for each row starts without a notice already given, which the told-once
        // checks below depend on.
        CProfileStore store(CString(m_path.string()));
        EXPECT_EQ(store.GetString("Settings", "UserName", "default"), "default");
        EXPECT_EQ(store.GetProblem(), CProfileStore::Problem::File);
        EXPECT_EQ(store.GetProblemText(),
                  CString("profile " + m_path.string() + " cannot be read as text (it holds a NUL byte)"));
        EXPECT_EQ(ReadFile(m_path), row.data) << "reading changes nothing";
        // TakeNotice hands over the pending text and clears it. The second read below meets the
        // same broken file but must not queue the text again.
        const CString sNotice = store.TakeNotice();
        EXPECT_NE(sNotice.str().find(m_path.string() + " cannot be read as text"), std::string::npos) << sNotice;
        EXPECT_FALSE(store.HasValue("Settings", "UserName"));
        EXPECT_TRUE(store.TakeNotice().IsEmpty()) << "told once";

        ASSERT_TRUE(store.WriteString("Settings", "Locale", "ko_KR"));
        EXPECT_EQ(ReadFile(m_path.string() + ".broken"), row.data) << "kept aside whole";
        // The write starts from an empty profile, so the result holds just the new section and
        // value.
        EXPECT_EQ(ReadFile(m_path), "[Settings]\nLocale = ko_KR\n");
        EXPECT_TRUE(store.TakeNotice().IsEmpty()) << "the aside was foretold";
    }
    // A second broken file does not replace the first one kept aside; a write
    // with nothing read before tells of it.
    WriteFile(m_path, std::string("\0", 1));
    // The ".broken" file of the last row is still there, so this one gets the next number. This
    // store has read nothing before and gave no warning, so here the write itself has to leave a
    // notice.
    ASSERT_TRUE(m_store.WriteString("Settings", "Locale", "en_US"));
    EXPECT_EQ(ReadFile(m_path.string() + ".broken.2"), std::string("\0", 1));
    EXPECT_NE(m_store.TakeNotice().str().find("kept beside it as " + m_path.string() + ".broken.2"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_path.string() + ".lock")) << "no lock file is left when none is held";
}

TEST_F(ProfileStoreTest, AFileReachedThroughALinkIsNeverMovedOrReplacedWhenItCannotBeKept)
{
    // A link that names something that is no profile at all.
    const fs::path real = Dir() / "etc" / "passwd";
    // Not one line of this text is a section header, which is how the store recognises that the
    // link leads to something other than a profile.
    const std::string sPasswd = "root:x:0:0:root:/root:/bin/bash\nkim:x:1000:1000::/home/kim:/bin/sh\n";
    WriteFile(real, sPasswd);
    ::chmod(real.c_str(), 0644);
    fs::create_directories(m_path.parent_path());
    fs::create_symlink(real, m_path);

    EXPECT_FALSE(m_store.WriteString("Settings", "Locale", "ko_KR"));
    EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::File);
    // The message names both the link and its target, so the user can see which file was meant.
    EXPECT_EQ(m_store.GetProblemText(), CString("profile " + m_path.string() + " is a link to " + real.string() +
                                                ", which is no profile (not one line of it is a [section]); it is "
                                                "left unchanged"));
    EXPECT_EQ(ReadFile(real), sPasswd);
    EXPECT_TRUE(fs::is_symlink(m_path));
    // The folder must still hold exactly one entry; a set-aside copy, a lock or a temporary file
    // beside the target would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1)
        << "nothing moved aside, nothing written beside it";
}

TEST_F(ProfileStoreTest, EveryRefusalAndFailureSaysItsCause)
{
    ASSERT_TRUE(m_store.WriteString("Settings", "Editor", "vi"));
    // A success leaves None and an empty text, so the problem describes the latest call and has to
    // be read before the next one.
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
        // Refused means that the request was at fault. Its text gives only the reason, while the
        // File texts further down start with the profile's path.
        EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::Refused);
        EXPECT_EQ(m_store.GetProblemText(), row.pszWhy);
    }
    {
        // Eight bytes don't even hold the line "[Settings]", so the write must fail. The inner
        // scope holds only that one call, to keep the limit away from the checks that follow.
        const FileSizeLimit limit(8);
        EXPECT_FALSE(m_store.WriteString("Settings", "Editor", "emacs"));
    }
    EXPECT_EQ(m_store.GetProblem(), CProfileStore::Problem::File);
    // The words in brackets are the system's text for the error code, here EFBIG.
    EXPECT_EQ(m_store.GetProblemText(), CString("profile " + m_path.string() + ": file error (File too large)"));

    // A folder in place of the file makes reading fail with a cause that has nothing to do with
    // its content.
    const fs::path folder = Dir() / "folder.ini";
    fs::create_directories(folder);
    CProfileStore store(CString(folder.string()));
    EXPECT_FALSE(store.HasValue("Settings", "Editor"));
    EXPECT_EQ(store.GetProblemText(), CString("profile " + folder.string() + " cannot be read (Is a directory)"));
    EXPECT_FALSE(store.WriteString("Settings", "Editor", "vi"));
    // The failed write adds that the file is left unchanged: content that can't be read can't be
    // merged, so the store must not replace it.
    EXPECT_EQ(store.GetProblemText(),
              CString("profile " + folder.string() + " cannot be read (Is a directory); it is left unchanged"));
}

TEST_F(ProfileStoreTest, AFailedWriteLeavesTheOldFile)
{
    ASSERT_TRUE(m_store.WriteString("Settings", "Editor", "vi"));
    const std::string before = ReadFile(m_path);
    {
        // The limit equals the size of the old file, 23 bytes for the header and "Editor = vi".
        // The new text needs 35, so writing fails only after a good part would fit. Writing over
        // the old file directly would have damaged it by then.
        const FileSizeLimit limit(before.size());
        EXPECT_FALSE(m_store.WriteString("Settings", "Editor", "emacs and more"));
    }
    EXPECT_EQ(ReadFile(m_path), before);
    EXPECT_EQ(m_store.GetString("Settings", "Editor", nullptr), "vi");

    // A profile whose folder cannot exist (a file stands in its place).
    WriteFile(Dir() / "plain-file", "x");
    // The parent is a regular file, so neither the folder nor the profile can be created; the
    // write must report failure.
    CProfileStore blocked(CString((Dir() / "plain-file" / "p.ini").string()));
    EXPECT_FALSE(blocked.WriteString("Settings", "Editor", "vi"));
    EXPECT_FALSE(CProfileStore().WriteString("Settings", "Editor", "vi")) << "a store without a file";
}

TEST_F(ProfileStoreTest, AProfileLinkedFromElsewhereStaysALink)
{
    const fs::path real = Dir() / "dotfiles" / "kivra.ini";
    WriteFile(real, "[Settings]\nUserName = Kim\n");
    fs::create_directories(m_path.parent_path());
    fs::create_symlink(real, m_path);
    ASSERT_TRUE(m_store.WriteString("Settings", "Locale", "ko_KR"));
    // Renaming a new file onto the link's own path would replace the link and leave the real file
    // outdated. The write therefore has to land at the target.
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_NE(ReadFile(real).find("Locale = ko_KR"), std::string::npos);
}

TEST_F(ProfileStoreTest, TheFileIsNamedAfterTheRegistryKeyAndProfileName)
{
    const std::string sDir = Dir().string();
    EXPECT_EQ(CProfileStore::PathFor("NorvaleIT", "Kivra"), CString(sDir + "/NorvaleIT/Kivra.ini"));
    // A backslash in the key separates levels as in the registry, and each level becomes a folder.
    EXPECT_EQ(CProfileStore::PathFor("NorvaleIT\\Road Design", "키브라"),
              CString(sDir + "/NorvaleIT/Road Design/키브라.ini"));
    // Without a key the profile lies directly in the configuration folder.
    EXPECT_EQ(CProfileStore::PathFor(nullptr, "Kivra"), CString(sDir + "/Kivra.ini"));
    // Such names could lead out of the intended folder or add a level. The result is an empty
    // path, which callers have to check for.
    for (const char* pszBad : {"..", "a/b", "."}) {
        SCOPED_TRACE(pszBad);
        EXPECT_TRUE(CProfileStore::PathFor("NorvaleIT", pszBad).IsEmpty());
        EXPECT_TRUE(CProfileStore::PathFor(pszBad, "Kivra").IsEmpty());
    }
    // Each part of the key is checked by itself, so ".." is also caught in the middle.
    EXPECT_TRUE(CProfileStore::PathFor("NorvaleIT\\..\\x", "Kivra").IsEmpty());

    // The XDG rules: a relative $XDG_CONFIG_HOME is ignored for ~/.config.
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    const char* pszHome = std::getenv("HOME");
    ASSERT_NE(pszHome, nullptr);
    EXPECT_EQ(CProfileStore::ConfigFolder(), CString(std::string(pszHome) + "/.config"));
}

namespace {

// The handler receives only the text and no context pointer, so the collected texts have to be
// global. Tests clear the list before use, as it outlives them.
std::vector<std::string> g_told;
// The text is copied into a string, so the list doesn't depend on how long the caller's pointer
// stays valid.
void Collect(const char* pszText) { g_told.emplace_back(pszText); }

// Whatever the process writes on stderr while it lives.
class StderrCapture {
public:
    // Redirects at the level of the file descriptor, so that output bypassing the C stream is
    // caught as well.
    StderrCapture()
    {
        // Text buffered earlier has to go to the real stderr before the switch, or it would count
        // as captured.
        std::fflush(stderr);
        // This duplicate keeps the real stderr reachable after dup2 has put the temporary file in
        // its place.
        m_saved = ::dup(STDERR_FILENO);
        m_file = std::tmpfile();
        ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    // Stop also runs here, so stderr comes back even when a failed ASSERT leaves the test early.
    ~StderrCapture()
    {
        Stop();
        std::fclose(m_file);
    }
    // Restores stderr and returns everything captured so far. It may be called again, as the
    // destructor does: the restoring happens once, while the reading starts over from the
    // beginning.
    std::string Stop()
    {
        if (m_saved >= 0) {
            // Buffered output must be flushed while the descriptor still leads to the temporary
            // file.
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        std::string out;
        // The duplicated descriptor shares its file position with m_file, so after the writes it
        // stands at the end and has to go back to the start.
        std::rewind(m_file);
        // An int can hold EOF apart from every byte value; in a char, the byte 0xFF could be
        // mistaken for it.
        for (int ch; (ch = std::fgetc(m_file)) != EOF;)
            out += static_cast<char>(ch);
        return out;
    }

private:
    // A value of -1 means that there is no redirection to undo.
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

} // namespace

TEST_F(ProfileStoreTest, ProblemsGoToTheProgramsHandlerAndNeverToStderr)
{
    // Makes a new broken file and a new store on every call, then reads twice and writes once. The
    // two reads show whether the same problem is told again.
    const auto Broken = [&] {
        WriteFile(m_path, std::string("\0", 1));
        CProfileStore store(CString(m_path.string()));
        (void)store.HasValue("Settings", "UserName");
        (void)store.HasValue("Settings", "UserName");
        (void)store.WriteString("Settings", "Locale", "ko_KR");
        // Removing the set-aside file keeps its name the same for the next call, which the exact
        // texts below rely on.
        fs::remove(m_path.string() + ".broken");
    };
    {
        StderrCapture capture;
        // The silence checked here is only meaningful while no handler is set.
        ASSERT_EQ(AfxGetProblemHandler(), nullptr) << "the library sets none";
        Broken();
        EXPECT_EQ(capture.Stop(), "");
    }
    g_told.clear();
    // The setter returns the previous handler, which is put back as soon as the calls under test
    // are done.
    const AFX_PROBLEM_HANDLER pfnOld = AfxSetProblemHandler(Collect);
    Broken();
    AfxSetProblemHandler(pfnOld);
    const std::string sFile = m_path.string();
    // Three calls lead to two texts: the first read reports the file, the second read stays
    // silent, and the write reports the set-aside. Unlike TakeNotice, the handler is told of the
    // set-aside even after the warning.
    EXPECT_EQ(g_told, (std::vector<std::string>{
                          "profile " + sFile + " cannot be read as text (it holds a NUL byte); its values read as "
                                               "their defaults",
                          "profile " + sFile + " cannot be read as text (it holds a NUL byte); kept aside as " +
                              sFile + ".broken, starting empty"}))
        << "an unreadable file told once, the set-aside each time";

    g_told.clear();
    AfxSetProblemHandler(Collect);
    WriteFile(m_path, std::string("\0", 1));
    CProfileStore quiet(CString(m_path.string()));
    // This silences only the handler; the problem is still recorded, as the GetProblem check at
    // the end shows.
    quiet.SetReportProblems(false);
    (void)quiet.HasValue("Settings", "UserName");
    // The handler belongs to the whole process, so it is restored before the checks and can't
    // collect texts from later tests.
    AfxSetProblemHandler(pfnOld);
    EXPECT_TRUE(g_told.empty()) << "a store that reports its problems itself";
    EXPECT_EQ(quiet.GetProblem(), CProfileStore::Problem::File);
}
