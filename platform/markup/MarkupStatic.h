#pragma once
/// \file
/// The component library's markup static.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Static.h>

/// The component library's markup static: a static control that renders a
/// page of markup in a XAML subset (Page, Grid with row and column
/// definitions, Border, StackPanel, TextBlock with Run and LineBreak, solid
/// and linear gradient brushes). Bound to a template's static by
/// DDX_Control, it takes that control's place.
class KIVRA_EXPORT CMarkupStatic : public CStatic {
    KIVRA_DECLARE_DYNAMIC(CMarkupStatic)
public:
    CMarkupStatic();
    ~CMarkupStatic() override;

    /// Creates the control in the parent's client pixels.
    BOOL Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

    /// Parses and shows the markup. Markup that does not parse shows nothing
    /// (IsMarkupValid tells); the text is kept either way.
    void SetMarkupText(const char* pszMarkup);
    const CString& GetMarkupText() const { return m_sMarkup; } ///< the markup last set, as given
    BOOL IsMarkupValid() const; ///< whether that markup parsed (and is shown)
    /// The texts of the page's text blocks, one line per block (line breaks
    /// inside a block as '\n'), in document order.
    CString GetPlainText() const;

protected:
    BOOL SubclassWindow(HWND hWnd) override;

private:
    struct Doc;
    CString m_sMarkup;
    std::unique_ptr<Doc> m_pDoc;
};
