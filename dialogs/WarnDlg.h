#pragma once
/// \file
/// The input warning box.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Dialog.h>
#include <kivraconfig/platform/afxui/Font.h>

/// The input warning box: a title line over a scrollable text, a close
/// button, and a check box with which the user turns further warnings off
/// (the settings switch CFG_INPUTWARNMSG becomes 0).
class KIVRA_EXPORT CWarnDlg : public CDialog {
    KIVRA_DECLARE_DYNAMIC(CWarnDlg)
public:
    /// A warning box above pParent (not owned; null: no parent).
    explicit CWarnDlg(CWnd* pParent = nullptr);

    CString m_strMessage; ///< the warning text (lines separated by "\r\n")
    CString m_strTitle; ///< the title line above the text
    int m_bNoMoreShow = 0; ///< after the box closes: non-zero when the user turned further warnings off

    /// Shows the title and text as the window opens.
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    KIVRA_DECLARE_MESSAGE_MAP()

private:
    /// The check box's caption is laid out for a narrower face than ours.
    CFont m_fontCheck;
};
