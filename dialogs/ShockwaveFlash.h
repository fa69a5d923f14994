#pragma once
// The login banner: a window for the Shockwave Flash control, created by
// its class id. Only the movie property is used.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleControlWnd.h>

/// The login banner: a window for the Shockwave Flash control, created by
/// its class id. Only the movie property is used.
class KIVRA_EXPORT CShockwaveFlash : public COleControlWnd {
    KIVRA_DECLARE_DYNCREATE(CShockwaveFlash)
public:
    static CLSID GetClsid();
    BOOL Create(const char* pszClassName, const char* pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr);

    void SetMovie(const char* pszNewValue);
    CString GetMovie();
};
