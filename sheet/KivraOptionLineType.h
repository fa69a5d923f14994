#pragma once
/// \file
/// A line type page with no controls, data or behaviour of its own.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/PropertyPage.h>

/// A line type page with no controls, data or behaviour of its own; its
/// template 15189 is not among the library's resources, so it cannot be shown.
class KIVRA_EXPORT CKivraOptionLineType : public CPropertyPage {
    KIVRA_DECLARE_DYNCREATE(CKivraOptionLineType)
public:
    enum { IDD = 15189 };

    CKivraOptionLineType();
    ~CKivraOptionLineType() override;
};
