#pragma once
// The host's drawing options across restarts: one option file per program
// type, "$XDG_DATA_HOME/NorvaleIT/kivra-host-<type>.opt" (default
// ~/.local/share), saved on OK and loaded at start. A file that cannot be
// read is moved aside, never overwritten.
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/store/DrwOption.h>

class CKivraOptionStd;

class CStoredOptions {
public:
    explicit CStoredOptions(NV_DRW_OPTION nType);
    const CString& GetPath() const { return m_sPath; }

    // Loads the file into the store when there is one. A file that cannot be
    // read is renamed to "<name>.unreadable-<date>-<time>" and the store keeps
    // its values. Returns what the user should hear (empty: nothing to say).
    CString Load(CKivraOptionStd& store);
    // Saves the store (the folder is made when missing). Returns the reason
    // on failure, empty on success. Refuses while an unreadable file could
    // not be moved aside, so it is never overwritten.
    CString Save(CKivraOptionStd& store);

private:
    CString m_sPath;
    bool m_bBlocked = false;
};
