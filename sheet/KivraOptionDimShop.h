#pragma once
// The shop dimension page: the dimension set of the current shop drawing kind.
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
    void SetDefaultGen();
    void SetDefaultAss();
    void SetDefaultSin();
    /// Writes the page into the set of the store's current shop kind.
    BOOL OnApplyGen();
    BOOL OnApplyAss();
    BOOL OnApplySin();
    BOOL OnApply() override;
    BOOL OnSetActive() override;

    CKivraOptionStd* m_pOptStd = nullptr;
    double m_dExoTB = 0.0;
    double m_dVLenTB = 0.0;
    double m_dExeTB = 0.0;
    double m_dTvpTB = 0.0;
    double m_dArrowHeadSizeTB = 0.0;
    double m_dExoLR = 0.0;
    double m_dVLenLR = 0.0;
    double m_dLevelDisLR = 0.0;
    double m_dExeLR = 0.0;
    double m_dArrowHeadSizeLR = 0.0;
    double m_dTvpLR = 0.0;
    /// -1 so that no radio button is selected.
    int m_nDimDotValue = -1;
    int m_nUnit = -1;
    double m_dLevelDisTB = 0.0;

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
