/*
 * Puts a hosted control behind a window object and turns C-style argument lists into dispatch
 * calls. CreateControl and SubclassWindow both ask for a control object by class id, keep its
 * dispatch pointer in Data and attach its widget to this window. InvokeHelper and SetProperty read
 * their variable arguments into variants, in call order, and pass them to Call, which invokes the
 * control and hands the answer to StoreResult for conversion.
 */
#include "platform/activex/OleControlWnd.h"

#include "platform/activex/OleDispatchException.h"
#include "platform/activex/private/OleControlSite.h"
#include "platform/afxui/Dialog.h"
#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"

#include <cstdarg>

KIVRA_IMPLEMENT_DYNAMIC(COleControlWnd, CWnd)

struct COleControlWnd::Data {
    IDispatch* pDisp = nullptr;
    // Takes over the caller's reference to p without adding one, and gives up the one held before.
    // Data has no destructor, so the window's destructor calls this with null.
    void Reset(IDispatch* p)
    {
        if (pDisp)
            pDisp->Release();
        pDisp = p;
    }
};

namespace {

void Place(COleControlWnd* pWnd, COleControlWnd::Data& data, activex::COleControlObject* pObject, CWnd* pOwner, int nID)
{
    QWidget* w = pObject->Widget();
    data.Reset(pObject);
    afxui::AdoptControl(pOwner, nID, w);
    afxui::InstallMessageHook(w, w);
    afxui::Attach(pWnd, w);
}

// Reads one argument of the kind from the list.
COleVariant ReadArg(BYTE nKind, va_list& ap)
{
    // A short travels through a variable argument list as an int and a float as a double, so they
    // are read as those and narrowed. Reading a type other than the one passed is undefined
    // behaviour.
    switch (nKind) {
    case VT_I2: return COleVariant(static_cast<long>(static_cast<int16_t>(va_arg(ap, int))), VT_I2);
    case VT_I4: return COleVariant(static_cast<long>(va_arg(ap, LONG)));
    case VT_R4: return COleVariant(static_cast<float>(va_arg(ap, double)));
    case VT_R8: return COleVariant(va_arg(ap, double));
    case VT_BSTR: return COleVariant(va_arg(ap, const char*));
    case VT_DISPATCH: return COleVariant(va_arg(ap, IDispatch*));
    case VT_BOOL: return COleVariant::Bool(va_arg(ap, BOOL));
    case VT_UI4: {
        COleVariant v;
        v.vt = VT_UI4;
        v.ulVal = va_arg(ap, ULONG);
        return v;
    }
    // Both forms arrive as a pointer (0x0C, or 0x0C | 0x40 = 0x4C) and the variant is copied. A
    // null pointer stands for an omitted optional argument.
    case VT_VARIANT:
    case VT_VARIANT | VT_MFCBYREF: {
        const VARIANT* p = va_arg(ap, const VARIANT*);
        return p ? COleVariant(*p) : COleVariant::Missing();
    }
    default:
        throw COleDispatchException(DISP_E_TYPEMISMATCH, "Unknown parameter type");
    }
}

// Converts its own copy of the result. pvRet must point to the type that belongs to vtRet, since
// nothing here can check it.
void StoreResult(COleVariant v, VARTYPE vtRet, void* pvRet)
{
    if (vtRet == VT_EMPTY || !pvRet)
        return;
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = v;
        return;
    }
    v.ChangeType(vtRet);
    switch (vtRet) {
    case VT_I2: *static_cast<int16_t*>(pvRet) = v.iVal; break;
    case VT_I4: *static_cast<LONG*>(pvRet) = v.lVal; break;
    case VT_R4: *static_cast<float*>(pvRet) = v.fltVal; break;
    case VT_R8: *static_cast<double*>(pvRet) = v.dblVal; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = v.boolVal ? TRUE : FALSE; break;
    case VT_UI4: *static_cast<ULONG*>(pvRet) = v.ulVal; break;
    case VT_BSTR: *static_cast<CString*>(pvRet) = v.bstrVal; break;
    // v releases its own reference when it goes out of scope, so the caller needs a separate one.
    case VT_DISPATCH: {
        IDispatch* p = v.pdispVal;
        if (p)
            p->AddRef();
        *static_cast<IDispatch**>(pvRet) = p;
        break;
    }
    default: throw COleDispatchException(DISP_E_TYPEMISMATCH, "Unknown result type");
    }
}

