#pragma once
// The command table of kivra-opt: each command file registers a function
// that adds its subcommand to the parser.
#include <CLI/CLI.hpp>

#include <functional>

using CommandSetup = std::function<void(CLI::App& app)>;

struct CommandRegistration {
    // nOrder sorts the subcommands in the help text.
    CommandRegistration(int nOrder, CommandSetup setup);
};

void SetupAllCommands(CLI::App& app);

// Exit status of a command that ran but found a problem in its input.
constexpr int kExitFailure = 1;
// Exit status of a wrong command line.
constexpr int kExitUsage = 2;

// A command signals its result by throwing this from its callback.
struct CommandExit {
    int nStatus;
};
