#include "sheet/KivraOptionSheetListener.h"

void CKivraOptionSheetListener::OnSheetApplied(CKivraOptionSheet&, bool) {}
void CKivraOptionSheetListener::OnSheetRefused(CKivraOptionSheet&, CPropertyPage&, bool) {}
void CKivraOptionSheetListener::OnSheetClosed(CKivraOptionSheet&, int) {}
