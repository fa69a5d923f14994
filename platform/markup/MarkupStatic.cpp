/*
 * Shows a parsed markup page in a Qt widget that stands in for a static control. SetMarkupText
 * parses into the document held by Doc, and the view paints that same document through a pointer,
 * so text can be set before or after the widget exists. Create makes a placeholder and hands it to
 * SubclassWindow, which swaps the view in for it.
 */
#include "platform/markup/MarkupStatic.h"

#include "platform/afxui/private/Controls.h"
#include "platform/afxui/private/QtBridge.h"
#include "platform/markup/private/MarkupDocument.h"

#include <QPaintEvent>
#include <QPainter>

KIVRA_IMPLEMENT_DYNAMIC(CMarkupStatic, CStatic)

struct CMarkupStatic::Doc {
    markup::Document document;
    // QPointer turns null when Qt destroys the widget, so a later SetMarkupText skips the repaint.
    QPointer<QWidget> view;
};

namespace {

class MarkupView : public QWidget {
public:
    MarkupView(const markup::Document* pDoc, QWidget* pParent) : QWidget(pParent), m_pDoc(pDoc) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        m_pDoc->Paint(p, QRectF(rect()));
    }

private:
    // Not owned: the control's own document, which Parse refills in place, so the pointer holds
    // across new texts.
    const markup::Document* m_pDoc;
};

} // namespace

CMarkupStatic::CMarkupStatic() : m_pDoc(std::make_unique<Doc>()) {}

CMarkupStatic::~CMarkupStatic() = default;

void CMarkupStatic::SetMarkupText(const char* pszMarkup)
{
    m_sMarkup = pszMarkup ? pszMarkup : "";
    m_pDoc->document.Parse(afxui::ToQ(m_sMarkup));
    if (m_pDoc->view)
        m_pDoc->view->update();
}

BOOL CMarkupStatic::IsMarkupValid() const { return m_pDoc->document.IsValid(); }

CString CMarkupStatic::GetPlainText() const { return afxui::FromQ(m_pDoc->document.PlainText()); }

BOOL CMarkupStatic::Create(const char*, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (GetSafeHwnd())
        return FALSE;
    QWidget* pPlaceholder = afxui::CreatePlaceholder(pParentWnd, rect, nID);
    if (!pPlaceholder)
        return FALSE;
    pPlaceholder->setVisible((dwStyle & WS_VISIBLE) != 0);
    return SubclassWindow(pPlaceholder);
}

BOOL CMarkupStatic::SubclassWindow(HWND hWnd)
{
    // The template holds a plain static; the page view takes its place, id and geometry.
    const auto placeholder = afxui::FindPlaceholder(this, hWnd);
    if (!placeholder)
        return FALSE;
    auto* pView = new MarkupView(&m_pDoc->document, placeholder->Parent());
    afxui::ReplacePlaceholder(this, *placeholder, pView);
    m_pDoc->view = pView;
    return TRUE;
}
