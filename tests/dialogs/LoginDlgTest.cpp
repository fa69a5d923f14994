/*
 * Drives CLoginDlg through DoModal, with a callback that types, clicks and presses keys in place
 * of the user. Results are read from three places: the controls while the box is open, the
 * dialog's members after it closes, and the application's profile. What has to outlast the window
 * is copied into locals inside the callback. A saved ID travels through the SaveID and LoginID
 * entries under Settings, which a new CLoginDlg takes up when it is constructed, so a test must
 * write them before it makes the dialog.
 */
#include "ProfileDialogTest.h"

#include "dialogs/LoginDlg.h"
#include "resources/resource.h"

namespace {

class LoginDlgTest : public ProfileDialogTest {
protected:
    // The control that has the dialog's focus (offscreen no window is active,
    // so the application's focus widget stays null).
    static int FocusId(CWnd* pDlg)
    {
        QWidget* pFocus = static_cast<QWidget*>(pDlg->GetSafeHwnd())->focusWidget();
        // Translates the focused widget back into a control ID; 0 means no focus or a control
        // outside this list.
        for (int nID : {IDC_EDIT_LOGIN_ID, IDC_EDIT_LOGIN_PASSWORD, IDOK, IDC_CHECK_SAVE_ID})
            if (pFocus && pDlg->GetDlgItem(nID)->GetSafeHwnd() == pFocus)
                return nID;
        return 0;
    }
    // Opens a login box, lets drive act on it, and returns what DoModal gave.
    INT_PTR Run(CLoginDlg& dlg, const std::function<void(CWnd*)>& drive)
    {
        // The callback stays set after the box closes and may hold references to the caller's
        // locals, so open the next box through Run too, which replaces it.
        responder.onModal = drive;
        return dlg.DoModal();
    }
    // Logs in once as a user would.
    void LogIn(const char* pszId, const char* pszPassword, bool bSave)
    {
        CLoginDlg dlg;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(Run(dlg,
                      [&](CWnd* p) {
                          Type(p, IDC_EDIT_LOGIN_ID, pszId);
                          Type(p, IDC_EDIT_LOGIN_PASSWORD, pszPassword);
                          // A click toggles the box, and its first state comes from the previous
                          // login. After a login that saved the ID it opens ticked, so bSave false
                          // needs the click and bSave true must not click.
                          if (Checked(p, IDC_CHECK_SAVE_ID) != (bSave ? 1 : 0))
                              Click(p, IDC_CHECK_SAVE_ID);
                          Click(p, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(dlg.m_strLoginID, pszId);
        EXPECT_EQ(dlg.m_strPassword, pszPassword);
    }
};

TEST_F(LoginDlgTest, FirstRunIsEmptyWithTheFocusInTheIdBox)
{
    CLoginDlg dlg;
    EXPECT_EQ(dlg.m_bSaveID, 0);
    int nFocus = 0;
    CString sId, sPassword, sTitle, sButton, sCheck, sLabelId, sLabelPassword;
    Run(dlg, [&](CWnd* p) {
        nFocus = FocusId(p);
        sId = p->GetDlgItem(IDC_EDIT_LOGIN_ID)->GetWindowText();
        sPassword = p->GetDlgItem(IDC_EDIT_LOGIN_PASSWORD)->GetWindowText();
        sTitle = p->GetWindowText();
        sButton = p->GetDlgItem(IDOK)->GetWindowText();
        sCheck = p->GetDlgItem(IDC_CHECK_SAVE_ID)->GetWindowText();
        sLabelId = p->GetDlgItem(IDC_STATIC_LOGIN_ID)->GetWindowText();
        sLabelPassword = p->GetDlgItem(IDC_STATIC_LOGIN_PASSWORD)->GetWindowText();
        EXPECT_EQ(Checked(p, IDC_CHECK_SAVE_ID), 0);
        PressEscape(p);
    });
    EXPECT_EQ(nFocus, IDC_EDIT_LOGIN_ID);
    EXPECT_EQ(sId, "");
    EXPECT_EQ(sPassword, "");
    EXPECT_EQ(sTitle, "로그인");
    EXPECT_EQ(sButton, "로그인");
    EXPECT_EQ(sCheck, "아이디 저장");
    EXPECT_EQ(sLabelId, "아이디");
    EXPECT_EQ(sLabelPassword, "비밀번호");
}

TEST_F(LoginDlgTest, ASavedIdComesBackWithTheFocusInThePasswordBox)
{
    LogIn("user1", "s3cret", true);
    EXPECT_EQ(app->GetProfileInt("Settings", "SaveID", -1), 1u);
    EXPECT_EQ(app->GetProfileString("Settings", "LoginID", "<absent>"), "user1");

    CLoginDlg next;
    // Checked before the box is opened: the constructor alone has restored the ID and the tick,
    // and left the password empty.
    EXPECT_EQ(next.m_strLoginID, "user1");
    EXPECT_EQ(next.m_bSaveID, 1);
    EXPECT_EQ(next.m_strPassword, "");
    int nFocus = 0;
    Run(next, [&](CWnd* p) {
        nFocus = FocusId(p);
        EXPECT_EQ(p->GetDlgItem(IDC_EDIT_LOGIN_ID)->GetWindowText(), "user1");
        EXPECT_EQ(Checked(p, IDC_CHECK_SAVE_ID), 1);
        PressEscape(p);
    });
    EXPECT_EQ(nFocus, IDC_EDIT_LOGIN_PASSWORD);
}

TEST_F(LoginDlgTest, ClearingTheBoxForgetsTheId)
{
    LogIn("user1", "pw", true);
    // The second login opens with user1 filled in and the box ticked. Unticking it must overwrite
    // the stored ID with an empty one, so neither user1 nor user2 is left.
    LogIn("user2", "pw", false);
    EXPECT_EQ(app->GetProfileInt("Settings", "SaveID", -1), 0u);
    EXPECT_EQ(app->GetProfileString("Settings", "LoginID", "<absent>"), "");

    CLoginDlg next;
    EXPECT_EQ(next.m_strLoginID, "");
    EXPECT_EQ(next.m_bSaveID, 0);
}

TEST_F(LoginDlgTest, AStoredIdIsIgnoredWhileSaveIdIsOff)
{
    // SaveID is not written at all here, and its absence counts as off.
    app->WriteProfileString("Settings", "LoginID", "stale");
    CLoginDlg dlg;
    EXPECT_EQ(dlg.m_strLoginID, "");
}

TEST_F(LoginDlgTest, ThePasswordNeverReachesTheProfile)
{
    LogIn("user1", "Pa55-word-A", true);
    LogIn("user1", "Pa55-word-B", false);
    const std::string sProfile = ProfileText();
    // Shows that the profile was really written and read; an empty text would pass the next check
    // for nothing. Both passwords share the prefix searched for there, so one search covers both
    // logins.
    EXPECT_NE(sProfile.find("SaveID"), std::string::npos);
    EXPECT_EQ(sProfile.find("Pa55-word"), std::string::npos) << sProfile;
}

// LogIn itself asserts IDOK, so an empty ID and password do not hold the box open. The default
// <absent> tells an entry stored empty from one never written.
TEST_F(LoginDlgTest, EmptyValuesGoToTheHostUnchanged)
{
    LogIn("", "", true);
    EXPECT_EQ(app->GetProfileString("Settings", "LoginID", "<absent>"), "");
}

TEST_F(LoginDlgTest, CancelWritesNothingAndLeavesNoPasswordInTheBox)
{
    CLoginDlg dlg;
    CWnd* pBox = nullptr;
    // Starts as a text that fails the check below, so the test cannot pass if the window is gone
    // before the box is read.
    CString sLeft = "unread";
    EXPECT_EQ(Run(dlg,
                  [&](CWnd* p) {
                      Type(p, IDC_EDIT_LOGIN_ID, "user1");
                      Type(p, IDC_EDIT_LOGIN_PASSWORD, "typed");
                      Click(p, IDC_CHECK_SAVE_ID);
                      pBox = p->GetDlgItem(IDC_EDIT_LOGIN_PASSWORD);
                      PressEscape(p);
                      // Escape ran OnCancel; the window goes only when DoModal returns.
                      if (p->GetSafeHwnd())
                          sLeft = pBox->GetWindowText();
                  }),
              IDCANCEL);
    EXPECT_EQ(sLeft, "");
    EXPECT_EQ(dlg.m_strPassword, "");
    EXPECT_EQ(ProfileText().find("SaveID"), std::string::npos);
    EXPECT_EQ(ProfileText().find("LoginID"), std::string::npos);
}

TEST_F(LoginDlgTest, TheBannerPlaysTheHostsMovieWhenOneIsSet)
{
    const struct {
        const char* pszName;
        const char* pszMovie;
        const char* pszShown;
    } rows[] = {
        {"stored movie", "", "https://www.norvaleit.example/html/img/login/login.swf"},
        {"host's movie", "file:///opt/kivra/banner.swf", "file:///opt/kivra/banner.swf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        CLoginDlg dlg;
        // Set between construction and DoModal; left empty, the dialog plays its stored movie.
        dlg.m_strFlashMovie = row.pszMovie;
        CString sShown;
        Run(dlg, [&](CWnd* p) {
            sShown = dlg.m_wndFlash.GetMovie();
            EXPECT_EQ(p->GetDlgItem(IDC_SHOCKWAVE_LOGIN), &dlg.m_wndFlash);
            PressEscape(p);
        });
        EXPECT_EQ(sShown, row.pszShown);
    }
}

TEST_F(LoginDlgTest, EnterInThePasswordBoxLogsIn)
{
    CLoginDlg dlg;
    EXPECT_EQ(Run(dlg,
                  [&](CWnd* p) {
                      Type(p, IDC_EDIT_LOGIN_ID, "user1");
                      Type(p, IDC_EDIT_LOGIN_PASSWORD, "pw");
                      // The key goes to the edit control, not the dialog, so this covers the way
                      // from there to the default button and the transfer of the password.
                      QTest::keyClick(static_cast<QWidget*>(p->GetDlgItem(IDC_EDIT_LOGIN_PASSWORD)->GetSafeHwnd()), Qt::Key_Return);
                  }),
              IDOK);
    EXPECT_EQ(dlg.m_strPassword, "pw");
}

TEST_F(LoginDlgTest, Screenshot)
{
    // Both entries are needed: without SaveID the stored ID would be ignored and the picture would
    // show an empty box.
    app->WriteProfileInt("Settings", "SaveID", 1);
    app->WriteProfileString("Settings", "LoginID", "user1");
    CLoginDlg dlg;
    Run(dlg, [&](CWnd* p) {
        Type(p, IDC_EDIT_LOGIN_PASSWORD, "secret");
        SaveScreenshot(p, "login-dialog.png");
        PressEscape(p);
    });
}

} // namespace
