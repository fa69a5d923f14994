#pragma once
/// \file
/// The detail page of the program option sheet.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>

/// The detail page of the program option sheet: seven start-up and saving
/// switches as check boxes, read when the page opens and written back on OK.
class KIVRA_EXPORT CPrgOptPage1 : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CPrgOptPage1)
public:
    enum { IDD = 15184 };

    CPrgOptPage1();
    ~CPrgOptPage1() override;

    /// Shows the switches as the window opens.
    BOOL OnInitDialog() override;

    /// The check boxes, one per switch, 0 or 1.
    int m_nDomDrawAtStart = 1;
    int m_nInputWarnMsg = 1; ///< input warnings shown (CFG_INPUTWARNMSG)
    int m_nUserGridComboButton = 1; ///< grid list cells show their button (CFG_USERGRIDCOMBOBUTTON)
    int m_nRedrawInputApply = 1; ///< redraw after an input is applied (CFG_REDRAWINPUTAPPLY)
    int m_nStartDlg = 1; ///< the start dialog shown (CFG_STARTDLG)
    int m_nAutoSave = 0; ///< automatic saving (CFG_AUTOSAVE)
    int m_nMakeBackUpFileDate = 0; ///< dated backup files (CFG_MAKEBACKUPFILEDATE)

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    /// The values read when the page opened, by box: a box left as it was
    /// shown writes back exactly that value (a stored 2 stays 2).
    int m_nLoaded[7] = {};
};
