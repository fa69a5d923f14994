/*
 * Asks for a file or folder path, through the responder if one is set and otherwise through Qt's
 * dialogs. DoModal replaces the base version and builds no template window, so the template id
 * stays 0. It repeats AskPath until the user cancels or a path is accepted, and keeps the result
 * in m_sPathName. The getters cut their parts from that path, with '/' as the separator.
 */
#include "platform/afxui/FileDialog.h"

#include "platform/afxui/MessageBox.h"
#include "platform/afxui/Responder.h"
#include "platform/afxui/private/QtBridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// "Text (*.txt)|*.txt|All (*.*)|*.*||" as Qt's ";;"-separated name filters.
QString QtFilter(const CString& sFilter)
{
    const QStringList parts = afxui::ToQ(sFilter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The closing "||" leaves an empty label, which ends the list.
        if (parts[i].isEmpty())
            break;
        // Qt separates patterns with blanks: "Images|*.a;*.b||" becomes "Images (*.a *.b)". A
        // label that already ends with its patterns in brackets is kept as it is.
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        filters << (parts[i].endsWith("(" + patterns + ")") ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(";;");
}

// "*.opt" and ".opt" are both cut down to "opt". Only the part after the last slash is searched
// for a dot, so "/v1.2/run" becomes "/v1.2/run.opt", while "/v1.2/run.txt" stays unchanged.
CString WithDefaultExt(const CString& sPath, const CString& sDefExt)
{
    CString sExt = sDefExt;
    while (!sExt.IsEmpty() && (sExt[0] == '*' || sExt[0] == '.'))
        sExt = sExt.Mid(1);
    const int nSlash = sPath.ReverseFind('/');
    if (sExt.IsEmpty() || sPath.IsEmpty() || sPath.Mid(nSlash + 1).Find('.') >= 0)
        return sPath;
    return sPath + "." + sExt;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_sDefExt(lpszDefExt), m_sFileName(lpszFileName),
      m_sFilter(lpszFilter)
{
    m_ofn.Flags = dwFlags;
}

INT_PTR CFileDialog::DoModal()
{
    for (;;) {
        CString sPath;
        if (!AskPath(sPath)) {
            // Cleared so that the getters do not return the path of an earlier run.
            m_sPathName.Empty();
            return IDCANCEL;
        }
        // A path to open or a folder is taken as given; the default extension is for saving only.
        if (m_bFolder || m_bOpenFileDialog) {
            m_sPathName = sPath;
            return IDOK;
        }
        const CString sFull = WithDefaultExt(sPath, m_sDefExt);
        // The dialog asked about the name as it was typed; with the default
        // extension added it names another file, which may exist.
        if (sFull != sPath && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && QFileInfo::exists(afxui::ToQ(sFull))) {
            CString sAsk;
            sAsk.Format("%s already exists.\nDo you want to replace it?",
                        sFull.Mid(sFull.ReverseFind('/') + 1).GetString());
            // A "no" starts a new pass with an empty path. A responder is then asked again too,
            // and the loop ends only when it cancels or gives an answer that is accepted.
            if (AfxMessageBox(sAsk, MB_YESNO | MB_ICONWARNING) == IDNO)
                continue; // back to the dialog, as its own question does
        }
        m_sPathName = sFull;
        return IDOK;
    }
}

BOOL CFileDialog::AskPath(CString& sPath)
{
    CFileDialogRequest request;
    // The folder test comes first because CFolderPickerDialog also passes TRUE for
    // bOpenFileDialog.
    request.nKind = m_bFolder ? CFileDialogRequest::folder
                              : m_bOpenFileDialog ? CFileDialogRequest::open : CFileDialogRequest::save;
    request.sTitle = m_ofn.lpstrTitle;
    request.sFilter = m_sFilter;
    request.sDefExt = m_sDefExt;
    request.sFileName = m_sFileName;
    request.dwFlags = m_ofn.Flags;

    BOOL bOK = FALSE;
    if (CUiResponder* pResponder = AfxGetUiResponder()) {
        bOK = pResponder->AnswerFileDialog(request, sPath);
    } else {
        afxui::EnsureApplication();
        QWidget* pParent = afxui::WidgetOf(m_pParentWnd);
        if (!pParent)
            pParent = QApplication::activeWindow();
        QString sStart = afxui::ToQ(m_sFileName);
        // The folder "/data" with the name "a.opt" starts at "/data/a.opt"; without a name it
        // starts at "/data". For the folder picker, m_sFileName holds the starting folder.
        if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
            sStart = afxui::ToQ(m_ofn.lpstrInitialDir) + (sStart.isEmpty() ? QString() : "/" + sStart);
        const QString sTitle = afxui::ToQ(request.sTitle);
        QString sChosen;
        if (m_bFolder) {
            sChosen = QFileDialog::getExistingDirectory(pParent, sTitle, sStart);
        } else if (m_bOpenFileDialog) {
            sChosen = QFileDialog::getOpenFileName(pParent, sTitle, sStart, QtFilter(m_sFilter));
        } else {
            // Qt asks about overwriting by default, so it has to be told not to when the flag is
            // missing.
            const QFileDialog::Options options =
                (m_ofn.Flags & OFN_OVERWRITEPROMPT) ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
            sChosen = QFileDialog::getSaveFileName(pParent, sTitle, sStart, QtFilter(m_sFilter), nullptr, options);
        }
        bOK = !sChosen.isEmpty();
        sPath = afxui::FromQ(sChosen);
    }
    // An empty path counts as cancelled, even if the responder returned TRUE.
    return bOK && !sPath.IsEmpty();
}

// Without a slash ReverseFind gives -1, so Mid(0) returns the whole path.
CString CFileDialog::GetFileName() const { return m_sPathName.Mid(m_sPathName.ReverseFind('/') + 1); }

// The last dot decides: "a.tar.gz" has the extension "gz" and the title "a.tar".
CString CFileDialog::GetFileExt() const
{
    const CString sName = GetFileName();
    const int nDot = sName.ReverseFind('.');
    return nDot < 0 ? CString() : sName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString sName = GetFileName();
    const int nDot = sName.ReverseFind('.');
    return nDot < 0 ? sName : sName.Left(nDot);
}

// "/data/a.opt" gives "/data", without the closing slash; a picked folder is returned whole.
CString CFileDialog::GetFolderPath() const
{
    if (m_bFolder)
        return m_sPathName;
    const int nSlash = m_sPathName.ReverseFind('/');
    return nSlash < 0 ? CString() : m_sPathName.Left(nSlash);
}

CFolderPickerDialog::CFolderPickerDialog(const char* lpszFolder, DWORD dwFlags, CWnd* pParentWnd)
    : CFileDialog(TRUE, nullptr, lpszFolder, dwFlags, nullptr, pParentWnd)
{
    m_bFolder = TRUE;
}
