#include "sheet/KivraOptionDimShop.h"

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionDimShop, CPropertyPage)

CKivraOptionDimShop::CKivraOptionDimShop() : CPropertyPage(IDD) {}

CKivraOptionDimShop::~CKivraOptionDimShop() = default;
