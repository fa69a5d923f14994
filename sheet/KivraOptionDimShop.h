#pragma once
/// \file
/// The shop dimension page.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>
#include <kivraconfig/sheet/ShownValues.h>
#include <kivraconfig/store/DimSetShop.h>

class CKivraOptionStd;

/// The shop dimension page: the dimension set of the current shop drawing kind.
class KIVRA_EXPORT CKivraOptionDimShop : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionDimShop)
    KIVRA_DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 15202 };

    CKivraOptionDimShop();
    ~CKivraOptionDimShop() override;

    /// Loads the set of the store's current shop kind and shows it.
    void SetDefault();
    /// Loads the set of General Drawings and shows it.
    void SetDefaultGen();
    /// Loads the set of Assembly Drawings and shows it.
    void SetDefaultAss();
    /// Loads the set of Single Drawings and shows it.
    void SetDefaultSin();
    /// Writes the page into the set of the store's current shop kind.
    BOOL OnApplyGen();
    /// Writes the page into the set of Assembly Drawings.
    BOOL OnApplyAss();
    /// Writes the page into the set of Single Drawings.
    BOOL OnApplySin();
    BOOL OnApply() override;
    BOOL OnSetActive() override;

    CKivraOptionStd* m_pOptStd = nullptr; ///< the store the page edits; set by the store, not owned
    double m_dExoTB = 0.0; ///< A, top and bottom, as shown
    double m_dVLenTB = 0.0; ///< B, top and bottom, as shown
    double m_dExeTB = 0.0; ///< D, top and bottom, as shown
    double m_dTvpTB = 0.0; ///< F, top and bottom, as shown
    double m_dArrowHeadSizeTB = 0.0; ///< E, top and bottom, as shown
    double m_dExoLR = 0.0; ///< A, left and right, as shown
    double m_dVLenLR = 0.0; ///< B, left and right, as shown
    double m_dLevelDisLR = 0.0; ///< C, left and right, as shown
    double m_dExeLR = 0.0; ///< D, left and right, as shown
    double m_dArrowHeadSizeLR = 0.0; ///< E, left and right, as shown
    double m_dTvpLR = 0.0; ///< F, left and right, as shown
    /// -1 so that no radio button is selected.
    int m_nDimDotValue = -1;
    int m_nUnit = -1; ///< separator of dimension texts: 0 Comma, 1 Dot, 2 None; -1 none selected
    double m_dLevelDisTB = 0.0; ///< C, top and bottom, as shown

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnButtonDefault();

private:
    void LoadFrom(const DIMSETSHOP& set);
    BOOL ApplyTo(DIMSETSHOP& set);

    /// What LoadFrom showed, so an unchanged control writes back exactly that.
    CShownValues m_shown;
};
