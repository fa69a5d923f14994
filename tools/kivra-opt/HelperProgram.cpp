/*
 * Locates a helper program and runs it once as a child process, with pipes on its standard input
 * and output. The whole input is written first, then the output is read to its end, then the child
 * is waited for. Pipe or start errors throw; what goes wrong in the child later shows only in the
 * result's status.
 */
#include "HelperProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

// Takes the error number as an argument because cleanup calls made before it may change errno.
[[noreturn]] void Fail(const std::string& sWhat, int nErr)
{
    throw std::runtime_error(sWhat + ": " + std::strerror(nErr));
}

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
    if (folder.empty())
        return {};
    // Installed: bin/kivra-opt finds lib/kivraconfig/NAME; built: tools/kivra-opt/kivra-opt finds tools/NAME/NAME.
    for (const std::filesystem::path& p : {folder / KIVRA_HELPER_DIR_FROM_BIN / sName, folder / ".." / sName / sName})
        if (::access(p.c_str(), X_OK) == 0)
            return p.lexically_normal().string();
    return {};
}

HelperResult RunHelperProgram(const std::string& sPath, const std::vector<std::string>& args, const std::string& sInput)
{
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    // O_CLOEXEC keeps the child from inheriting the pipe ends themselves; the dup2 copies on 0 and
    // 1 lack the flag and survive. A child holding its own input's write end would never see end
    // of file.
    if (::pipe2(in, O_CLOEXEC) != 0)
        Fail("cannot make a pipe", errno);
    if (::pipe2(out, O_CLOEXEC) != 0) {
        const int nErr = errno;
        CloseFd(in[0]);
        CloseFd(in[1]);
        Fail("cannot make a pipe", nErr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The pointers borrow from sPath and args, which outlive the spawn.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(sPath.c_str()));
    for (const std::string& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int nSpawn = posix_spawn(&pid, sPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of out[1] open, the read loop below would never reach end of file.
    CloseFd(in[0]);
    CloseFd(out[1]);
    if (nSpawn != 0) {
        CloseFd(in[1]);
        CloseFd(out[0]);
        Fail("cannot run " + sPath, nSpawn);
    }

    // The helper reads all its input before it writes anything, so writing
    // first and reading then cannot block both sides. A helper that dies
    // early must not take this process with it through SIGPIPE.
    struct sigaction ignore{}, previous{};
    // Set after the spawn, since a child inherits ignored signals. A write to a closed pipe now
    // fails with EPIPE instead.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    for (size_t nDone = 0; nDone < sInput.size();) {
        const ssize_t n = ::write(in[1], sInput.data() + nDone, sInput.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the helper stopped reading; its exit status tells why
        nDone += static_cast<size_t>(n);
    }
    // Gives the helper its end of input.
    CloseFd(in[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);

    HelperResult result;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.output.append(buf, static_cast<size_t>(n));
    }
    CloseFd(out[0]);
    int nWait = 0;
    while (::waitpid(pid, &nWait, 0) < 0 && errno == EINTR) {
    }
    result.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    return result;
}
