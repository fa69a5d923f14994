#pragma once
/// \file
/// A window that hosts an ActiveX control.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/Dispatch.h>
#include <kivraconfig/platform/afxui/Wnd.h>

class CFile;

/// A window that hosts an ActiveX control: the control is created by its
/// class id (CreateControl, or in place of a dialog template's placeholder
/// whose class is the class id), and its properties and methods are reached
/// by dispatch id through InvokeHelper. Wrapper classes (CRichText,
/// CShockwaveFlash) derive from it and forward to InvokeHelper.
class KIVRA_EXPORT COleControlWnd : public CWnd {
    KIVRA_DECLARE_DYNAMIC(COleControlWnd)
public:
    COleControlWnd();
    ~COleControlWnd() override;

    /// Creates the control of the class as a child of pParentWnd (client
    /// pixels). FALSE when no control of the class is installed or the
    /// parent has no window. The persistence arguments are accepted for the
    /// callers' sake; the stand-in controls have no stored state to load.
    BOOL CreateControl(REFCLSID clsid, const char* pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CFile* pPersist = nullptr, BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);

    /// Calls the control: pbParamInfo names the type of each argument that
    /// follows (VTS_ strings); the result, converted to vtRet, goes to
    /// pvRet (LONG*, ULONG*, short*, float*, double*, BOOL*, CString*,
    /// LPDISPATCH* with a new reference, VARIANT*). Raises
    /// COleDispatchException for the control's errors and when there is no
    /// control.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    /// A property by dispatch id into pvProp, of the type vtProp says (as InvokeHelper's pvRet).
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp);
    /// vtProp is a VT_ code (an unsigned int: va_start needs a type that is not promoted).
    void SetProperty(DISPID dwDispID, UINT vtProp, ...);

    /// The control's dispatch interface (no new reference), null without a control.
    IDispatch* GetControlDispatch() const;

protected:
    /// A template placeholder whose class is a class id: the control takes its
    /// place, id, geometry and the template's stored properties.
    BOOL SubclassWindow(HWND hWnd) override;

public:
    /// Reached from the source file only.
    struct Data;

private:
    std::unique_ptr<Data> m_pData;
};
