// Refused: the sheet and the dialogs are siblings.
#include "dialogs/WarnDlg.h"
