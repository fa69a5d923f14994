#pragma once
/// \file
/// Data exchange between a dialog's controls and its members. UpdateData
/// runs the dialog's DoDataExchange in one direction: FALSE moves the members
/// into the controls, TRUE reads the controls back. A control that does not
/// hold a valid value shows the framework's message, gets the focus, and
/// stops the exchange there (later members keep their values).
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

class CWnd;

/// Raised by a failed exchange; UpdateData catches it and returns FALSE.
class KIVRA_EXPORT CUserException : public CException {
public:
    CUserException() : CException("exchange stopped") {}
};

/// One exchange between a dialog's controls and its members (DoDataExchange).
class KIVRA_EXPORT CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {} ///< an exchange for the dialog, into the members when bSaveAndValidate

    BOOL m_bSaveAndValidate; ///< TRUE: controls into members; FALSE: members into controls
    CWnd* m_pDlgWnd; ///< the dialog; not owned
    int m_idLastControl = 0; ///< the control prepared last

    /// The control with the id (the platform's handle), remembered for Fail;
    /// raises CInvalidArgException when the dialog has no such control.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); } ///< \copydoc PrepareCtrl
    /// Puts the focus into the last prepared control and stops the exchange.
    [[noreturn]] void Fail();
};

/// An edit's text as a whole number: shown in decimal; read back, text that
/// is no number of the type (or out of its range) shows the framework's
/// message and fails the exchange.
KIVRA_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
KIVRA_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, long& value); ///< \copydoc DDX_Text(CDataExchange*, int, int&)
KIVRA_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value); ///< \copydoc DDX_Text(CDataExchange*, int, int&)
/// An edit's text as a real: shown with up to 15 significant digits, with a
/// point whatever the locale; text that is no number fails the exchange.
KIVRA_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
/// An edit's text as it stands.
KIVRA_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
/// 0 unchecked, 1 checked, 2 indeterminate.
KIVRA_EXPORT void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
/// nIDC is the first radio button of a group; value is the index of the
/// checked one, -1 for none.
KIVRA_EXPORT void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
/// Binds the control object to the dialog's control (once).
KIVRA_EXPORT void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
/// The combo box's selection index (CB_ERR for none).
KIVRA_EXPORT void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);

/// The framework's messages for a failed number exchange.
///@{
extern KIVRA_EXPORT const char* const g_szParseIntMessage;
extern KIVRA_EXPORT const char* const g_szParseRealMessage;
///@}
