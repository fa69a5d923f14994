#pragma once
/// \file
/// What a host hears of an option sheet it shows, modeless above all.
#include <kivraconfig/Export.h>

class CKivraOptionSheet;
class CPropertyPage;

/// What a host hears of an option sheet it shows, modeless above all: Apply
/// and OK (and which page refused them), and the end of the sheet's window.
/// The host implements the functions it needs and hands the listener to
/// CKivraOptionSheet::SetListener; the sheet does not own it.
class KIVRA_EXPORT CKivraOptionSheetListener {
public:
    virtual ~CKivraOptionSheetListener() = default;

    /// Apply (bOK FALSE) or OK (bOK TRUE) has put every shown page into the
    /// store; after OK the sheet's window closes next (OnSheetClosed, IDOK).
    /// The place to apply the store to the host's drawings or to save it.
    virtual void OnSheetApplied(CKivraOptionSheet& sheet, bool bOK);

    /// Apply or OK was pressed and a page refused its values (a value outside
    /// its range, after its message to the user). The page is now the sheet's
    /// current page and the sheet stays open. The page and the pages after it
    /// have put nothing into the store; pages before it may have (a page
    /// refusing as the user leaves it is asked first, before any applies).
    virtual void OnSheetRefused(CKivraOptionSheet& sheet, CPropertyPage& page, bool bOK);

    /// The sheet's window is gone. nResult is IDOK after OK, IDCANCEL after
    /// Cancel, Escape or the window's close button (the pages' edits
    /// dropped), and 0 when the window went otherwise (DestroyWindow, the
    /// sheet object destroyed, or its parent window closed). The sheet object
    /// lives on and can be shown again; do not delete it inside this call.
    virtual void OnSheetClosed(CKivraOptionSheet& sheet, int nResult);
};
