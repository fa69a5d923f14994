#pragma once
/// \file
/// The one seam through which message boxes, file dialogs and modal dialogs meet the user.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

class CWnd;

/// The one seam through which message boxes, file dialogs and modal dialogs
/// meet the user. With no responder set they are real windows; a test sets a
/// responder that answers them, so no test ever waits on a modal window.
struct KIVRA_EXPORT CMessageBoxRequest {
    CString sText; ///< the message
    CString sCaption; ///< the box's title
    UINT nType = MB_OK; ///< MB_OK ... MB_RETRYCANCEL with an MB_ICON... bit
};

/// A file or folder dialog that is about to be shown.
struct KIVRA_EXPORT CFileDialogRequest {
    /// What the dialog asks for: a file to open, a file to save, a folder.
    enum Kind { open, save, folder };
    Kind nKind = open; ///< the kind of dialog
    CString sTitle; ///< the dialog's title
    CString sFilter;     ///< the framework's form: "Text (*.txt)|*.txt||"
    CString sDefExt;     ///< without the dot
    CString sFileName;   ///< the name or folder the dialog starts with
    DWORD dwFlags = 0; ///< the OFN_ flags
};

/// Answers the library's message boxes, file dialogs and modal dialogs in place
/// of a user (AfxSetUiResponder): for tests and unattended runs.
class KIVRA_EXPORT CUiResponder {
public:
    virtual ~CUiResponder() = default;
    /// Returns the id of the button pressed (IDOK, IDYES, ...).
    virtual int AnswerMessageBox(const CMessageBoxRequest& request) = 0;
    /// TRUE with the chosen path, or FALSE for cancel.
    virtual BOOL AnswerFileDialog(const CFileDialogRequest& request, CString& sPath) = 0;
    /// Called when a modal dialog or sheet is up, initialised and shown; the
    /// responder drives its controls and ends it (EndDialog, or a click on
    /// OK or Cancel). One that is still open afterwards is cancelled.
    virtual void OnModalShown(CWnd* pDialog) = 0;
};

/// Sets the responder (null for real windows) and returns the previous one.
KIVRA_EXPORT CUiResponder* AfxSetUiResponder(CUiResponder* pResponder);
KIVRA_EXPORT CUiResponder* AfxGetUiResponder(); ///< the responder set, or null
