#pragma once
// A window for the Rich Textbox control: every property and method of the
// control as a member function that forwards to the control's dispatch
// interface by dispatch id (a property get, put, put by reference or a
// method call) and converts the types. Errors the control reports reach the
// caller as COleDispatchException.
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
    static CLSID GetClsid();

    /// The class name and the creation context are ignored: the window is
    /// always the control of GetClsid().
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    /// The persistence arguments go to the control unchanged.
    BOOL Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                CFile* pPersist = nullptr, BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);

    /// Properties.
    LONG GetAppearance();
    void SetAppearance(LONG newValue);
    ULONG GetBackColor();
    void SetBackColor(ULONG newValue);
    LONG GetBorderStyle();
    void SetBorderStyle(LONG newValue);
    float GetBulletIndent();
    void SetBulletIndent(float newValue);
    BOOL GetDisableNoScroll();
    void SetDisableNoScroll(BOOL newValue);
    BOOL GetEnabled();
    void SetEnabled(BOOL newValue);
    CString GetFileName();
    void SetFileName(const char* lpszNewValue);
    LPDISPATCH GetFont();
    void SetRefFont(LPDISPATCH newValue);
    BOOL GetHideSelection();
    void SetHideSelection(BOOL newValue);
    LONG GetHwnd();
    void SetHwnd(LONG newValue);
    BOOL GetLocked();
    void SetLocked(BOOL newValue);
    LONG GetMaxLength();
    void SetMaxLength(LONG newValue);
    CPictureCG GetMouseIcon();
    void SetMouseIcon(LPDISPATCH newValue);
    void SetRefMouseIcon(LPDISPATCH newValue);
    LONG GetMousePointer();
    void SetMousePointer(LONG newValue);
    BOOL GetMultiLine();
    void SetMultiLine(BOOL newValue);
    float GetRightMargin();
    void SetRightMargin(float newValue);
    LONG GetScrollBars();
    void SetScrollBars(LONG newValue);
    VARIANT GetSelAlignment();
    void SetSelAlignment(const VARIANT& newValue);
    VARIANT GetSelBold();
    void SetSelBold(const VARIANT& newValue);
    VARIANT GetSelBullet();
    void SetSelBullet(const VARIANT& newValue);
    VARIANT GetSelCharOffset();
    void SetSelCharOffset(const VARIANT& newValue);
    VARIANT GetSelColor();
    void SetSelColor(const VARIANT& newValue);
    VARIANT GetSelFontName();
    void SetSelFontName(const VARIANT& newValue);
    VARIANT GetSelFontSize();
    void SetSelFontSize(const VARIANT& newValue);
    VARIANT GetSelHangingIndent();
    void SetSelHangingIndent(const VARIANT& newValue);
    VARIANT GetSelIndent();
    void SetSelIndent(const VARIANT& newValue);
    VARIANT GetSelItalic();
    void SetSelItalic(const VARIANT& newValue);
    LONG GetSelLength();
    void SetSelLength(LONG newValue);
    VARIANT GetSelProtected();
    void SetSelProtected(const VARIANT& newValue);
    VARIANT GetSelRightIndent();
    void SetSelRightIndent(const VARIANT& newValue);
    CString GetSelRTF();
    void SetSelRTF(const char* lpszNewValue);
    LONG GetSelStart();
    void SetSelStart(LONG newValue);
    VARIANT GetSelStrikeThru();
    void SetSelStrikeThru(const VARIANT& newValue);
    VARIANT GetSelTabCount();
    void SetSelTabCount(const VARIANT& newValue);
    VARIANT GetSelTabs(short nElement);
    void SetSelTabs(short nElement, const VARIANT& newValue);
    CString GetSelText();
    void SetSelText(const char* lpszNewValue);
    VARIANT GetSelUnderline();
    void SetSelUnderline(const VARIANT& newValue);
    CString GetText();
    void SetText(const char* lpszNewValue);
    CString GetTextRTF();
    void SetTextRTF(const char* lpszNewValue);
    LPDISPATCH GetOLEObjects();
    BOOL GetAutoVerbMenu();
    void SetAutoVerbMenu(BOOL newValue);
    LONG GetOLEDragMode();
    void SetOLEDragMode(LONG newValue);
    LONG GetOLEDropMode();
    void SetOLEDropMode(LONG newValue);

    /// Methods.
    LONG Find(const char* bstrString, const VARIANT& vStart, const VARIANT& vEnd, const VARIANT& vOptions);
    LONG GetLineFromChar(LONG lChar);
    void LoadFile(const char* bstrFilename, const VARIANT& vFileType);
    void Refresh();
    void SaveFile(const char* bstrFilename, const VARIANT& vFlags);
    void Span(const char* bstrCharacterSet, const VARIANT& vForward, const VARIANT& vNegate);
    void UpTo(const char* bstrCharacterSet, const VARIANT& vForward, const VARIANT& vNegate);
    void OLEDrag();
    void SelPrint(LONG lHDC, const VARIANT& vStartDoc);
};
