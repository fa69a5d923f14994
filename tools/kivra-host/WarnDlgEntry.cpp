// The warning message box with a sample input warning, shown while the
// settings switch allows warnings (the program option sheet turns it on again).
#include "HostApplication.h"
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/dialogs/WarnDlg.h>
#include <kivraconfig/platform/afxui/MessageBox.h>
#include <kivraconfig/settings/EnvRegist.h>

namespace {

const HostEntryRegistration s_warn({20, "&Dialogs", "&Warning message...", [](HostContext&) {
    EnsureHostApplication();
    if (!CEnvRegist().LoadEnvInt(CEnvRegist::CFG_INPUTWARNMSG, nullptr)) {
        AfxMessageBox(HostText("Input warnings are turned off (program options, detail page)."), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CWarnDlg dlg;
    dlg.m_strTitle = HostText("Input data warning");
    dlg.m_strMessage = HostText("Pier P3: the footing is thinner than the minimum.\r\n"
                                "Check the concrete cover of the reinforcement.");
    dlg.DoModal();
}});

} // namespace
