#pragma once
/// \file
/// A window for the Rich Textbox control.
#include <kivraconfig/Export.h>
#include <kivraconfig/dialogs/PictureCG.h>
#include <kivraconfig/platform/activex/OleControlWnd.h>

/// A window for the Rich Textbox control: every property and method of the
/// control as a member function that forwards to the control's dispatch
/// interface by dispatch id (a property get, put, put by reference or a
/// method call) and converts the types. Errors the control reports reach the
/// caller as COleDispatchException.
class KIVRA_EXPORT CRichText : public COleControlWnd {
    KIVRA_DECLARE_DYNCREATE(CRichText)
public:
    /// The control's class id, {3B7C8860-D78F-101B-B9B5-04021C009402}.
    static CLSID GetClsid();

    /// The class name and the creation context are ignored: the window is
    /// always the control of GetClsid().
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    /// The persistence arguments go to the control unchanged.
    BOOL Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                CFile* pPersist = nullptr, BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);

    // Properties.
    /// The control's Appearance property.
    LONG GetAppearance();
    /// Sets the control's Appearance property.
    void SetAppearance(LONG newValue);
    /// The control's BackColor property.
    ULONG GetBackColor();
    /// Sets the control's BackColor property.
    void SetBackColor(ULONG newValue);
    /// The control's BorderStyle property.
    LONG GetBorderStyle();
    /// Sets the control's BorderStyle property.
    void SetBorderStyle(LONG newValue);
    /// The control's BulletIndent property.
    float GetBulletIndent();
    /// Sets the control's BulletIndent property.
    void SetBulletIndent(float newValue);
    /// The control's DisableNoScroll property.
    BOOL GetDisableNoScroll();
    /// Sets the control's DisableNoScroll property.
    void SetDisableNoScroll(BOOL newValue);
    /// The control's Enabled property.
    BOOL GetEnabled();
    /// Sets the control's Enabled property.
    void SetEnabled(BOOL newValue);
    /// The control's FileName property.
    CString GetFileName();
    /// Sets the control's FileName property.
    void SetFileName(const char* lpszNewValue);
    /// The control's Font property.
    LPDISPATCH GetFont();
    /// Sets the control's RefFont property.
    void SetRefFont(LPDISPATCH newValue);
    /// The control's HideSelection property.
    BOOL GetHideSelection();
    /// Sets the control's HideSelection property.
    void SetHideSelection(BOOL newValue);
    /// The control's Hwnd property.
    LONG GetHwnd();
    /// Sets the control's Hwnd property.
    void SetHwnd(LONG newValue);
    /// The control's Locked property.
    BOOL GetLocked();
    /// Sets the control's Locked property.
    void SetLocked(BOOL newValue);
    /// The control's MaxLength property.
    LONG GetMaxLength();
    /// Sets the control's MaxLength property.
    void SetMaxLength(LONG newValue);
    /// The control's MouseIcon property.
    CPictureCG GetMouseIcon();
    /// Sets the control's MouseIcon property.
    void SetMouseIcon(LPDISPATCH newValue);
    /// Sets the control's RefMouseIcon property.
    void SetRefMouseIcon(LPDISPATCH newValue);
    /// The control's MousePointer property.
    LONG GetMousePointer();
    /// Sets the control's MousePointer property.
    void SetMousePointer(LONG newValue);
    /// The control's MultiLine property.
    BOOL GetMultiLine();
    /// Sets the control's MultiLine property.
    void SetMultiLine(BOOL newValue);
    /// The control's RightMargin property.
    float GetRightMargin();
    /// Sets the control's RightMargin property.
    void SetRightMargin(float newValue);
    /// The control's ScrollBars property.
    LONG GetScrollBars();
    /// Sets the control's ScrollBars property.
    void SetScrollBars(LONG newValue);
    /// The control's SelAlignment property.
    VARIANT GetSelAlignment();
    /// Sets the control's SelAlignment property.
    void SetSelAlignment(const VARIANT& newValue);
    /// The control's SelBold property.
    VARIANT GetSelBold();
    /// Sets the control's SelBold property.
    void SetSelBold(const VARIANT& newValue);
    /// The control's SelBullet property.
    VARIANT GetSelBullet();
    /// Sets the control's SelBullet property.
    void SetSelBullet(const VARIANT& newValue);
    /// The control's SelCharOffset property.
    VARIANT GetSelCharOffset();
    /// Sets the control's SelCharOffset property.
    void SetSelCharOffset(const VARIANT& newValue);
    /// The control's SelColor property.
    VARIANT GetSelColor();
    /// Sets the control's SelColor property.
    void SetSelColor(const VARIANT& newValue);
    /// The control's SelFontName property.
    VARIANT GetSelFontName();
    /// Sets the control's SelFontName property.
    void SetSelFontName(const VARIANT& newValue);
    /// The control's SelFontSize property.
    VARIANT GetSelFontSize();
    /// Sets the control's SelFontSize property.
    void SetSelFontSize(const VARIANT& newValue);
    /// The control's SelHangingIndent property.
    VARIANT GetSelHangingIndent();
    /// Sets the control's SelHangingIndent property.
    void SetSelHangingIndent(const VARIANT& newValue);
    /// The control's SelIndent property.
    VARIANT GetSelIndent();
    /// Sets the control's SelIndent property.
    void SetSelIndent(const VARIANT& newValue);
    /// The control's SelItalic property.
    VARIANT GetSelItalic();
    /// Sets the control's SelItalic property.
    void SetSelItalic(const VARIANT& newValue);
    /// The control's SelLength property.
    LONG GetSelLength();
    /// Sets the control's SelLength property.
    void SetSelLength(LONG newValue);
    /// The control's SelProtected property.
    VARIANT GetSelProtected();
    /// Sets the control's SelProtected property.
    void SetSelProtected(const VARIANT& newValue);
    /// The control's SelRightIndent property.
    VARIANT GetSelRightIndent();
    /// Sets the control's SelRightIndent property.
    void SetSelRightIndent(const VARIANT& newValue);
    /// The control's SelRTF property.
    CString GetSelRTF();
    /// Sets the control's SelRTF property.
    void SetSelRTF(const char* lpszNewValue);
    /// The control's SelStart property.
    LONG GetSelStart();
    /// Sets the control's SelStart property.
    void SetSelStart(LONG newValue);
    /// The control's SelStrikeThru property.
    VARIANT GetSelStrikeThru();
    /// Sets the control's SelStrikeThru property.
    void SetSelStrikeThru(const VARIANT& newValue);
    /// The control's SelTabCount property.
    VARIANT GetSelTabCount();
    /// Sets the control's SelTabCount property.
    void SetSelTabCount(const VARIANT& newValue);
    /// The control's SelTabs property.
    VARIANT GetSelTabs(short nElement);
    /// Sets the control's SelTabs property.
    void SetSelTabs(short nElement, const VARIANT& newValue);
    /// The control's SelText property.
    CString GetSelText();
    /// Sets the control's SelText property.
    void SetSelText(const char* lpszNewValue);
    /// The control's SelUnderline property.
    VARIANT GetSelUnderline();
    /// Sets the control's SelUnderline property.
    void SetSelUnderline(const VARIANT& newValue);
    /// The control's Text property.
    CString GetText();
    /// Sets the control's Text property.
    void SetText(const char* lpszNewValue);
    /// The control's TextRTF property.
    CString GetTextRTF();
    /// Sets the control's TextRTF property.
    void SetTextRTF(const char* lpszNewValue);
    /// The control's OLEObjects property.
    LPDISPATCH GetOLEObjects();
    /// The control's AutoVerbMenu property.
    BOOL GetAutoVerbMenu();
    /// Sets the control's AutoVerbMenu property.
    void SetAutoVerbMenu(BOOL newValue);
    /// The control's OLEDragMode property.
    LONG GetOLEDragMode();
    /// Sets the control's OLEDragMode property.
    void SetOLEDragMode(LONG newValue);
    /// The control's OLEDropMode property.
    LONG GetOLEDropMode();
    /// Sets the control's OLEDropMode property.
    void SetOLEDropMode(LONG newValue);

    // Methods.
    /// Calls the control's Find method.
    LONG Find(const char* bstrString, const VARIANT& vStart, const VARIANT& vEnd, const VARIANT& vOptions);
    /// Calls the control's GetLineFromChar method: the line of a character position.
    LONG GetLineFromChar(LONG lChar);
    /// Calls the control's LoadFile method.
    void LoadFile(const char* bstrFilename, const VARIANT& vFileType);
    /// Calls the control's Refresh method.
    void Refresh();
    /// Calls the control's SaveFile method.
    void SaveFile(const char* bstrFilename, const VARIANT& vFlags);
    /// Calls the control's Span method.
    void Span(const char* bstrCharacterSet, const VARIANT& vForward, const VARIANT& vNegate);
    /// Calls the control's UpTo method.
    void UpTo(const char* bstrCharacterSet, const VARIANT& vForward, const VARIANT& vNegate);
    /// Calls the control's OLEDrag method.
    void OLEDrag();
    /// Calls the control's SelPrint method.
    void SelPrint(LONG lHDC, const VARIANT& vStartDoc);
};
