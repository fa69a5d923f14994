/*
 * Shows a message box or lets a responder answer in its place. AfxMessageBox is a shorthand for
 * AfxShowMessageBox, which first packs text, caption and type into a request. With no responder it
 * translates the type bits into Qt buttons and an icon, runs the box and translates the pressed
 * button back into an ID constant.
 */
#include "platform/afxui/MessageBox.h"

#include "platform/afxui/Responder.h"
#include "platform/afxui/private/QtBridge.h"

#include <QApplication>
#include <QMessageBox>

namespace {

CString AppName()
{
    // Without an application object, or with one that has no name, the fixed name below is used.
    if (QCoreApplication::instance() && !QCoreApplication::applicationName().isEmpty())
        return afxui::FromQ(QCoreApplication::applicationName());
    return "KivraConfig";
}

struct ButtonId {
    QMessageBox::StandardButton button;
    int nId;
};

} // namespace

int AfxMessageBox(const char* pszText, UINT nType, UINT) { return AfxShowMessageBox(pszText, nullptr, nType); }

int AfxShowMessageBox(const char* pszText, const char* pszCaption, UINT nType)
{
    CMessageBoxRequest request;
    request.sText = pszText;
    request.sCaption = pszCaption ? CString(pszCaption) : AppName();
    request.nType = nType;
    // The responder is asked before EnsureApplication, so a request it answers opens no box here.
    if (CUiResponder* pResponder = AfxGetUiResponder())
        return pResponder->AnswerMessageBox(request);

    afxui::EnsureApplication();
    // The list serves twice: it builds the button set and later maps the pressed button back. For
    // MB_YESNO, pressing Yes makes exec return QMessageBox::Yes, and the loop returns IDYES.
    std::vector<ButtonId> buttons;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONWARNING: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox::StandardButtons set;
    for (const ButtonId& b : buttons)
        set |= b.button;
    QMessageBox box(icon, afxui::ToQ(request.sCaption), afxui::ToQ(request.sText), set, QApplication::activeWindow());
    const int nPressed = box.exec();
    for (const ButtonId& b : buttons)
        if (b.button == nPressed)
            return b.nId;
    // Closed by its window button: the "no" answer of the box.
    return (nType & MB_TYPEMASK) == MB_OK ? IDOK : (nType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
}
