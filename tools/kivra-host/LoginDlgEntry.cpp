// The login box; the host shows which id logged in (never the password).
#include "HostApplication.h"
#include "HostEntry.h"
#include "HostText.h"

#include <kivraconfig/dialogs/LoginDlg.h>
#include <kivraconfig/platform/afxui/MessageBox.h>

namespace {

const HostEntryRegistration s_login({10, "&Dialogs", "&Login...", [](HostContext&) {
    EnsureHostApplication();
    CLoginDlg dlg;
    if (dlg.DoModal() == IDOK) {
        CString s;
        s.Format(HostText("Login id \"%s\" handed to the host."), dlg.m_strLoginID.GetString());
        AfxMessageBox(s, MB_OK | MB_ICONINFORMATION);
    }
}});

} // namespace
