#pragma once
// Answers every window the host opens without a person: message boxes get
// their cancel or default button, file dialogs are cancelled, and a modal
// dialog is left to be cancelled, or with bOk closed with OK (a sheet's OK,
// a dialog's IDOK). For the host's --smoke and --smoke-ok runs.
#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/platform/afxui/Responder.h>

#include <cstdio>

class CSmokeResponder : public CUiResponder {
public:
    explicit CSmokeResponder(bool bOk = false) : m_bOk(bOk) {}
    int AnswerMessageBox(const CMessageBoxRequest& request) override
    {
        std::printf("message box: %s\n", request.sText.GetString());
        switch (request.nType & 0x0F) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        default:
            return IDOK;
        }
    }
    BOOL AnswerFileDialog(const CFileDialogRequest&, CString&) override { return FALSE; }
    void OnModalShown(CWnd* pWnd) override
    {
        ++m_nShown;
        std::printf("window: %s\n", pWnd->GetWindowText().GetString());
        if (!m_bOk)
            return;
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(pWnd))
            pSheet->PressButton(PSBTN_OK);
        else
            pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }

    bool m_bOk;
    int m_nShown = 0;
};
