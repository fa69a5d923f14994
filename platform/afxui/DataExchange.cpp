#include "platform/afxui/DataExchange.h"

#include "platform/afxui/Button.h"
#include "platform/afxui/ComboBox.h"
#include "platform/afxui/MessageBox.h"
#include "platform/afxui/Wnd.h"
#include "platform/afxui/private/QtBridge.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

const char* const g_szParseIntMessage = "Please enter an integer.";
const char* const g_szParseRealMessage = "Please enter a number.";

CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* pCtrl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!pCtrl)
        AfxThrowInvalidArgException("the dialog has no control with this id");
    // Recorded only once the control is found, so Fail goes back to a control that existed.
    m_idLastControl = nIDC;
    return pCtrl;
}

void CDataExchange::Fail()
{
    // Looked up afresh by id; if the control is gone, the focus stays put but the exchange still
    // stops.
    if (CWnd* pCtrl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_idLastControl) : nullptr) {
        pCtrl->SetFocus();
        if (auto* pEdit = qobject_cast<QLineEdit*>(afxui::WidgetOf(pCtrl)))
            pEdit->selectAll();
    }
    throw CUserException();
}

namespace {

// Text of blanks alone gives an empty string. For "  42\r\n" the first kept index is 2 and the
// last 3, so the length is 3 - 2 + 1 = 2.
std::string Trimmed(const CString& s)
{
    const std::string& t = s.str();
    const auto first = t.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return t.substr(first, t.find_last_not_of(" \t\r\n") - first + 1);
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. It stops at
// the first character it cannot use, hence the check of ptr: "12a" is refused, not read as 12.
bool ParseLong(const CString& s, long long& n)
{
    std::string t = Trimmed(s);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    return ec == std::errc() && ptr == t.data() + t.size();
}

bool ParseDouble(const CString& s, double& d)
{
    std::string t = Trimmed(s);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    // from_chars also accepts "inf" and "nan", which isfinite turns away. It ignores the locale,
    // so "1,5" stops at the comma and fails.
    return ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(d);
}

template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long nMin, long long nMax)
{
    CWnd* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pCtrl->SetWindowText(std::to_string(value).c_str());
        return;
    }
    long long n = 0;
    // The range is tested on the wide value, before the cast to T could change it.
    if (!ParseLong(pCtrl->GetWindowText(), n) || n < nMin || n > nMax) {
        AfxMessageBox(g_szParseIntMessage, MB_OK | MB_ICONWARNING);
        pDX->Fail();
    }
    value = static_cast<T>(n);
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
// With 0 as the lower limit, "-1" is refused instead of wrapping round to 4294967295.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    CWnd* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        char buf[64];
        const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        // to_chars writes no terminating zero, so the string is built from the range up to ptr;
        // the temporary lives until SetWindowText returns.
        pCtrl->SetWindowText(ec == std::errc() ? std::string(buf, ptr).c_str() : "0");
        return;
    }
    double d = 0.0;
    if (!ParseDouble(pCtrl->GetWindowText(), d)) {
        AfxMessageBox(g_szParseRealMessage, MB_OK | MB_ICONWARNING);
        pDX->Fail();
    }
    value = d;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = pCtrl->GetWindowText();
    else
        pCtrl->SetWindowText(value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* pCtrl = pDX->PrepareCtrl(nIDC);
    auto* pButton = static_cast<CButton*>(pCtrl->IsKindOf(RUNTIME_CLASS(CButton)) ? pCtrl : nullptr);
    if (!pButton)
        AfxThrowInvalidArgException("DDX_Check on a control that is not a button");
    if (pDX->m_bSaveAndValidate)
        value = pButton->GetCheck();
    else
        // Any non-zero value is on (a host that tests non-zero may store -1); 2 is the third state.
        pButton->SetCheck(value == BST_INDETERMINATE ? BST_INDETERMINATE : value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* pCtrl = pDX->PrepareCtrl(nIDC);
    auto* pFirst = qobject_cast<QRadioButton*>(afxui::WidgetOf(pCtrl));
    if (!pFirst || !pFirst->group())
        AfxThrowInvalidArgException("DDX_Radio on a control that is not a radio button");
    // Indexes are counted from the button with nIDC, not from the start of the group: if that
    // button is at 1 and the one at 3 is checked, value becomes 2. Buttons before it are neither
    // read nor set.
    const QList<QAbstractButton*> buttons = pFirst->group()->buttons();
    const int nFirst = static_cast<int>(buttons.indexOf(pFirst));
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = nFirst; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) {
                value = i - nFirst;
                break;
            }
        return;
    }
    for (int i = nFirst; i < buttons.size(); ++i) {
        CWnd* pRadio = afxui::WndOf(buttons[i]);
        if (pRadio && pRadio->IsKindOf(RUNTIME_CLASS(CButton)))
            static_cast<CButton*>(pRadio)->SetCheck(i - nFirst == value);
        else {
            // A button without a CButton of its own borrows this one for the call. It must be
            // detached before the end of the scope, or the widget would stay tied to an object
            // that no longer exists.
            CButton radio;
            afxui::Attach(&radio, buttons[i]);
            radio.SetCheck(i - nFirst == value);
            afxui::Detach(&radio);
        }
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Every later exchange, in either direction, ends here, which makes DDX_Control harmless to
    // repeat in DoDataExchange.
    if (rControl.GetSafeHwnd())
        return;
    // Called for its check and for recording the id; the control itself is bound by
    // SubclassDlgItem.
    pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd))
        AfxThrowInvalidArgException("the control cannot be bound");
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CWnd* pCtrl = pDX->PrepareCtrl(nIDC);
    if (!pCtrl->IsKindOf(RUNTIME_CLASS(CComboBox)))
        AfxThrowInvalidArgException("DDX_CBIndex on a control that is not a combo box");
    auto* pCombo = static_cast<CComboBox*>(pCtrl);
    if (pDX->m_bSaveAndValidate)
        index = pCombo->GetCurSel();
    else
        pCombo->SetCurSel(index);
}
