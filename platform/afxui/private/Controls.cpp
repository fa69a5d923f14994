#include "platform/afxui/private/Controls.h"

#include "platform/afxui/Button.h"
#include "platform/afxui/ComboBox.h"
#include "platform/afxui/Edit.h"
#include "platform/afxui/Static.h"
#include "platform/afxui/private/BitmapRender.h"
#include "platform/afxui/private/ButtonStyle.h"
#include "platform/afxui/private/QtBridge.h"
#include "platform/afxui/private/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace afxui {
namespace {

// Holds a RadioGroup stored as QButtonGroup*; JoinRadioGroup casts it back without a check, so no
// other kind of group may be stored here.
const char* const kGroupProperty = "kivraButtonGroup";
// A placeholder whose template style has no WS_TABSTOP, for the control that replaces it.
const char* const kNoTabStopProperty = "kivraNoTabStop";

// Radio buttons form a group from one with WS_GROUP (or the first after
// another kind of control) to the next such; only one of a group is checked.
void JoinRadioGroup(QRadioButton* pRadio, QWidget* pParent, bool bGroupStart)
{
    // Qt's own exclusivity works on the radio buttons of one parent together; here the group
    // joined below decides.
    pRadio->setAutoExclusive(false);
    RadioGroup* pGroup = nullptr;
    if (!bGroupStart && pParent) {
        const QObjectList& siblings = pParent->children();
        // Walks back from the newest sibling and stops at the first other widget. With radio A,
        // radio B, an edit and radio C, B finds A and shares its group, while C finds the edit and
        // starts a new one. Lowered group boxes sit at the front of the child list, so one made
        // between two radio buttons does not part them.
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
            if (*it == pRadio || !(*it)->isWidgetType())
                continue;
            if (auto* pPrev = qobject_cast<QRadioButton*>(*it))
                pGroup = static_cast<RadioGroup*>(pPrev->property(kGroupProperty).value<QButtonGroup*>());
            break;
        }
    }
    // The parent owns the group, so it outlives the button that opened it.
    if (!pGroup)
        pGroup = new RadioGroup(pParent ? static_cast<QObject*>(pParent) : pRadio);
    pGroup->Join(pRadio);
    pRadio->setProperty(kGroupProperty, QVariant::fromValue(static_cast<QButtonGroup*>(pGroup)));
    pRadio->setProperty("kivraGroupStart", pGroup->buttons().size() == 1);
}

// Tab passes over a control whose style has no WS_TABSTOP; a click still
// gives it the focus.
void ApplyTabStop(QWidget* pCtrl, bool bTabStop)
{
    // Clears just the Tab bit: Qt::StrongFocus (11) becomes 10, which still holds the click bit
    // (2).
    if (!bTabStop)
        pCtrl->setFocusPolicy(static_cast<Qt::FocusPolicy>(pCtrl->focusPolicy() & ~Qt::TabFocus));
}

// A group box's access key moves the focus to the first control after it that
// Tab stops at (the first control in it), as on the platform. Qt's group box
// looks only among its own children, and the template's controls are its
// siblings.
class GroupBoxAccessKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::Shortcut)
            return false;
        auto* pGroup = static_cast<QWidget*>(pObject);
        for (QWidget* w = pGroup->nextInFocusChain(); w && w != pGroup; w = w->nextInFocusChain()) {
            if (w->window() != pGroup->window())
                continue;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(pGroup->window()) && w->isEnabled()) {
                w->setFocus(Qt::ShortcutFocusReason);
                break;
            }
        }
        return true;
    }
};

// Inner widgets, such as a text edit's viewport or a combo's line edit, get the mouse and key
// events themselves, so they are hooked too, with the control as target. Children added after this
// call are not covered.
void HookInput(QWidget* pCtrl)
{
    InstallMessageHook(pCtrl, pCtrl);
    for (QWidget* pChild : pCtrl->findChildren<QWidget*>())
        InstallMessageHook(pChild, pCtrl);
}

} // namespace

