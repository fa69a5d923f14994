#pragma once
/// \file
/// The login banner.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleControlWnd.h>

/// The login banner: a window for the Shockwave Flash control, created by
/// its class id. Only the movie property is used.
class KIVRA_EXPORT CShockwaveFlash : public COleControlWnd {
    KIVRA_DECLARE_DYNCREATE(CShockwaveFlash)
public:
    /// The control's class id, {D27CDB6E-AE6D-11CF-96B8-444553540000}.
    static CLSID GetClsid();
    /// Creates the control's window as child nID of pParentWnd at rect; FALSE when it cannot be made.
    BOOL Create(const char* pszClassName, const char* pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr);

    /// Sets the movie the control plays (an address).
    void SetMovie(const char* pszNewValue);
    /// The movie the control plays.
    CString GetMovie();
};
