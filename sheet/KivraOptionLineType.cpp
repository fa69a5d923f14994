/*
 * Registers a page class that only passes its template number on.
 */
#include "sheet/KivraOptionLineType.h"

KIVRA_IMPLEMENT_DYNCREATE(CKivraOptionLineType, CPropertyPage)

CKivraOptionLineType::CKivraOptionLineType() : CPropertyPage(IDD) {}

CKivraOptionLineType::~CKivraOptionLineType() = default;
