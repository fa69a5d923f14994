#pragma once
// The command table of kivra-opt: each command file registers its name, its
// line of help and a function that adds its options to its subcommand.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using CommandSetup = std::function<void(CLI::App* cmd)>;

struct CommandRegistration {
    // The help lists the commands in the order of kHelpOrder (Command.cpp).
    CommandRegistration(std::string sName, std::string sDescription, CommandSetup setup);
};

// Adds the subcommands to the parser. A command line that starts with a
// command's name gets that command alone: building every command's options
// costs more than show does, and the parse, the help of a command and its
// errors come out the same. Any other command line gets them all, for the
// list of commands and the errors about it.
void SetupCommands(CLI::App& app, int argc, const char* const* argv);
// Whether sName names one of the commands.
bool IsCommandName(std::string_view sName);
// The registered commands' names in the help's order.
std::vector<std::string> CommandNames();

// Exit status of a command that ran but found a problem in its input.
constexpr int kExitFailure = 1;
// Exit status of a wrong command line, and of an input the command cannot
// read (LoadStoreFileOrExit): the command did nothing.
constexpr int kExitUsage = 2;

// A command signals its result by throwing this from its callback.
struct CommandExit {
    int nStatus;
};
