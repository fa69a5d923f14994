#include "HostEntry.h"

#include <algorithm>

namespace {

// Built on first use, so registrations work in whatever order the files' static objects are
// initialised.
std::vector<HostEntry>& Table()
{
    static std::vector<HostEntry> entries;
    return entries;
}

} // namespace

HostEntryRegistration::HostEntryRegistration(HostEntry entry) { Table().push_back(std::move(entry)); }

const std::vector<std::string>& HostMenus()
{
    static const std::vector<std::string> menus = {"&File", "&Options", "&Dialogs", "&Help"};
    return menus;
}

const std::vector<HostEntry>& HostEntries()
{
    // Stable, so entries with equal order, such as two at 20 in one menu, stay in registration
    // order.
    std::stable_sort(Table().begin(), Table().end(), [](const HostEntry& a, const HostEntry& b) {
        return a.sMenu != b.sMenu ? a.sMenu < b.sMenu : a.nOrder < b.nOrder;
    });
    return Table();
}
