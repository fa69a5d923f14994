#pragma once
// Building the widgets of the window layer's controls, shared by template
// realisation and the controls' Create.
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/WinTypes.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CWnd;

namespace afxui {

// The widget for a control kind and style, as a child of pParent.
QWidget* CreateControlWidget(DLGITEMKIND nKind, DWORD dwStyle, const QString& sText, QWidget* pParent);
// Makes the control a child of pOwner with the id: registered, its
// notifications sent to the owner, its input passed to PreTranslateMessage.
void AdoptControl(CWnd* pOwner, int nID, QWidget* pCtrl);
// Controls of other libraries (the grid, the drawing view, the markup static,
// ActiveX controls) stand in a template as a plain placeholder widget, and
// their class puts its own widget in its place. CreatePlaceholder makes one
// for a control created in code (client pixels).
QWidget* CreatePlaceholder(CWnd* pParentWnd, const RECT& rect, UINT nID);
struct Placeholder {
    QWidget* pWidget;
    CWnd* pOwner;  // the window object its notifications go to
    int nID;
    QWidget* Parent() const { return pWidget->parentWidget(); }
};
// The placeholder behind hWnd that pWnd may replace: none when pWnd has a
// window already or hWnd is no control of a window object.
std::optional<Placeholder> FindPlaceholder(const CWnd* pWnd, HWND hWnd);
// pCtrl takes the placeholder's geometry, visibility and stacking, id and
// owner (AdoptControl), and becomes pWnd's window; the placeholder goes.
void ReplacePlaceholder(CWnd* pWnd, const Placeholder& placeholder, QWidget* pCtrl);
// A window object of the class that fits the widget (CButton, CComboBox, ...).
std::unique_ptr<CWnd> MakeWrapper(QWidget* pCtrl);
// Sends WM_CREATE to a window object whose window exists but has no controls
// yet; false when its handler answered -1 (the window is not to be made).
bool SendCreate(CWnd* pWnd, const char* pszName, int cx, int cy);
inline bool SendCreate(CWnd* pWnd, const CDialogTemplate& t)
{
    return SendCreate(pWnd, t.pszCaption, t.ToPixelsX(t.cx), t.ToPixelsY(t.cy));
}
// Realises a template's controls on the owner's window (sized to the template).
void RealiseTemplate(CWnd* pOwner, const CDialogTemplate& dlgTemplate);
// The template's font for the dialog.
QFont TemplateFont(const CDialogTemplate& dlgTemplate);

} // namespace afxui
