/*
 * Hosts the Flash control as a window with a fixed class id and exposes its movie as a string
 * property, read and written under one dispatch id. The control must have been created or attached
 * before either accessor is called.
 */
#include "dialogs/ShockwaveFlash.h"

KIVRA_IMPLEMENT_DYNCREATE(CShockwaveFlash, COleControlWnd)

namespace {
constexpr DISPID DISPID_MOVIE = 102;
}

CLSID CShockwaveFlash::GetClsid() { return {0xd27cdb6e, 0xae6d, 0x11cf, {0x96, 0xb8, 0x44, 0x45, 0x53, 0x54, 0x0, 0x0}}; }

BOOL CShockwaveFlash::Create(const char*, const char* pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                             UINT nID, void*)
{
    return CreateControl(GetClsid(), pszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CShockwaveFlash::SetMovie(const char* pszNewValue)
{
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(DISPID_MOVIE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, pszNewValue);
}

CString CShockwaveFlash::GetMovie()
{
    CString s;
    InvokeHelper(DISPID_MOVIE, DISPATCH_PROPERTYGET, VT_BSTR, &s, nullptr);
    return s;
}
