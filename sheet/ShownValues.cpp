#include "sheet/ShownValues.h"

#include "platform/afxui/DataExchange.h"
#include "platform/afxui/Wnd.h"

void CShownValues::ExchangeNumber(CDataExchange* pDX, int nIDC, double& value)
{
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, nIDC, value);
        Shown& shown = m_shown[nIDC];
        shown.sText = pDX->PrepareEditCtrl(nIDC)->GetWindowText();
        shown.dValue = value;
        return;
    }
    if (const auto it = m_shown.find(nIDC);
        it != m_shown.end() && pDX->PrepareEditCtrl(nIDC)->GetWindowText() == it->second.sText) {
        value = it->second.dValue;
        return;
    }
    DDX_Text(pDX, nIDC, value);
}

void CShownValues::ExchangeRadio(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->m_bSaveAndValidate) {
        DDX_Radio(pDX, nIDC, value);
        m_shown[nIDC].nValue = value;
        return;
    }
    int nChecked = -1;
    DDX_Radio(pDX, nIDC, nChecked);
    // The user can check a radio but not clear them all: none checked is
    // the shown value that had no radio of its own.
    if (const auto it = m_shown.find(nIDC); nChecked == -1 && it != m_shown.end())
        value = it->second.nValue;
    else
        value = nChecked;
}
