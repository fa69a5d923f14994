/*
 * Turns typed C++ calls into Automation calls on the rich text control. A call names a dispatch
 * id, the kind of access, the type of the result and a string of argument types, and InvokeHelper
 * does the rest. The get and put of one property share an id and differ in the kind of access.
 * Nothing is cached here, so a getter asks the live control again each time, and the control must
 * have been created before any accessor is used. The ids and types have to agree with the
 * control's type library; the compiler can't check them.
 */
#include "dialogs/RichText.h"

// Lets the framework make an object of this class from its run-time class information, as well as
// by a plain declaration.
KIVRA_IMPLEMENT_DYNCREATE(CRichText, COleControlWnd)

CLSID CRichText::GetClsid() { return {0x3b7c8860, 0xd78f, 0x101b, {0xb9, 0xb5, 0x4, 0x2, 0x1c, 0x0, 0x94, 0x2}}; }

BOOL CRichText::Create(const char*, const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, void*)
{
    return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

// Differs from the overload above in having no class name: a call that starts with two strings
// picks the other one, a call with one string followed by the style picks this one.
BOOL CRichText::Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CFile* pPersist, BOOL bStorage, BSTR bstrLicKey)
{
    return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID, pPersist, bStorage, bstrLicKey);
}

LONG CRichText::GetAppearance()
{
    // The variable's C++ type must match the VT_ code in the call, because InvokeHelper receives
    // its address as an untyped pointer and writes through it.
    LONG result = 0;
    InvokeHelper(0x1d, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetAppearance(LONG newValue)
{
    // Holds a type code for the argument that follows it in the call. The argument list itself
    // carries no types, so a code that disagrees with the value passed would make InvokeHelper
    // misread it. Change the two together.
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x1d, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

ULONG CRichText::GetBackColor()
{
    ULONG result = 0;
    // Negative ids are the stock ids OLE reserves for properties common to many controls; the
    // positive ones belong to this control's own interface.
    InvokeHelper(-501, DISPATCH_PROPERTYGET, VT_UI4, &result, nullptr);
    return result;
}

void CRichText::SetBackColor(ULONG newValue)
{
    // Unsigned because an OLE colour may have its top bit set to mark a system colour: 0x80000005
    // stands for the window background and would turn negative as a LONG.
    static const BYTE parms[] = VTS_UI4;
    InvokeHelper(-501, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::GetBorderStyle()
{
    LONG result = 0;
    InvokeHelper(0x17, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetBorderStyle(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x17, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

float CRichText::GetBulletIndent()
{
    float result = 0.0f;
    InvokeHelper(0x1e, DISPATCH_PROPERTYGET, VT_R4, &result, nullptr);
    return result;
}

void CRichText::SetBulletIndent(float newValue)
{
    // A float passed through a variable argument list is widened to double; VTS_R4 tells
    // InvokeHelper that the property itself takes a single-precision value.
    static const BYTE parms[] = VTS_R4;
    InvokeHelper(0x1e, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

BOOL CRichText::GetDisableNoScroll()
{
    // Automation booleans are 16 bits wide with -1 for true, but the result variable has to be a
    // full BOOL, since that is what InvokeHelper stores for VT_BOOL. Test it for non-zero rather
    // than comparing it with -1.
    BOOL result = 0;
    InvokeHelper(0x7, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
    return result;
}

void CRichText::SetDisableNoScroll(BOOL newValue)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(0x7, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

BOOL CRichText::GetEnabled()
{
    BOOL result = 0;
    InvokeHelper(-514, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
    return result;
}

void CRichText::SetEnabled(BOOL newValue)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(-514, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

CString CRichText::GetFileName()
{
    // For VT_BSTR the address must be that of a CString object, not of a BSTR: the text is
    // converted into it, and the caller has no system string to free.
    CString result;
    InvokeHelper(0x13, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
    return result;
}

void CRichText::SetFileName(const char* lpszNewValue)
{
    // The argument is an ordinary char string; the BSTR the control needs is made for the call, so
    // callers should not pass one themselves.
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(0x13, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, lpszNewValue);
}

LPDISPATCH CRichText::GetFont()
{
    // Comes back as a bare interface pointer. By the COM rules the reference now belongs to the
    // caller, who must release it or hand it to a dispatch driver that does.
    LPDISPATCH result = nullptr;
    InvokeHelper(-512, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, nullptr);
    return result;
}

void CRichText::SetRefFont(LPDISPATCH newValue)
{
    static const BYTE parms[] = VTS_DISPATCH;
    // PROPERTYPUTREF assigns the font object itself. A plain put could be taken as an assignment
    // of the object's default value, which is why the kind of access matters for object
    // properties.
    InvokeHelper(-512, DISPATCH_PROPERTYPUTREF, VT_EMPTY, nullptr, parms, newValue);
}

BOOL CRichText::GetHideSelection()
{
    BOOL result = 0;
    InvokeHelper(0x2, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
    return result;
}

void CRichText::SetHideSelection(BOOL newValue)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(0x2, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::GetHwnd()
{
    // This is the handle the control reports, as an integer to be cast to HWND; the wrapper's own
    // window member is not consulted.
    LONG result = 0;
    InvokeHelper(-515, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetHwnd(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(-515, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

BOOL CRichText::GetLocked()
{
    BOOL result = 0;
    InvokeHelper(0x16, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
    return result;
}

void CRichText::SetLocked(BOOL newValue)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(0x16, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::GetMaxLength()
{
    LONG result = 0;
    InvokeHelper(0xc, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetMaxLength(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0xc, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

CPictureCG CRichText::GetMouseIcon()
{
    LPDISPATCH pDispatch = nullptr;
    InvokeHelper(0x6, DISPATCH_PROPERTYGET, VT_DISPATCH, &pDispatch, nullptr);
    // The returned driver takes over the reference obtained above and releases it when destroyed,
    // so this function must not release pDispatch as well. GetFont, in contrast, leaves that duty
    // to its caller.
    return CPictureCG(pDispatch);
}

void CRichText::SetMouseIcon(LPDISPATCH newValue)
{
    static const BYTE parms[] = VTS_DISPATCH;
    // Same id as SetRefMouseIcon below; DISPATCH_PROPERTYPUT against DISPATCH_PROPERTYPUTREF is
    // the sole difference, and the control decides how it treats the two.
    InvokeHelper(0x6, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

void CRichText::SetRefMouseIcon(LPDISPATCH newValue)
{
    static const BYTE parms[] = VTS_DISPATCH;
    InvokeHelper(0x6, DISPATCH_PROPERTYPUTREF, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::GetMousePointer()
{
    LONG result = 0;
    InvokeHelper(0x1, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetMousePointer(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x1, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

BOOL CRichText::GetMultiLine()
{
    BOOL result = 0;
    InvokeHelper(0x3, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
    return result;
}

void CRichText::SetMultiLine(BOOL newValue)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(0x3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

float CRichText::GetRightMargin()
{
    // Measured as a float like the bullet indent, so the VT_R4 code and the float variable have to
    // stay paired; an integer variable here would receive the raw bits of the float.
    float result = 0.0f;
    InvokeHelper(0x20, DISPATCH_PROPERTYGET, VT_R4, &result, nullptr);
    return result;
}

void CRichText::SetRightMargin(float newValue)
{
    static const BYTE parms[] = VTS_R4;
    InvokeHelper(0x20, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::GetScrollBars()
{
    LONG result = 0;
    InvokeHelper(0x4, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetScrollBars(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x4, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

VARIANT CRichText::GetSelAlignment()
{
    // A variant because the selection may have no single answer: when it mixes several alignments
    // the control returns VT_NULL. Callers must look at vt before they read the value. The same
    // holds for the other selection formatting getters below.
    VARIANT result;
    InvokeHelper(0x1c, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelAlignment(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    // VTS_VARIANT expects the address of the variant. Passing newValue itself would push the whole
    // structure into the argument list, where InvokeHelper looks for a pointer.
    InvokeHelper(0x1c, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelBold()
{
    VARIANT result;
    InvokeHelper(0x18, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelBold(const VARIANT& newValue)
{
    // The control interprets the variant, so it should hold the type the property uses; for a
    // yes-or-no format such as this that is VT_BOOL with VARIANT_TRUE, which is -1, for true.
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x18, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelBullet()
{
    VARIANT result;
    InvokeHelper(0x1f, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelBullet(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x1f, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelCharOffset()
{
    VARIANT result;
    InvokeHelper(0x10, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelCharOffset(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x10, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelColor()
{
    VARIANT result;
    InvokeHelper(0xd, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelColor(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0xd, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelFontName()
{
    // When the selection has one font the variant holds a BSTR, and the caller owns it: clear it
    // with VariantClear, or take it into a COleVariant, or the string leaks.
    VARIANT result;
    InvokeHelper(0xe, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelFontName(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0xe, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelFontSize()
{
    VARIANT result;
    InvokeHelper(0xf, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelFontSize(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0xf, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelHangingIndent()
{
    VARIANT result;
    InvokeHelper(0x12, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelHangingIndent(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x12, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelIndent()
{
    VARIANT result;
    InvokeHelper(0x11, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelIndent(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x11, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelItalic()
{
    VARIANT result;
    InvokeHelper(0x19, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelItalic(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x19, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

LONG CRichText::GetSelLength()
{
    // A plain LONG, unlike the formatting getters, since a selection has one length whatever its
    // formatting; 0 means a bare insertion point.
    LONG result = 0;
    InvokeHelper(0x5, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetSelLength(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x5, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

VARIANT CRichText::GetSelProtected()
{
    VARIANT result;
    InvokeHelper(0x30, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelProtected(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x30, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelRightIndent()
{
    VARIANT result;
    InvokeHelper(0x15, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelRightIndent(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x15, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

CString CRichText::GetSelRTF()
{
    // The selected text together with its RTF codes. GetSelText returns the same stretch as plain
    // characters, without fonts, colours or paragraph settings.
    CString result;
    InvokeHelper(0xb, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
    return result;
}

void CRichText::SetSelRTF(const char* lpszNewValue)
{
    // Writing replaces the current selection; with an empty selection the text is inserted at the
    // insertion point. The string should be RTF, whereas SetSelText takes plain text.
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(0xb, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, lpszNewValue);
}

LONG CRichText::GetSelStart()
{
    LONG result = 0;
    InvokeHelper(0x8, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetSelStart(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x8, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

VARIANT CRichText::GetSelStrikeThru()
{
    VARIANT result;
    InvokeHelper(0x1a, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelStrikeThru(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x1a, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelTabCount()
{
    VARIANT result;
    InvokeHelper(0x14, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelTabCount(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x14, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

VARIANT CRichText::GetSelTabs(short nElement)
{
    VARIANT result;
    // An indexed property: the element number travels as an argument of the get, so this getter
    // needs a type string where the others pass nullptr.
    static const BYTE parms[] = VTS_I2;
    InvokeHelper(0x28, DISPATCH_PROPERTYGET, VT_VARIANT, &result, parms, nElement);
    return result;
}

void CRichText::SetSelTabs(short nElement, const VARIANT& newValue)
{
    // The two macros are adjacent string literals, which the compiler joins into one list: the
    // index first, the new value last. Automation expects the assigned value after any index
    // arguments, so the order can't be swapped.
    static const BYTE parms[] = VTS_I2 VTS_VARIANT;
    InvokeHelper(0x28, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, nElement, &newValue);
}

CString CRichText::GetSelText()
{
    CString result;
    InvokeHelper(0x9, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
    return result;
}

void CRichText::SetSelText(const char* lpszNewValue)
{
    // Carries no formatting of its own. To insert formatted text use SetSelRTF, which goes to a
    // different id.
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(0x9, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, lpszNewValue);
}

VARIANT CRichText::GetSelUnderline()
{
    VARIANT result;
    InvokeHelper(0x1b, DISPATCH_PROPERTYGET, VT_VARIANT, &result, nullptr);
    return result;
}

void CRichText::SetSelUnderline(const VARIANT& newValue)
{
    static const BYTE parms[] = VTS_VARIANT;
    InvokeHelper(0x1b, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, &newValue);
}

CString CRichText::GetText()
{
    CString result;
    InvokeHelper(-517, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
    return result;
}

void CRichText::SetText(const char* lpszNewValue)
{
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(-517, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, lpszNewValue);
}

CString CRichText::GetTextRTF()
{
    // The whole document with its formatting codes, as against GetText, which drops them. Text
    // that must survive a round trip with its formatting has to go through this pair.
    CString result;
    InvokeHelper(0xa, DISPATCH_PROPERTYGET, VT_BSTR, &result, nullptr);
    return result;
}

void CRichText::SetTextRTF(const char* lpszNewValue)
{
    static const BYTE parms[] = VTS_BSTR;
    InvokeHelper(0xa, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, lpszNewValue);
}

LPDISPATCH CRichText::GetOLEObjects()
{
    // A collection object with no matching setter. The caller receives the reference and must
    // release it, as with GetFont.
    LPDISPATCH result = nullptr;
    InvokeHelper(0x2a, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, nullptr);
    return result;
}

BOOL CRichText::GetAutoVerbMenu()
{
    BOOL result = 0;
    InvokeHelper(0x2b, DISPATCH_PROPERTYGET, VT_BOOL, &result, nullptr);
    return result;
}

void CRichText::SetAutoVerbMenu(BOOL newValue)
{
    static const BYTE parms[] = VTS_BOOL;
    InvokeHelper(0x2b, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::GetOLEDragMode()
{
    LONG result = 0;
    InvokeHelper(0x60e, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetOLEDragMode(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x60e, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::GetOLEDropMode()
{
    LONG result = 0;
    InvokeHelper(0x60f, DISPATCH_PROPERTYGET, VT_I4, &result, nullptr);
    return result;
}

void CRichText::SetOLEDropMode(LONG newValue)
{
    static const BYTE parms[] = VTS_I4;
    InvokeHelper(0x60f, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, newValue);
}

LONG CRichText::Find(const char* bstrString, const VARIANT& vStart, const VARIANT& vEnd, const VARIANT& vOptions)
{
    LONG result = 0;
    // VTS_PVARIANT passes the variants by reference, unlike the VTS_VARIANT of the property puts.
    // To leave an optional argument out, pass a variant of type VT_ERROR holding
    // DISP_E_PARAMNOTFOUND; an empty variant counts as a value.
    static const BYTE parms[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
    // Returns the position of the match, or -1 when the text is not found. Position 0 is a valid
    // match at the very start, so don't test the result as a boolean.
    InvokeHelper(0x22, DISPATCH_METHOD, VT_I4, &result, parms, bstrString, &vStart, &vEnd, &vOptions);
    return result;
}

LONG CRichText::GetLineFromChar(LONG lChar)
{
    LONG result = 0;
    static const BYTE parms[] = VTS_I4;
    // Takes a character position and returns a line index, both counted from 0, so a character in
    // the first line gives 0.
    InvokeHelper(0x21, DISPATCH_METHOD, VT_I4, &result, parms, lChar);
    return result;
}

void CRichText::LoadFile(const char* bstrFilename, const VARIANT& vFileType)
{
    static const BYTE parms[] = VTS_BSTR VTS_PVARIANT;
    // There is no result to test: a failure the control reports arrives as an exception, so
    // callers that load user-chosen files should be ready to catch it.
    InvokeHelper(0x25, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bstrFilename, &vFileType);
}

void CRichText::Refresh()
{
    // Neither arguments nor a result, hence the two null pointers and VT_EMPTY.
    InvokeHelper(-550, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CRichText::SaveFile(const char* bstrFilename, const VARIANT& vFlags)
{
    static const BYTE parms[] = VTS_BSTR VTS_PVARIANT;
    InvokeHelper(0x26, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bstrFilename, &vFlags);
}

void CRichText::Span(const char* bstrCharacterSet, const VARIANT& vForward, const VARIANT& vNegate)
{
    static const BYTE parms[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT;
    // Extends the selection over a run of characters from the set. With "123abc", the insertion
    // point at 0, the digits as the set, forward true and negate false, the selection becomes
    // "123". Nothing is returned; read GetSelStart and GetSelLength afterwards.
    InvokeHelper(0x23, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bstrCharacterSet, &vForward, &vNegate);
}

void CRichText::UpTo(const char* bstrCharacterSet, const VARIANT& vForward, const VARIANT& vNegate)
{
    static const BYTE parms[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT;
    // Takes the same arguments as Span but moves the insertion point instead of selecting: in
    // "123abc", going forward from 0 with the set "abc", it stops at 3, just before the "a".
    InvokeHelper(0x24, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, bstrCharacterSet, &vForward, &vNegate);
}

void CRichText::OLEDrag()
{
    InvokeHelper(0x610, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CRichText::SelPrint(LONG lHDC, const VARIANT& vStartDoc)
{
    static const BYTE parms[] = VTS_I4 VTS_PVARIANT;
    // The device context goes over as an integer and is not released here; it stays the caller's,
    // and must remain valid during the call.
    InvokeHelper(0x27, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, lHDC, &vStartDoc);
}
