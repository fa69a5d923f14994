/*
 * Gives dialog tests an application object with its own profile, and helpers that work a dialog's
 * controls by ID. SetUp prepares the config folder before the application object, and TearDown
 * undoes this in reverse. A derived fixture therefore calls the base SetUp first and the base
 * TearDown last.
 */
#pragma once
// What the dialog tests share: a profile in a temporary folder under an
// application object of the road-design host, and the responder fixture.
#include "support/TempConfigFolder.h"
#include "support/UiTest.h"

#include "platform/afx/WinApp.h"
#include "platform/afxui/Button.h"
#include "platform/afxui/Edit.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QTest>

#include <memory>

class ProfileDialogTest : public UiTest {
protected:
    // TempConfigFolder is a test fixture itself; the empty TestBody lets it be made as a plain
    // member, and the using lines make its members callable from here.
    struct Config : TempConfigFolder {
        void TestBody() override {}
        using TempConfigFolder::Dir;
        using TempConfigFolder::ReadFile;
        using TempConfigFolder::SetUp;
        using TempConfigFolder::TearDown;
    };

    void SetUp() override
    {
        UiTest::SetUp();
        config.SetUp();
        app = std::make_unique<CWinApp>("Kivra");
        app->SetRegistryKey("NorvaleIT");
    }
    void TearDown() override
    {
        app.reset();
        config.TearDown();
        UiTest::TearDown();
    }

    std::string ProfileText() const { return Config::ReadFile(app->GetProfilePath().str()); }

    static void Type(CWnd* pDlg, int nID, const char* pszText)
    {
        auto* pEdit = static_cast<CEdit*>(pDlg->GetDlgItem(nID));
        pEdit->SetFocus();
        // Selects the whole text, so typing replaces a prefilled value instead of adding to it.
        pEdit->SetSel(0, -1);
        pEdit->ReplaceSel(pszText);
    }
    static void Click(CWnd* pDlg, int nID) { static_cast<CButton*>(pDlg->GetDlgItem(nID))->Click(); }
    static int Checked(CWnd* pDlg, int nID) { return static_cast<CButton*>(pDlg->GetDlgItem(nID))->GetCheck(); }
    static void PressEscape(CWnd* pDlg) { QTest::keyClick(static_cast<QWidget*>(pDlg->GetSafeHwnd()), Qt::Key_Escape); }

    Config config;
    std::unique_ptr<CWinApp> app;
};
