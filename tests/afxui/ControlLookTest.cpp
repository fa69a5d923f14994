// How template controls are drawn: push buttons keep their caption room (a
// one-pixel frame and one pixel of padding, as the templates were laid out
// for) and show the focus frame while the keyboard moves the focus; a
// picture is drawn once and shown by every dialog that has it.
#include "platform/afxui/BitmapTemplate.h"
#include "platform/afxui/Dialog.h"
#include "platform/afxui/DialogTemplate.h"
#include "platform/afxui/private/BitmapRender.h"
#include "support/UiTest.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

enum { IDD_LOOK_DLG = 30501, IDB_LOOK = 30502, IDC_BUTTON = 100, IDC_OTHER, IDC_PICTURE };

using K = DLGITEMKIND;
const CDialogTemplate g_dlg = {IDD_LOOK_DLG, "Look", 150, 60, "굴림", 9,
                               {{IDC_BUTTON, K::PUSHBUTTON, "&Rename...", 5, 5, 54, 15, WS_TABSTOP, nullptr},
                                {IDC_OTHER, K::PUSHBUTTON, "Other", 70, 5, 50, 15, WS_TABSTOP, nullptr},
                                {IDC_PICTURE, K::PICTURE, "30502", 5, 25, 20, 20, 0, nullptr}}};
const CDialogTemplateRegistration g_reg(&g_dlg);
const CBitmapTemplate g_bitmap = {IDB_LOOK, 20, 20,
                                  {{BMPSTROKE::RECT, BMP_WHITE, 2, 2, 17, 17, nullptr},
                                   {BMPSTROKE::LINE, BMP_RED, 2, 2, 17, 17, nullptr}}};
const CBitmapTemplateRegistration g_regBitmap(&g_bitmap);

QWidget* Widget(CWnd* p) { return static_cast<QWidget*>(p->GetSafeHwnd()); }

class ControlLookTest : public UiTest {};

TEST_F(ControlLookTest, PushButtonsKeepTheirCaptionRoomAndShowTheFocusFrame)
{
    CDialog dlg(IDD_LOOK_DLG);
    ASSERT_TRUE(dlg.Create(IDD_LOOK_DLG));
    QWidget* w = Widget(&dlg);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* pButton = qobject_cast<QPushButton*>(Widget(dlg.GetDlgItem(IDC_BUTTON)));
    ASSERT_NE(pButton, nullptr);

    QStyleOptionButton option;
    option.initFrom(pButton);
    option.text = pButton->text();
    EXPECT_EQ(pButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, pButton),
              pButton->rect().adjusted(2, 1, -2, -1));
    EXPECT_EQ(pButton->sizeHint().width(), pButton->fontMetrics().size(Qt::TextShowMnemonic, pButton->text()).width() + 4);

    // Inside the outline, a button the keyboard moved the focus to is drawn
    // differently from one without the focus.
    Widget(dlg.GetDlgItem(IDC_OTHER))->setFocus(Qt::TabFocusReason);
    const QImage unfocused = pButton->grab().toImage();
    w->setAttribute(Qt::WA_KeyboardFocusChange);
    pButton->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(pButton->hasFocus());
    const QImage focused = pButton->grab().toImage();
    const QRect inside = QRect(QPoint(0, 0), unfocused.size()).adjusted(3, 3, -3, -3);
    EXPECT_NE(unfocused.copy(inside), focused.copy(inside));
    dlg.DestroyWindow();
}

TEST_F(ControlLookTest, APictureIsDrawnOnceForEveryDialogThatShowsIt)
{
    const QImage drawn = afxui::RenderBitmap(g_bitmap).convertToFormat(QImage::Format_RGB32);
    qint64 nFirstKey = 0;
    for (int i = 0; i < 2; ++i) {
        CDialog dlg(IDD_LOOK_DLG);
        ASSERT_TRUE(dlg.Create(IDD_LOOK_DLG));
        auto* pLabel = qobject_cast<QLabel*>(Widget(dlg.GetDlgItem(IDC_PICTURE)));
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(pLabel->pixmap().toImage().convertToFormat(QImage::Format_RGB32), drawn);
        if (i == 0)
            nFirstKey = pLabel->pixmap().cacheKey();
        else
            EXPECT_EQ(pLabel->pixmap().cacheKey(), nFirstKey); // the same pixmap, not drawn again
        dlg.DestroyWindow();
    }
}

} // namespace
