#pragma once
/// \file
/// The file open and save dialogs, and the folder picker. They go through
/// the responder when one is set.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Dialog.h>

/// The dialogs' flags (OPENFILENAME::Flags).
///@{
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
///@}

/// The settings of a file dialog.
struct KIVRA_EXPORT OPENFILENAME {
    DWORD Flags = 0; ///< the OFN_ flags
    const char* lpstrTitle = nullptr; ///< the dialog's title (not owned; null: the default)
    const char* lpstrInitialDir = nullptr; ///< the folder it starts in (not owned; null: the current one)
};

/// The framework's file dialog: open or save one file (through the responder when one is set).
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

    CString GetPathName() const { return m_sPathName; } ///< the chosen file's full path, after IDOK
    CString GetFileName() const; ///< the chosen file's name with its extension
    CString GetFileExt() const; ///< the chosen file's extension, without the dot
    CString GetFileTitle() const; ///< the chosen file's name without its extension
    CString GetFolderPath() const; ///< the chosen file's folder

    OPENFILENAME m_ofn; ///< the dialog's settings (flags, title, start folder), set before DoModal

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
    /// A folder choice starting in lpszFolder (null: the current folder), above pParentWnd.
    explicit CFolderPickerDialog(const char* lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
};
