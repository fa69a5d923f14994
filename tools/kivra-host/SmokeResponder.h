#pragma once
// Answers every window the host opens without a person: message boxes get
// their cancel or default button, file dialogs are cancelled, and a modal
// dialog is left to be cancelled. For the host's --smoke run.
#include "platform/afxui/Responder.h"

#include <cstdio>

class CSmokeResponder : public CUiResponder {
public:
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
    void OnModalShown(CWnd*) override { ++m_nShown; }

    int m_nShown = 0;
};
