#include "sheet/KivraOptionDim.h"

BOOL CKivraOptionDim::m_bSimpleSet = FALSE;

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionDim, CPropertyPage)

CKivraOptionDim::CKivraOptionDim() : CPropertyPage(m_bSimpleSet ? IDD_SIMPLE : IDD_FULL) {}

CKivraOptionDim::~CKivraOptionDim() = default;
