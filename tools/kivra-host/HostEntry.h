#pragma once
// The demo host's menu: each dialog the library offers is one entry, in a
// file of its own that registers itself, so adding a dialog to the host
// touches no shared file.
#include <kivraconfig/store/DrwOption.h>

#include <functional>
#include <string>
#include <vector>

class CKivraOptionStd;

struct HostContext {
    CKivraOptionStd& store;
    // Redraws the sample drawing after the options changed.
    std::function<void()> redraw;
    // The options were changed and confirmed (OK): redraws and saves them
    // for the next start.
    std::function<void()> keep;
};

struct HostEntry {
    int nOrder;              // place in its menu
    std::string sMenu;       // menu title in English, e.g. "&Options" (HostText translates it)
    std::string sLabel;      // item text in English
    std::function<void(HostContext&)> open;
};

struct HostEntryRegistration {
    explicit HostEntryRegistration(HostEntry entry);
};

// The menus in the order the menu bar shows them: "&File" first (with
// Exit, which the host adds), "&Help" last.
const std::vector<std::string>& HostMenus();
// Every entry, sorted by menu and order.
const std::vector<HostEntry>& HostEntries();