// The meaning of sText depends on the kind: a caption, an edit's first content, or a combo box's
// entries; list boxes and frames ignore it. The parent, when given, owns the result.
QWidget* CreateControlWidget(DLGITEMKIND nKind, DWORD dwStyle, const QString& sText, QWidget* pParent)
{
    QWidget* w = nullptr;
    switch (nKind) {
    case DLGITEMKIND::PUSHBUTTON: {
        auto* p = new QPushButton(sText, pParent);
        // In a QDialog a push button is auto-default, so the focused one would take over Enter
        // from the button marked BS_DEFPUSHBUTTON.
        p->setAutoDefault(false);
        // Template buttons are sized for the platform's narrow dialog font.
        if (QStyle* pStyle = PushButtonStyle())
            p->setStyle(pStyle);
        // The type bits form a number, not flags, so they are compared as a whole; other button
        // types can share the low bit.
        p->setDefault((dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        w = p;
        break;
    }
    case DLGITEMKIND::CHECKBOX:
        w = new QCheckBox(sText, pParent);
        break;
    case DLGITEMKIND::RADIOBUTTON: {
        auto* p = new QRadioButton(sText, pParent);
        JoinRadioGroup(p, pParent, (dwStyle & WS_GROUP) != 0);
        w = p;
        break;
    }
    case DLGITEMKIND::GROUPBOX: {
        auto* p = new QGroupBox(sText, pParent);
        p->lower(); // behind the controls drawn on it
        w = p;
        break;
    }
    case DLGITEMKIND::EDIT:
        if (dwStyle & ES_MULTILINE) {
            auto* p = new QPlainTextEdit(sText, pParent);
            p->setReadOnly((dwStyle & ES_READONLY) != 0);
            // A horizontal scroll bar means long lines scroll instead of wrapping.
            if (dwStyle & WS_HSCROLL)
                p->setLineWrapMode(QPlainTextEdit::NoWrap);
            w = p;
        } else {
            auto* p = new QLineEdit(sText, pParent);
            // ES_RIGHT wins when both alignment bits are set.
            p->setAlignment(((dwStyle & ES_RIGHT) ? Qt::AlignRight : (dwStyle & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
            p->setReadOnly((dwStyle & ES_READONLY) != 0);
            if (dwStyle & ES_PASSWORD)
                p->setEchoMode(QLineEdit::Password);
            w = p;
        }
        break;
    case DLGITEMKIND::STATIC: {
        auto* p = new QLabel(sText, pParent);
        p->setAlignment(((dwStyle & SS_RIGHT) ? Qt::AlignRight : (dwStyle & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
        w = p;
        break;
    }
    case DLGITEMKIND::COMBOBOX: {
        auto* p = new QComboBox(pParent);
        // The low two bits hold the combo type as a number: 1 and 2 (CBS_DROPDOWN) can be typed
        // into, 3 is a pure choice list.
        const DWORD nType = dwStyle & 0x3;
        p->setEditable(nType == CBS_DROPDOWN || nType == 1);
        // Otherwise Enter in an editable box would add the typed text to the list.
        p->setInsertPolicy(QComboBox::NoInsert);
        p->setProperty("kivraSorted", (dwStyle & CBS_SORT) != 0);
        w = p;
        if (!sText.isEmpty()) {
            // A local CComboBox borrows the widget so that the entries go through AddString.
            // Detach must run before it goes out of scope, because the widget holds its address.
            // The text "A\nB" gives two entries; an empty line gives an empty one.
            CComboBox items;
            Attach(&items, p);
            for (const QString& s : sText.split('\n'))
                items.AddString(FromQ(s));
            Detach(&items);
        }
        break;
    }
    case DLGITEMKIND::LISTBOX:
        w = new QListWidget(pParent);
        break;
    case DLGITEMKIND::PICTURE:
    case DLGITEMKIND::CUSTOM: {
        auto* p = new QFrame(pParent);
        p->setFrameShape(QFrame::StyledPanel);
        w = p;
        break;
    }
    }
    if (dwStyle & WS_DISABLED)
        w->setEnabled(false);
    // An explicit hide is needed: a child left alone would appear together with its parent.
    if (dwStyle & DS_ITEM_HIDDEN)
        w->hide();
    return w;
}

QWidget* CreatePlaceholder(CWnd* pParentWnd, const RECT& rect, UINT nID)
{
    QWidget* pParent = WidgetOf(pParentWnd);
    if (!pParent)
        return nullptr;
    auto* pPlaceholder = new QWidget(pParent);
    // The right and bottom edges lie outside the rectangle: left 10 and right 110 give a width of
    // 100.
    pPlaceholder->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    RegisterControl(pParentWnd, static_cast<int>(nID), pPlaceholder);
    return pPlaceholder;
}

// hWnd is cast straight to a widget, so it must be null or a live one.
std::optional<Placeholder> FindPlaceholder(const CWnd* pWnd, HWND hWnd)
{
    QWidget* pWidget = static_cast<QWidget*>(hWnd);
    if (!pWidget || pWnd->GetSafeHwnd())
        return std::nullopt;
    CWnd* pOwner = OwnerOf(pWidget);
    if (!pOwner)
        return std::nullopt;
    return Placeholder{pWidget, pOwner, ControlId(pWidget)};
}

void ReplacePlaceholder(CWnd* pWnd, const Placeholder& placeholder, QWidget* pCtrl)
{
    pCtrl->setGeometry(placeholder.pWidget->geometry());
    pCtrl->setVisible(!placeholder.pWidget->isHidden());
    pCtrl->stackUnder(placeholder.pWidget);
    // The control takes the placeholder's place in the tab order, which is the
    // template's, not the end of it. Qt orders only widgets that take the focus.
    const Qt::FocusPolicy nPolicy = placeholder.pWidget->focusPolicy();
    placeholder.pWidget->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(placeholder.pWidget, pCtrl);
    placeholder.pWidget->setFocusPolicy(nPolicy);
    ApplyTabStop(pCtrl, !placeholder.pWidget->property(kNoTabStopProperty).toBool());
    DeleteWidget(placeholder.pWidget);
    AdoptControl(placeholder.pOwner, placeholder.nID, pCtrl);
    Attach(pWnd, pCtrl);
}

// The control is the context object of its own connections, so they end with it. The signals for
// combo boxes and line edits are those of user actions (activated, textEdited), so setting a
// selection or text from code sends no notification.
void AdoptControl(CWnd* pOwner, int nID, QWidget* pCtrl)
{
    RegisterControl(pOwner, nID, pCtrl);
    if (auto* pButton = qobject_cast<QAbstractButton*>(pCtrl)) {
        QObject::connect(pButton, &QAbstractButton::clicked, pButton, [pButton] { NotifyCommand(pButton, BN_CLICKED); });
    } else if (auto* pCombo = qobject_cast<QComboBox*>(pCtrl)) {
        QObject::connect(pCombo, &QComboBox::activated, pCombo, [pCombo] { NotifyCommand(pCombo, CBN_SELCHANGE); });
        if (QLineEdit* pEdit = pCombo->lineEdit())
            QObject::connect(pEdit, &QLineEdit::textEdited, pCombo, [pCombo] {
                NotifyCommand(pCombo, CBN_EDITUPDATE);
                NotifyCommand(pCombo, CBN_EDITCHANGE);
            });
    } else if (auto* pEdit = qobject_cast<QLineEdit*>(pCtrl)) {
        QObject::connect(pEdit, &QLineEdit::textEdited, pEdit, [pEdit] { NotifyCommand(pEdit, EN_CHANGE); });
    } else if (auto* pText = qobject_cast<QPlainTextEdit*>(pCtrl)) {
        QObject::connect(pText, &QPlainTextEdit::textChanged, pText, [pText] {
            // textChanged also fires when code sets the text; the focus test keeps that quiet
            // while the user is elsewhere.
            if (pText->hasFocus())
                NotifyCommand(pText, EN_CHANGE);
        });
    }
    HookInput(pCtrl);
}

bool SendCreate(CWnd* pWnd, const char* pszName, int cx, int cy)
{
    QWidget* w = WidgetOf(pWnd);
    // The structure lives on the stack, so a WM_CREATE handler must not keep the pointer.
    CREATESTRUCT cs;
    cs.hwndParent = w ? w->parentWidget() : nullptr;
    cs.cx = cx;
    cs.cy = cy;
    cs.lpszName = pszName;
    return pWnd->SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) != -1;
}

// The object comes back unattached; the caller has to Attach it. Group boxes count as buttons, as
// on the platform, and list boxes and plain frames get a bare CWnd.
std::unique_ptr<CWnd> MakeWrapper(QWidget* pCtrl)
{
    if (qobject_cast<QAbstractButton*>(pCtrl) || qobject_cast<QGroupBox*>(pCtrl))
        return std::make_unique<CButton>();
    if (qobject_cast<QComboBox*>(pCtrl))
        return std::make_unique<CComboBox>();
    if (qobject_cast<QLineEdit*>(pCtrl) || qobject_cast<QPlainTextEdit*>(pCtrl))
        return std::make_unique<CEdit>();
    if (qobject_cast<QLabel*>(pCtrl))
        return std::make_unique<CStatic>();
    return std::make_unique<CWnd>();
}

QFont TemplateFont(const CDialogTemplate& t)
{
    QFont f(ToQ(t.pszFace ? t.pszFace : "굴림"));
    f.setPixelSize(t.FontPixelSize());
    return f;
}

void RealiseTemplate(CWnd* pOwner, const CDialogTemplate& t)
{
    QWidget* pWidget = WidgetOf(pOwner);
    pWidget->setFont(TemplateFont(t));
    pWidget->resize(t.ToPixelsX(t.cx), t.ToPixelsY(t.cy));
    InstallMessageHook(pWidget, pWidget);
    // A label's "&" marks its mnemonic, which moves to the next control (Qt
    // shows the mark only for a label with a buddy, and "&" itself otherwise).
    QLabel* pMnemonicLabel = nullptr;
    for (const CDialogItem& item : t.items) {
        const bool bPicture = item.nKind == DLGITEMKIND::PICTURE;
        QWidget* pCtrl = bPicture ? CreatePictureWidget(item, pWidget)
                                   : CreateControlWidget(item.nKind, item.dwStyle, ToQ(item.pszText), pWidget);
        if (auto* pLabel = qobject_cast<QLabel*>(pCtrl)) {
            pMnemonicLabel = QString(pLabel->text()).remove("&&").contains('&') ? pLabel : nullptr;
        } else if (item.nKind != DLGITEMKIND::GROUPBOX && pMnemonicLabel) {
            pMnemonicLabel->setBuddy(pCtrl);
            pMnemonicLabel = nullptr;
        }
        pCtrl->setGeometry(t.ToPixelsX(item.x), t.ToPixelsY(item.y), t.ToPixelsX(item.cx), t.ToPixelsY(item.cy));
        // The dialogs' face is wider than the one the templates were laid out
        // for: a caption that would be cut gets a slightly smaller size.
        if (auto* pButton = qobject_cast<QPushButton*>(pCtrl)) {
            QFont f = pButton->font();
            while (f.pixelSize() > 9 && QFontMetrics(f).horizontalAdvance(pButton->text()) + 6 > pButton->width())
                f.setPixelSize(f.pixelSize() - 1);
            pButton->setFont(f);
        }
        // A combo box's height in a template is that of its dropped list; the
        // closed box keeps its own height, as on the platform.
        if (qobject_cast<QComboBox*>(pCtrl))
            pCtrl->resize(pCtrl->width(), std::min(pCtrl->height(), pCtrl->sizeHint().height()));
        if (item.pszClass)
            pCtrl->setProperty("kivraClass", ToQ(item.pszClass));
        const bool bTabStop = (item.dwStyle & WS_TABSTOP) != 0;
        ApplyTabStop(pCtrl, bTabStop);
        if (item.nKind == DLGITEMKIND::CUSTOM && !bTabStop)
            pCtrl->setProperty(kNoTabStopProperty, true);
        AdoptControl(pOwner, item.nID, pCtrl);
    }
    for (QGroupBox* pGroup : pWidget->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        pGroup->lower();
        if (QString(pGroup->title()).remove("&&").contains('&'))
            pGroup->installEventFilter(new GroupBoxAccessKey(pGroup));
    }
}

} // namespace afxui
