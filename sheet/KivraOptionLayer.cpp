#include "sheet/KivraOptionLayer.h"

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionLayer, CPropertyPage)

CKivraOptionLayer::CKivraOptionLayer() : CPropertyPage(IDD) {}

CKivraOptionLayer::~CKivraOptionLayer() = default;
