#pragma once
// The file open and save dialogs, and the folder picker. They go through
// the responder when one is set.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Dialog.h>

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

/// The file open and save dialogs, and the folder picker. They go through
/// the responder when one is set.
struct KIVRA_EXPORT OPENFILENAME {
    DWORD Flags = 0;
    const char* lpstrTitle = nullptr;
    const char* lpstrInitialDir = nullptr;
};

class KIVRA_EXPORT CFileDialog : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CFileDialog)
public:
    /// lpszFilter in the framework's form "Options File (*.opt)|*.opt||";
    /// lpszDefExt with or without "*." is added to a name typed without one.
    explicit CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override = default;

    /// IDOK with a path, or IDCANCEL. A save with OFN_OVERWRITEPROMPT asks
    /// before it replaces a file that only the added default extension names.
    INT_PTR DoModal() override;

    CString GetPathName() const { return m_sPathName; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;

protected:
    BOOL m_bOpenFileDialog;
    CString m_sDefExt;
    CString m_sFileName;
    CString m_sFilter;
    CString m_sPathName;
    BOOL m_bFolder = FALSE;

private:
    /// One showing of the dialog (or the responder's answer): FALSE when cancelled.
    BOOL AskPath(CString& sPath);
};

/// Chooses a folder; GetPathName gives it.
class KIVRA_EXPORT CFolderPickerDialog : public CFileDialog {
    KIVRA_DECLARE_DYNAMIC(CFolderPickerDialog)
public:
    explicit CFolderPickerDialog(const char* lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
};
