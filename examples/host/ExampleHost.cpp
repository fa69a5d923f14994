// A host program with windows but no Qt code of its own: it names itself as
// the application object, opens the option sheet over a store (modal), saves
// the store as an option file, reads it back into a second store, then shows
// the sheet modeless and keeps working while it is open.
//
//   example-host [--unattended] [option file]
//
// --unattended answers the sheets itself (through the library's responder),
// as a test or a script runs it.
#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/WinApp.h>
#include <kivraconfig/platform/afxui/PropertySheet.h>
#include <kivraconfig/platform/afxui/Responder.h>
#include <kivraconfig/sheet/KivraOptionSheet.h>
#include <kivraconfig/store/KivraOptionStd.h>
#include <kivraconfig/store/OptionFile.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Presses OK on every modal sheet, so no one has to.
class CPressOk : public CUiResponder {
public:
    int AnswerMessageBox(const CMessageBoxRequest&) override { return IDOK; }
    BOOL AnswerFileDialog(const CFileDialogRequest&, CString&) override { return FALSE; }
    void OnModalShown(CWnd* pDialog) override
    {
        if (auto* pSheet = dynamic_cast<CPropertySheet*>(pDialog))
            pSheet->PressButton(PSBTN_OK);
    }
};

class CExampleApp : public CWinApp {
public:
    CExampleApp() : CWinApp("ExampleHost") {}

    BOOL InitInstance() override
    {
        // The profile: <config>/Kivra Examples/ExampleHost.ini.
        SetRegistryKey("Kivra Examples");
        std::printf("application %s, profile %s\n", GetAppName().GetString(), GetProfilePath().GetString());
        if (m_bUnattended)
            AfxSetUiResponder(&m_pressOk);

        m_pStore = std::make_unique<CKivraOptionStd>(NV_DRW_ZELPO);
        m_pStore->m_dLTScale = 7.25;
        {
            CKivraOptionSheet sheet("Drawing options", m_pStore.get(), nullptr, kPages);
            const INT_PTR nResult = sheet.DoModal();
            std::printf("modal sheet: %s\n", nResult == IDOK ? "OK" : "cancelled");
        }

        try {
            SaveOptionFile(*m_pStore, m_sFile);
            CKivraOptionStd readBack(NV_DRW_ZELPO);
            LoadOptionFile(readBack, m_sFile);
            std::printf("saved %s; read back: line type scale %g, %d layers\n", m_sFile.GetString(),
                        readBack.m_dLTScale, static_cast<int>(readBack.m_lstLayer.GetSize()));
        } catch (const CException& e) {
            std::fprintf(stderr, "example-host: %s\n", e.what());
            return FALSE;
        }
        WriteProfileString("Files", "LastOptionFile", m_sFile);

        // The same sheet modeless: Run keeps it alive while the host works.
        m_pModeless = std::make_unique<CKivraOptionSheet>("Drawing options", m_pStore.get(), nullptr, kPages);
        return m_pModeless->Create();
    }

    int Run() override
    {
        long nSteps = 0;
        while (PumpPendingMessages() && m_pModeless->GetSafeHwnd()) {
            ++nSteps; // the host's own work goes here
            if (m_bUnattended && nSteps == 100)
                m_pModeless->PressButton(PSBTN_OK);
            else if (!m_bUnattended)
                PumpMessage(); // nothing else to do: wait for the user
        }
        std::printf("modeless sheet closed after %ld steps of the host's own work\n", nSteps);
        return CWinApp::Run();
    }

    int ExitInstance() override
    {
        m_pModeless.reset();
        if (m_bUnattended)
            AfxSetUiResponder(nullptr);
        std::printf("profile says the last option file was %s\n",
                    GetProfileString("Files", "LastOptionFile").GetString());
        return CWinApp::ExitInstance();
    }

    bool m_bUnattended = false;
    CString m_sFile = "example.opt";

private:
    static constexpr long kPages = CKivraOptionSheet::PAGE_LAYER | CKivraOptionSheet::PAGE_DIM |
                                   CKivraOptionSheet::PAGE_FONT | CKivraOptionSheet::PAGE_LINEPARA;
    CPressOk m_pressOk;
    std::unique_ptr<CKivraOptionStd> m_pStore;
    std::unique_ptr<CKivraOptionSheet> m_pModeless;
};

CExampleApp theApp;

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unattended") == 0)
            theApp.m_bUnattended = true;
        else
            theApp.m_sFile = argv[i];
    }
    return AfxWinMain();
}
