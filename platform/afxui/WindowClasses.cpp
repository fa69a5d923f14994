// Run-time class records of the window layer's classes.
#include "platform/afxui/Button.h"
#include "platform/afxui/ComboBox.h"
#include "platform/afxui/Edit.h"
#include "platform/afxui/FileDialog.h"
#include "platform/afxui/PropertySheet.h"
#include "platform/afxui/Static.h"

// The second argument is the direct base, so CFolderPickerDialog leads through CFileDialog,
// CDialog and CWnd to CObject. Keep it equal to the base in the class declaration when a class
// moves.
KIVRA_IMPLEMENT_DYNAMIC(CWnd, CObject)
KIVRA_IMPLEMENT_DYNAMIC(CDialog, CWnd)
KIVRA_IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
KIVRA_IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)
KIVRA_IMPLEMENT_DYNAMIC(CButton, CWnd)
KIVRA_IMPLEMENT_DYNAMIC(CComboBox, CWnd)
KIVRA_IMPLEMENT_DYNAMIC(CEdit, CWnd)
KIVRA_IMPLEMENT_DYNAMIC(CStatic, CWnd)
KIVRA_IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
KIVRA_IMPLEMENT_DYNAMIC(CFolderPickerDialog, CFileDialog)
