/*
 * Collects the commands in one table while static objects are initialised, then turns entries into
 * subcommands once main has the command line. Registration has to be complete before SetupCommands
 * or IsCommandName looks at the table.
 */
#include "Command.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    int nOrder;
    std::string sName;
    std::string sDescription;
    CommandSetup setup;
};

// A local static is built on first use, so a registration in another source file finds the table
// ready whatever order the files are initialised in.
std::vector<Entry>& Table()
{
    static std::vector<Entry> entries;
    return entries;
}

void Add(CLI::App& app, const Entry& e) { e.setup(app.add_subcommand(e.sName, e.sDescription)); }

} // namespace

CommandRegistration::CommandRegistration(int nOrder, std::string sName, std::string sDescription, CommandSetup setup)
{
    Table().push_back({nOrder, std::move(sName), std::move(sDescription), std::move(setup)});
}

bool IsCommandName(std::string_view sName)
{
    return std::any_of(Table().begin(), Table().end(), [&](const Entry& e) { return e.sName == sName; });
}

void SetupCommands(CLI::App& app, int argc, const char* const* argv)
{
    if (argc > 1) {
        const auto named = std::find_if(Table().begin(), Table().end(),
                                        [&](const Entry& e) { return e.sName == argv[1]; });
        if (named != Table().end()) {
            Add(app, *named);
            return;
        }
    }
    // Registration order across source files is not fixed, so the help order comes from nOrder.
    std::stable_sort(Table().begin(), Table().end(),
                     [](const Entry& a, const Entry& b) { return a.nOrder < b.nOrder; });
    for (const Entry& e : Table())
        Add(app, e);
}
