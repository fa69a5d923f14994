#include "Command.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    int nOrder;
    CommandSetup setup;
};

std::vector<Entry>& Table()
{
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

CommandRegistration::CommandRegistration(int nOrder, CommandSetup setup)
{
    Table().push_back({nOrder, std::move(setup)});
}

void SetupAllCommands(CLI::App& app)
{
    std::stable_sort(Table().begin(), Table().end(),
                     [](const Entry& a, const Entry& b) { return a.nOrder < b.nOrder; });
    for (const Entry& e : Table())
        e.setup(app);
}
