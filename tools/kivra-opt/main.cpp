// kivra-opt: the command-line tool over the option store and option files.
#include "Command.h"
#include "TerminalText.h"

#include "platform/afx/Exceptions.h"
#include "platform/afx/ProblemHandler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <exception>
#include <string_view>
#include <unistd.h>

namespace {

// What a command printed must have reached its file (a full disk, a closed
// descriptor): flushed, no error on the stream, closed. Else exit 1 with a
// line, never a truncated file and status 0.
int CheckedOutput(int nStatus)
{
    std::cout.flush();
    // -1: a write failed earlier, its cause no longer known.
    int nErr = std::cout.good() ? 0 : -1;
    errno = 0;
    if (std::fflush(stdout) != 0)
        nErr = errno ? errno : -1;
    else if (std::ferror(stdout) && nErr == 0)
        nErr = -1;
    errno = 0;
    if (std::fclose(stdout) != 0 && nErr <= 0)
        nErr = errno ? errno : -1;
    if (nErr == 0)
        return nStatus;
    if (nErr > 0)
        std::fprintf(stderr, "kivra-opt: the output could not be written whole (%s)\n", std::strerror(nErr));
    else
        std::fprintf(stderr, "kivra-opt: the output could not be written whole\n");
    return nStatus == 0 ? kExitFailure : nStatus;
}

int Run(int argc, char** argv)
{
    // What the library notices unasked (a profile it cannot read) is told on stderr.
    AfxSetProblemHandler(AfxProblemToStderr);
    CLI::App app{"kivra-opt: show, create, inspect and apply KivraConfig drawing option stores"};
    app.require_subcommand(1);
    SetupCommands(app, argc, argv);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // A mistyped command would otherwise read "A subcommand is required".
        if (argc > 1 && argv[1][0] != '-' && !IsCommandName(argv[1]))
            std::fprintf(stderr, "kivra-opt: unknown command \"%s\" (kivra-opt --help lists the commands)\n",
                         EscapeControls(argv[1]).c_str());
        else
            std::fprintf(stderr, "kivra-opt: %s\n", e.what());
        // A file named like an option (a drawing "-x.dxf") was taken for one.
        for (int i = 2; i < argc && std::string_view(argv[i]) != "--"; ++i)
            if (argv[i][0] == '-' && ::access(argv[i], F_OK) == 0) {
                std::fprintf(stderr, "kivra-opt: \"%s\" is a file, taken for an option: name it after \"--\"\n",
                             EscapeControls(argv[i]).c_str());
                break;
            }
        return kExitUsage;
    } catch (const CommandExit& e) {
        return e.nStatus;
    } catch (const std::exception& e) {
        // File names and texts from files (a .ctb's keys) are in messages.
        std::fprintf(stderr, "kivra-opt: %s\n", EscapeControls(e.what()).c_str());
        return kExitFailure;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) { return CheckedOutput(Run(argc, argv)); }
