#pragma once
/// \file
/// The dimension page.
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
    /// Sets m_bSimpleSet (the simple layout for pages built afterwards; process-wide).
    static void SetSimpleSet(BOOL bSimple) { m_bSimpleSet = bSimple; }

    /// Loads the page from the store (and the number style) and shows it.
    void SetDefault();
    /// Writes the page into the store and the number style.
    BOOL OnApply() override;

    CKivraOptionStd* m_pOptStd = nullptr; ///< the store the page edits; set by the store, not owned
    CComboBox m_comboJewonType; ///< the size-text order list (m_nJewonType of the store)
    double m_dDimExo = 0.0; ///< A, offset from origin, as shown
    double m_dDimVLen = 0.0; ///< B, distance from base to dimension, as shown
    double m_dDimLevelDis = 0.0; ///< C, offset from dimension to dimension, as shown
    double m_dDimExe = 0.0; ///< D, extension beyond the dimension line, as shown
    double m_dArrowHeadSize = 0.0; ///< E, arrow size, as shown
    double m_dDimTvp = 0.0; ///< F, text offset from the dimension line, as shown
    BOOL m_bJewonCount = FALSE; ///< size text: the count (bit 16 of m_nJewonFlag)
    BOOL m_bJewonDash1 = FALSE; ///< size text: a dash after the count (bit 8)
    BOOL m_bJewonName = FALSE; ///< size text: the name (bit 4)
    BOOL m_bJewonDash2 = FALSE; ///< size text: a dash after the name (bit 2)
    BOOL m_bJewonSize = FALSE; ///< size text: the sizes (bit 1)
    int m_nJewonComma = 2; ///< separator of the size text: 0 ",", 1 ".", 2 none (the number style)
    int m_nDimDotValue = 0; ///< arrow head kind: 0 Dot, 1 Arrow, 2 Circle (radio group)
    int m_nUnit = 0; ///< separator of dimension texts: 0 ",", 1 ".", 2 none (the number style)
    double m_dRebarMarkSize = 2.5; ///< rebar mark text size, as shown
    double m_dRebarMarkRadius = 4.0; ///< rebar mark circle radius, as shown
    double m_dRebarMarkLength = 100.0; ///< rebar marking length, as shown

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
