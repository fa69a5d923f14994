/*
 * Finds a helper executable relative to the running program, runs it as a child process and tests
 * the format of bytes by their opening. RunHelperProgram sets up three pipes, spawns the helper,
 * then feeds its input and drains both outputs in one poll loop until the outputs close or the
 * deadline passes; after that it reaps the child under the same deadline. A descriptor of -1 means
 * closed, which the loop, poll and the cleanup rely on.
 */
#include "HelperProgram.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::filesystem::path OwnFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

[[noreturn]] void Fail(const std::string& sWhat, int nErr)
{
    throw std::runtime_error(sWhat + ": " + std::strerror(nErr));
}

// Setting -1 makes a second call harmless, so closeAll can run when some ends are already closed;
// a number left behind could by then belong to another file.
void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

std::string FindHelperProgram(const std::string& sName)
{
    const std::filesystem::path folder = OwnFolder();
    // With an empty folder the candidates below would be relative and looked up from the current
    // directory.
    if (folder.empty())
        return {};
    // Installed: bin/kivra-opt finds lib/kivraconfig/NAME; built: tools/kivra-opt/kivra-opt finds tools/NAME/NAME.
    for (const std::filesystem::path& p : {folder / KIVRA_HELPER_DIR_FROM_BIN / sName, folder / ".." / sName / sName})
        if (::access(p.c_str(), X_OK) == 0)
            return p.lexically_normal().string();
    return {};
}

HelperResult RunHelperProgram(const std::string& sPath, const std::vector<std::string>& args, const std::string& sInput,
                              int nSeconds)
{
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* p : {in, out, err}) {
            CloseFd(p[0]);
            CloseFd(p[1]);
        }
    };
    // Close-on-exec keeps the helper from inheriting these pipe ends; the copies dup2 makes as its
    // standard streams lack the flag and stay open. A helper holding its own copy of in[1] would
    // never see the end of its input.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        const int nErr = errno;
        closeAll();
        Fail("cannot make a pipe", nErr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(sPath.c_str()));
    for (const std::string& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int nSpawn = posix_spawn(&pid, sPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held out[1] or err[1], the reads below would never report end of file.
    CloseFd(in[0]);
    CloseFd(out[1]);
    CloseFd(err[1]);
    if (nSpawn != 0) {
        closeAll();
        Fail("cannot run " + sPath, nSpawn);
    }
    // poll promises only some room: a blocking write of a long input could stall while the helper
    // itself is stuck on a full output pipe.
    for (const int fd : {in[1], out[0], err[0]})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    // Input, output and errors at once, so neither side waits on the other
    // whatever the helper does first, up to the time limit. A helper that
    // dies early must not take this process with it through SIGPIPE.
    struct sigaction ignore{}, previous{};
    // Set after the spawn, since an ignored signal stays ignored across exec and the helper would
    // inherit it.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    HelperResult result;
    constexpr size_t kMaxErrors = 64 * 1024;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    size_t nWritten = 0;
    if (sInput.empty())
        CloseFd(in[1]);
    char buf[65536];
    while (out[0] >= 0 || err[0] >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            result.bTimedOut = true;
            break;
        }
        pollfd fds[3] = {{in[1], POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        const int nReady = ::poll(fds, 3, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (nReady < 0 && errno != EINTR)
            break;
        if (nReady <= 0)
            continue;
        if (in[1] >= 0 && fds[0].revents != 0) {
            const ssize_t n = ::write(in[1], sInput.data() + nWritten, sInput.size() - nWritten);
            if (n > 0)
                nWritten += static_cast<size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || nWritten == sInput.size())
                CloseFd(in[1]); // all given, or the helper stopped reading: its exit status tells why
        }
        for (const int i : {1, 2}) {
            int& fd = i == 1 ? out[0] : err[0];
            if (fd < 0 || fds[i].revents == 0)
                continue;
            // Error text past the limit is still read and dropped, so the helper does not block on
            // it: with 60000 bytes held and 10000 read, 5536 are appended.
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0 && i == 1)
                result.output.append(buf, static_cast<size_t>(n));
            else if (n > 0)
                result.errors.append(buf, std::min(static_cast<size_t>(n), kMaxErrors - std::min(kMaxErrors, result.errors.size())));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                CloseFd(fd);
        }
    }
    // Closed before the wait, so a helper still writing gets SIGPIPE or an error instead of
    // blocking on a full pipe nobody reads.
    closeAll();
    ::sigaction(SIGPIPE, &previous, nullptr);
    // A helper that closed its output may still not end: the same limit.
    int nWait = 0;
    for (;;) {
        const pid_t nDone = ::waitpid(pid, &nWait, result.bTimedOut ? 0 : WNOHANG);
        if (nDone == pid || (nDone < 0 && errno != EINTR))
            break;
        if (nDone == 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            // The flag turns the next waitpid into a blocking one, which collects the killed
            // helper.
            result.bTimedOut = true;
        } else if (nDone == 0) {
            ::usleep(10000);
        }
    }
    // A helper ended by a signal, such as the SIGKILL above, has no exit status and gives -1.
    result.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    return result;
}

bool HasSignature(std::string_view bytes, std::string_view sFormat)
{
    if (sFormat == "pdf")
        return bytes.starts_with("%PDF-");
    if (sFormat == "png")
        return bytes.starts_with("\x89PNG\r\n\x1a\n");
    // SVG: an XML declaration or the svg element first, after blanks.
    const size_t nAt = bytes.find_first_not_of(" \t\r\n");
    const std::string_view head = nAt == std::string_view::npos ? std::string_view() : bytes.substr(nAt);
    // An XML declaration alone would fit other XML files too, so the svg element must also occur
    // somewhere. A format other than pdf and png is tested as SVG.
    return (head.starts_with("<?xml") || head.starts_with("<svg")) && bytes.find("<svg") != std::string_view::npos;
}
