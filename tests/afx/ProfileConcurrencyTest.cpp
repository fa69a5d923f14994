// Programs of the family share one profile: two of them writing at once lose
// nothing, and a program killed in the middle of a write leaves the old or
// the new file, never a torn one.
#include "platform/afx/ProfileStore.h"

#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProfileConcurrencyTest : public TempConfigFolder {
protected:
    void SetUp() override
    {
        TempConfigFolder::SetUp();
        m_sPath = (Dir() / "NorvaleIT" / "Kivra.ini").string();
    }
    std::string m_sPath;
};

std::string Name(char chWriter, int i) { return std::string(1, chWriter) + "Value" + std::to_string(i); }

// Exit status of a child that ran body.
template <class Body>
pid_t Spawn(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body() ? 0 : 1);
    return pid;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(int fd)
{
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    return out;
}

} // namespace

namespace {

// One program a path, all started together (they wait on one pipe), each
// writing nCount values named after it ('A', 'B', ...). The exit status of
// each: 0 when every one of its sets succeeded.
std::vector<int> RunWriters(const std::vector<std::string>& paths, int nCount)
{
    int gate[2];
    if (::pipe(gate) != 0)
        return {};
    std::vector<pid_t> pids;
    for (size_t w = 0; w < paths.size(); ++w) {
        const char chWriter = static_cast<char>('A' + w);
        pids.push_back(Spawn([&] {
            ::close(gate[1]);
            char ch;
            (void)::read(gate[0], &ch, 1);
            CProfileStore store{CString(paths[w])};
            bool bOk = true;
            for (int i = 0; i < nCount; ++i)
                bOk = store.WriteString("Program Option", Name(chWriter, i).c_str(), std::to_string(i).c_str()) && bOk;
            return bOk;
        }));
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<int> statuses;
    for (const pid_t pid : pids)
        statuses.push_back(pid > 0 ? WaitFor(pid) : -1);
    return statuses;
}

// How many of the values RunWriters wrote the profile holds.
int CountStored(const std::string& sPath, size_t nWriters, int nCount)
{
    const CProfileStore store{CString(sPath)};
    int nFound = 0;
    for (size_t w = 0; w < nWriters; ++w)
        for (int i = 0; i < nCount; ++i)
            nFound += store.GetString("Program Option", Name(static_cast<char>('A' + w), i).c_str(), "") ==
                      CString(std::to_string(i));
    return nFound;
}

} // namespace

TEST_F(ProfileConcurrencyTest, TwoProgramsWritingAtOnceLoseNoValue)
{
    constexpr int kCount = 500;
    EXPECT_EQ(RunWriters({m_sPath, m_sPath}, kCount), (std::vector<int>{0, 0}));
    EXPECT_EQ(CountStored(m_sPath, 2, kCount), 2 * kCount);
}

TEST_F(ProfileConcurrencyTest, AProgramNamingALinkAndOneNamingTheFileExcludeEachOther)
{
    // Half the writers name the profile by a link, half by the file itself.
    const std::string sLink = (Dir() / "Linked.ini").string();
    fs::create_directories(fs::path(m_sPath).parent_path());
    fs::create_symlink(m_sPath, sLink);
    constexpr int kCount = 100;
    const std::vector<std::string> paths = {sLink, m_sPath, sLink, m_sPath, sLink, m_sPath, sLink, m_sPath};
    EXPECT_EQ(RunWriters(paths, kCount), std::vector<int>(paths.size(), 0)) << "every set succeeds";
    EXPECT_EQ(CountStored(m_sPath, paths.size(), kCount), static_cast<int>(paths.size()) * kCount);
    EXPECT_TRUE(fs::is_symlink(sLink));
}

TEST_F(ProfileConcurrencyTest, AKillAtAnyMomentOfAWriteLeavesTheOldOrTheNewFile)
{
    // Enough other values that the file takes several writes of its own.
    CProfileStore store{CString(m_sPath)};
    constexpr int kFiller = 300;
    for (int i = 0; i < kFiller; ++i)
        ASSERT_TRUE(store.WriteString("Settings", Name('F', i).c_str(), ("filler text " + std::to_string(i)).c_str()));
    ASSERT_TRUE(store.WriteString("Program Option", "Counter", "0"));

    std::mt19937 random(20240531);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    constexpr int kRounds = 150;
    int nCounter = 0;
    int nKilledMidWrite = 0;
    int nKilledWriting = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int log[2];
        ASSERT_EQ(::pipe(log), 0);
        const int nStart = nCounter + 1;
        // The child tells, before and after each write, which value it writes.
        const pid_t pid = Spawn([&] {
            ::close(log[0]);
            CProfileStore child{CString(m_sPath)};
            for (int i = nStart;; ++i) {
                const std::string sBefore = "S" + std::to_string(i) + "\n";
                const std::string sAfter = "D" + std::to_string(i) + "\n";
                if (::write(log[1], sBefore.data(), sBefore.size()) < 0)
                    return false;
                if (!child.WriteString("Program Option", "Counter", std::to_string(i).c_str()))
                    return false;
                if (::write(log[1], sAfter.data(), sAfter.size()) < 0)
                    return false;
            }
        });
        ASSERT_GT(pid, 0);
        ::close(log[1]);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(WaitFor(pid), 128 + SIGKILL) << "the writer failed before it was killed";
        const std::string sLog = ReadAll(log[0]);
        ::close(log[0]);

        // The last value written completely, and the one in progress, if any.
        int nDone = nStart - 1;
        int nStarted = nStart - 1;
        size_t pos = 0;
        while (pos < sLog.size()) {
            const size_t nl = sLog.find('\n', pos);
            if (nl == std::string::npos)
                break;
            const int n = std::stoi(sLog.substr(pos + 1, nl - pos - 1));
            (sLog[pos] == 'D' ? nDone : nStarted) = n;
            pos = nl + 1;
        }
        const bool bMidWrite = nStarted > nDone;
        nKilledMidWrite += bMidWrite;
        nKilledWriting += !sLog.empty();

        // The file parses and holds either value, and nothing else changed.
        const CProfileStore reader{CString(m_sPath)};
        CString sCounter;
        ASSERT_TRUE(reader.Lookup("Program Option", "Counter", sCounter));
        const int nValue = std::stoi(sCounter.str());
        EXPECT_TRUE(nValue == nDone || (bMidWrite && nValue == nStarted))
            << "file holds " << nValue << ", done " << nDone << ", in progress " << nStarted;
        for (int i = 0; i < kFiller; i += 37)
            ASSERT_EQ(reader.GetString("Settings", Name('F', i).c_str(), ""),
                      CString("filler text " + std::to_string(i)));
        nCounter = nValue;
    }
    EXPECT_FALSE(fs::exists(m_sPath + ".broken")) << "no write ever found a torn file";
    // Most kills that find the writer at work land inside a write, since its
    // loop does little else. On a busy machine a kill may come before the
    // child started at all; such rounds say nothing either way.
    EXPECT_GT(nKilledWriting, 0);
    EXPECT_GT(nKilledMidWrite, nKilledWriting / 4);
    std::printf("killed inside a write in %d of %d rounds; the counter reached %d\n", nKilledMidWrite, kRounds,
                nCounter);
    // The lock of a killed writer is gone with it, and the next write
    // removes what a writer killed just before its rename left.
    EXPECT_TRUE(store.WriteString("Program Option", "Counter", "0"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(m_sPath).parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Kivra.ini"});
}

TEST_F(ProfileConcurrencyTest, AFileAnEditorPutsInPlaceWhileAProgramWritesIsNeverOverwritten)
{
    // An editor saves without the lock, by a rename of its own. A write
    // that read the file before that rename must not put the older text
    // back: each of the editor's versions, once in place, stays there or
    // in a later file that was made from it.
    CProfileStore store{CString(m_sPath)};
    std::string sFiller;
    for (int i = 0; i < 1000; ++i)
        sFiller += "Filler" + std::to_string(i) + "=some text of a setting " + std::to_string(i) + "\n";
    const auto EditorSaves = [&](int nVersion) {
        const std::string sTemp = m_sPath + ".editor";
        FILE* f = std::fopen(sTemp.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "[Editor]\nVersion=%d\n[Settings]\n%s", nVersion, sFiller.c_str());
        std::fclose(f);
        fs::rename(sTemp, m_sPath);
    };
    fs::create_directories(fs::path(m_sPath).parent_path());
    EditorSaves(0);
    const pid_t pid = Spawn([&] {
        CProfileStore writer{CString(m_sPath)};
        for (int i = 0;; ++i)
            (void)writer.WriteString("Program Option", "Counter", std::to_string(i).c_str());
        return true;
    });
    ASSERT_GT(pid, 0);
    int nLost = 0;
    int nWritten = 0; // reads that found the writer's value on the editor's text
    constexpr int kVersions = 150;
    for (int nVersion = 1; nVersion <= kVersions; ++nVersion) {
        EditorSaves(nVersion);
        const CProfileStore reader{CString(m_sPath)};
        // Short pauses, where the writer's saves land inside the editor's,
        // and now and then a wait for the writer to save on this version
        // (however slow the build), so both orders happen.
        ::usleep(300);
        for (int nWait = 0; nVersion % 3 == 0 && nWait < 2000 && !reader.HasValue("Program Option", "Counter"); ++nWait)
            ::usleep(1000);
        const auto VersionRead = [&] { return std::atoi(reader.GetString("Editor", "Version", "-1").GetString()); };
        // A save that finds the editor's file where it expected its own puts
        // it back at once; an overwritten version never comes back.
        if (VersionRead() < nVersion) {
            ::usleep(20000);
            nLost += VersionRead() < nVersion;
        }
        nWritten += reader.HasValue("Program Option", "Counter");
    }
    ::kill(pid, SIGKILL);
    WaitFor(pid);
    EXPECT_EQ(nLost, 0) << "versions of the editor overwritten by an older text";
    EXPECT_GT(nWritten, 0) << "the writer never wrote between the editor's saves";
}

// Threads of one program share the application's one store: each writes its
// own values and reads them back while the others do, and what went wrong in
// one thread is not what another thread sees.
TEST_F(ProfileConcurrencyTest, ThreadsSharingOneStoreLoseNothingAndKeepTheirOwnProblems)
{
    CProfileStore store{CString(m_sPath)};
    constexpr int kThreads = 4;
    constexpr int kCount = 60;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const char chWriter = static_cast<char>('A' + t);
            for (int i = 0; i < kCount; ++i) {
                const std::string sName = Name(chWriter, i);
                if (!store.WriteString("Program Option", sName.c_str(), std::to_string(i).c_str()))
                    ++failures[t];
                if (store.GetString("Program Option", sName.c_str(), "") != CString(std::to_string(i)))
                    ++failures[t];
                // Odd threads are refused now and then; the others never see it.
                if (t % 2 == 1 && i % 10 == 0) {
                    if (store.WriteString("Program Option", "bad=name", "x") ||
                        store.GetProblem() != CProfileStore::Problem::Refused)
                        ++failures[t];
                } else if (store.GetProblem() != CProfileStore::Problem::None || !store.GetProblemText().IsEmpty()) {
                    ++failures[t];
                }
                (void)store.GetPath();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    EXPECT_EQ(CountStored(m_sPath, kThreads, kCount), kThreads * kCount);
    EXPECT_FALSE(fs::exists(m_sPath + ".lock"));
}
