#pragma once
/// \file
/// The general page of the program option sheet.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>
#include <kivraconfig/platform/grid/GridCtrl.h>

/// The general page of the program option sheet: up to fifteen program-wide
/// settings (folders, fonts, cursor, tabs, update check, analysis programs,
/// editor) as rows of a two-column grid, read when the page opens and written
/// back on OK. A host clears a row switch before the sheet opens to leave the
/// row out.
class KIVRA_EXPORT CPrgOptPage : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CPrgOptPage)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15183 };
    static constexpr int kRowSwitchCount = 15; ///< how many row switches the page has

    CPrgOptPage();
    ~CPrgOptPage() override;

    /// Writes every shown row back into the settings and the profile.
    virtual void SaveData();
    /// The number of row switches that are non-zero.
    virtual long GetRowCount();

    /// Builds the grid of the shown rows as the window opens.
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // Not left while a cursor row is in edit with text that is no number.
    BOOL OnKillActive() override;

    CGridCtrl m_Grid; ///< the grid of settings: a title row, then one row per shown setting
    /// By switch number, which is not the row's place (switch 1 is the
    /// first row, switch 0 the second).
    int m_bShowRow[kRowSwitchCount];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDestroy() override;
    LRESULT OnPropertyChanged(WPARAM wParam, LPARAM lParam);

private:
    /// The grid has been built from the settings, so its rows can be saved.
    bool m_bGridBuilt = false;
    /// OnApply's base handling calls OnOK: save once.
    bool m_bApplying = false;
};
