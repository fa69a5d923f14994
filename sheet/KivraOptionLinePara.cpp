#include "sheet/KivraOptionLinePara.h"

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionLinePara, CPropertyPage)

CKivraOptionLinePara::CKivraOptionLinePara() : CPropertyPage(IDD) {}

CKivraOptionLinePara::~CKivraOptionLinePara() = default;
