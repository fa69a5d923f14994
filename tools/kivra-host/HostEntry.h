#pragma once
// The demo host's menu: each dialog the library offers is one entry, in a
// file of its own that registers itself, so adding a dialog to the host
// touches no shared file.
#include "store/DrwOption.h"

#include <functional>
#include <string>
#include <vector>

class CKivraOptionStd;

struct HostContext {
    CKivraOptionStd& store;
    // Redraws the sample drawing after the options changed.
    std::function<void()> redraw;
};

struct HostEntry {
    int nOrder;              // place in its menu
    std::string sMenu;       // menu title, e.g. "&Options"
    std::string sLabel;      // item text
    std::function<void(HostContext&)> open;
};

struct HostEntryRegistration {
    explicit HostEntryRegistration(HostEntry entry);
};

// Every entry, sorted by menu and order.
const std::vector<HostEntry>& HostEntries();
