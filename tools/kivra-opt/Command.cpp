/*
 * Collects the commands that register themselves and adds them to the parser. The
 * CommandRegistration objects are namespace-scope constants in the command files, so the table
 * fills before SetupCommands reads it, in no order to rely on between files; CommandNames
 * therefore sorts.
 */
#include "Command.h"

#include <algorithm>
#include <vector>

namespace {

// The order of the commands in the help: what a person looks at first,
// then by what the commands work on. A new command is one line here; a
// command missing from it is listed last.
constexpr std::string_view kHelpOrder[] = {
    "show", "presets", "tables", "new", "dump", "apply", "convert", "settings",
    "check", "lint", "migrate", "fix", "plot", "diff", "ctb", "sheet",
};

size_t HelpPlace(std::string_view sName)
{
    const auto it = std::find(std::begin(kHelpOrder), std::end(kHelpOrder), sName);
    // A name not in the list gives the end position, 16, which is past every listed command.
    return static_cast<size_t>(it - std::begin(kHelpOrder));
}

struct Entry {
    std::string sName;
    std::string sDescription;
    CommandSetup setup;
};

std::vector<Entry>& Table()
{
    // A local static is built on first use, so a registration from any file finds the table ready
    // whatever the initialisation order.
    static std::vector<Entry> entries;
    return entries;
}

void Add(CLI::App& app, const Entry& e) { e.setup(app.add_subcommand(e.sName, e.sDescription)); }

} // namespace

CommandRegistration::CommandRegistration(std::string sName, std::string sDescription, CommandSetup setup)
{
    Table().push_back({std::move(sName), std::move(sDescription), std::move(setup)});
}

std::vector<std::string> CommandNames()
{
    std::vector<const Entry*> sorted;
    for (const Entry& e : Table())
        sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
        const size_t na = HelpPlace(a->sName), nb = HelpPlace(b->sName);
        // Unlisted commands all share one place, so their names decide.
        return na != nb ? na < nb : a->sName < b->sName;
    });
    std::vector<std::string> names;
    for (const Entry* e : sorted)
        names.push_back(e->sName);
    return names;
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
    // The names come from the same table, so the search always finds an entry and needs no check
    // before the dereference.
    for (const std::string& sName : CommandNames())
        Add(app, *std::find_if(Table().begin(), Table().end(), [&](const Entry& e) { return e.sName == sName; }));
}
