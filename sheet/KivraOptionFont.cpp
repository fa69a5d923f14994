#include "sheet/KivraOptionFont.h"

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionFont, CPropertyPage)

CKivraOptionFont::CKivraOptionFont() : CPropertyPage(IDD) {}

CKivraOptionFont::~CKivraOptionFont() = default;
