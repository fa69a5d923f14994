#include "platform/afxui/private/ProfileNotice.h"

#include "platform/afx/WinApp.h"
#include "platform/afxui/MessageBox.h"

namespace afxui {

void ShowProfileNotice()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Taken before it is shown, so the box's own handlers cannot show it again.
    const CString sNotice = pApp->GetProfileStore().TakeNotice();
    if (sNotice.IsEmpty())
        return;
    try {
        AfxMessageBox(sNotice, MB_OK | MB_ICONWARNING);
    } catch (...) {
        // A failing notice must not take the program with it.
    }
}

} // namespace afxui
