#pragma once
/// \file
/// A dialog built from a dialog template identified by its resource id, modal (DoModal) or modeless
/// (Create).
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Wnd.h>

#include <memory>

class CDataExchange;

/// A dialog built from a dialog template identified by its resource id,
/// modal (DoModal) or modeless (Create). Its controls are those of the
/// template; DoDataExchange moves values between them and the members.
class KIVRA_EXPORT CDialog : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CDialog)
public:
    /// A dialog of the template nIDTemplate above pParentWnd (not owned; null: no parent); no window yet.
    explicit CDialog(UINT nIDTemplate = 0, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    UINT GetTemplateId() const { return m_nIDTemplate; } ///< the template's id

    /// Shows the dialog and returns when it ends: the result given to
    /// EndDialog (IDOK, IDCANCEL, ...), or -1 when the window cannot be
    /// created (no template with the id). With a responder set, the
    /// responder drives the dialog instead of the user.
    virtual INT_PTR DoModal();
    /// Creates the dialog modeless and shows it; EndDialog destroys it.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    /// Ends the dialog with the result; DoModal returns it.
    void EndDialog(int nResult);
    BOOL IsModal() const { return m_bModal; } ///< whether DoModal is running it

    /// FALSE: members into controls; TRUE: controls into members. FALSE
    /// when an exchange failed (the message was shown) or there is no window.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    /// Creates the dialog's window inside hParent (a page in a sheet) or as
    /// a window of its own (bChild FALSE), realises the template and runs
    /// OnInitDialog. FALSE without a template.
    BOOL CreateDlgWindow(HWND hParent, BOOL bChild);

    /// The window and its controls exist: fill them (the default exchanges the members into the controls).
    virtual BOOL OnInitDialog();

protected:
    /// OK: reads the controls; when that succeeds, ends with IDOK.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    /// IDOK and IDCANCEL without a table row go to OnOK and OnCancel.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    struct ModalLoop;
    std::unique_ptr<ModalLoop> m_pLoop;
    BOOL m_bModal = FALSE;
    int m_nModalResult = -1;
};