void Call(IDispatch* pDisp, HWND hWnd, DISPID dispid, WORD wFlags, VARTYPE vtRet, void* pvRet, std::vector<COleVariant>& args)
{
    if (!pDisp || !hWnd)
        throw COleDispatchException(CO_E_OBJNOTCONNECTED, "The control has not been created");
    COleVariant result;
    pDisp->Invoke(dispid, wFlags, args, &result);
    StoreResult(result, vtRet, pvRet);
}

} // namespace

COleControlWnd::COleControlWnd() : m_pData(std::make_unique<Data>()) {}

COleControlWnd::~COleControlWnd() { m_pData->Reset(nullptr); }

BOOL COleControlWnd::CreateControl(REFCLSID clsid, const char* pszWindowName, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID, CFile*, BOOL, BSTR)
{
    QWidget* pParent = afxui::WidgetOf(pParentWnd);
    // One window object hosts one control: a call while it already has a window fails before
    // anything is made.
    if (!pParent || GetSafeHwnd())
        return FALSE;
    activex::COleControlObject* pObject = activex::CreateControlObject(ClsidToString(clsid), pParent);
    if (!pObject)
        return FALSE;
    QWidget* w = pObject->Widget();
    w->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    w->setWindowTitle(afxui::ToQ(pszWindowName));
    w->setVisible((dwStyle & WS_VISIBLE) != 0);
    if (dwStyle & WS_DISABLED)
        w->setEnabled(false);
    Place(this, *m_pData, pObject, pParentWnd, static_cast<int>(nID));
    return TRUE;
}

BOOL COleControlWnd::SubclassWindow(HWND hWnd)
{
    const auto placeholder = afxui::FindPlaceholder(this, hWnd);
    // The placeholder keeps its class name in this property. A name in braces is a class id; the
    // others are left to CWnd.
    const QString sClass = placeholder ? placeholder->pWidget->property("kivraClass").toString() : QString();
    if (!placeholder || !sClass.startsWith('{'))
        return !GetSafeHwnd() && CWnd::SubclassWindow(hWnd);
    activex::COleControlObject* pObject = activex::CreateControlObject(afxui::FromQ(sClass), placeholder->Parent());
    if (!pObject)
        return CWnd::SubclassWindow(hWnd); // no such control: the placeholder stays
    // The stored properties are looked up by template id, so they apply only to a placeholder that
    // a dialog owns.
    if (auto* pDialog = dynamic_cast<CDialog*>(placeholder->pOwner))
        if (const COleControlInitData* pInit = COleControlInitData::Find(pDialog->GetTemplateId(), placeholder->nID))
            pObject->LoadProperties(pInit->properties);
    QWidget* w = pObject->Widget();
    w->setEnabled(placeholder->pWidget->isEnabled());
    m_pData->Reset(pObject);
    afxui::ReplacePlaceholder(this, *placeholder, w);
    afxui::InstallMessageHook(w, w);
    return TRUE;
}

void COleControlWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...)
{
    std::vector<COleVariant> args;
    va_list ap;
    va_start(ap, pbParamInfo);
    try {
        // A zero byte ends the list, so a null or empty type string means no arguments. VTS_I4
        // VTS_BSTR, bytes 3 and 8, reads a LONG and then a string.
        for (const BYTE* p = pbParamInfo; p && *p; ++p)
            args.push_back(ReadArg(*p, ap));
    } catch (...) {
        // ReadArg can throw, and va_end has to run on this path as well.
        va_end(ap);
        throw;
    }
    va_end(ap);
    Call(m_pData->pDisp, GetSafeHwnd(), dwDispID, wFlags, vtRet, pvRet, args);
}

void COleControlWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp)
{
    InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}

void COleControlWnd::SetProperty(DISPID dwDispID, UINT vtProp, ...)
{
    std::vector<COleVariant> args;
    va_list ap;
    va_start(ap, vtProp);
    try {
        args.push_back(ReadArg(static_cast<BYTE>(vtProp), ap));
    } catch (...) {
        va_end(ap);
        throw;
    }
    va_end(ap);
    // An object is assigned by reference, other kinds by value.
    Call(m_pData->pDisp, GetSafeHwnd(), dwDispID, vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT,
         VT_EMPTY, nullptr, args);
}

IDispatch* COleControlWnd::GetControlDispatch() const { return m_pData->pDisp; }
