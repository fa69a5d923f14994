// Run-time class records of the window layer's base classes.
#include "platform/afxui/PropertyPage.h"

KIVRA_IMPLEMENT_DYNAMIC(CWnd, CObject)
KIVRA_IMPLEMENT_DYNAMIC(CDialog, CWnd)
KIVRA_IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
