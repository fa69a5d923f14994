#pragma once
// The dimension page: dimension style, number separators, size-text parts
// and order, rebar marks. Full or simple layout, fixed at construction.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/ComboBox.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>
#include <kivraconfig/sheet/ShownValues.h>

class CKivraOptionStd;

/// The dimension page: dimension style, number separators, size-text parts
/// and order, rebar marks. Full or simple layout, fixed at construction.
class KIVRA_EXPORT CKivraOptionDim : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionDim)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD_FULL = 15197, IDD_SIMPLE = 15201 };

    CKivraOptionDim();
    ~CKivraOptionDim() override;

    /// Process-wide: selects the layout of every dimension page constructed afterwards.
    static BOOL m_bSimpleSet;
    static void SetSimpleSet(BOOL bSimple) { m_bSimpleSet = bSimple; }

    /// Loads the page from the store (and the number style) and shows it.
    void SetDefault();
    /// Writes the page into the store and the number style.
    BOOL OnApply() override;

    CKivraOptionStd* m_pOptStd = nullptr;
    CComboBox m_comboJewonType;
    double m_dDimExo = 0.0;
    double m_dDimVLen = 0.0;
    double m_dDimLevelDis = 0.0;
    double m_dDimExe = 0.0;
    double m_dArrowHeadSize = 0.0;
    double m_dDimTvp = 0.0;
    BOOL m_bJewonCount = FALSE;
    BOOL m_bJewonDash1 = FALSE;
    BOOL m_bJewonName = FALSE;
    BOOL m_bJewonDash2 = FALSE;
    BOOL m_bJewonSize = FALSE;
    int m_nJewonComma = 2;
    int m_nDimDotValue = 0;
    int m_nUnit = 0;
    double m_dRebarMarkSize = 2.5;
    double m_dRebarMarkRadius = 4.0;
    double m_dRebarMarkLength = 100.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnButtonDefault();
    void OnChangeEditDim1();
    void OnChangeEditDim2();
    void OnChangeEditDim3();
    void OnChangeEditDim4();
    void OnChangeEditDim5();
    void OnChangeEditDim6();
    void OnChangeEditRebartext();
    void OnChangeEditRebarcircle();

private:
    /// The size-text and rebar controls take part: the switch is off now and
    /// the page was built with the full layout, which has them.
    bool ExchangesFullControls() const;

    /// What SetDefault showed, so an unchanged control writes back exactly that.
    CShownValues m_shown;
    long m_nShownJewonType = 0;
    int m_nShownJewonSel = -1;
    long m_nShownJewonFlag = 0;
    int m_nShownUnit = 0;
    int m_nShownKivraTypeComma = 0;
    int m_nShownUseComma = 0;
};
