#pragma once
/// \file
/// A window that shows a drawing it owns.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Wnd.h>

#include <memory>

class CDataExchange;
class CKresta;

/// A window that shows a drawing it owns: lines, arcs and texts, fitted to
/// the drawing's view rectangle (CKresta::ZoomAll, Zoom). SHX fonts do not
/// exist on this platform, so texts are drawn with an installed font of the
/// same kind (GetDisplayFamily). A dialog binds the view to its template's
/// "CKrestaView" placeholder with DDX_DomControl.
class KIVRA_EXPORT CKrestaView : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CKrestaView)
public:
    CKrestaView();
    ~CKrestaView() override;

    /// The drawing the view shows; it lives as long as the view.
    CKresta* GetKresta() const { return m_pKresta.get(); }
    /// 1: texts use their style's fonts; 0: every text uses the plain sans-serif face.
    void SetUseShx(int bUseShx);
    int GetUseShx() const { return m_bUseShx; } ///< \copydoc SetUseShx
    /// The installed font family a text of the style is drawn with: the
    /// style's font when it names an installed family, else a family of the
    /// SHX font's kind (serif, sans-serif, monospace).
    CString GetDisplayFamily(const CString& sStyle) const;

    /// Creates the view's window in pParentWnd at rect (client pixels) with
    /// the control id nID; FALSE when it has one or the parent has no window.
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);
    /// Creates the view's window inside a window that has no window object
    /// (a host program's own widget), or as a window of its own for null;
    /// the host places and shows it.
    BOOL CreateInHandle(HWND hParent);

protected:
    /// The template holds a placeholder; the view's widget takes its place.
    BOOL SubclassWindow(HWND hWnd) override;
    void OnDestroy() override;

    BOOL m_bBlackBack = TRUE;
    BOOL m_bSmooth = TRUE;

private:
    std::unique_ptr<CKresta> m_pKresta;
    int m_bUseShx = 0;
};

/// Binds the view to the dialog's "CKrestaView" control (once).
KIVRA_EXPORT void DDX_DomControl(CDataExchange* pDX, int nIDC, CKrestaView& rControl);
