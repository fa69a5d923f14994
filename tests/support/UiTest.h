#pragma once
// What the window tests share: a QApplication on the offscreen platform, a
// responder that answers message boxes and file dialogs from a script and
// records what was shown, and a fixture that checks no window is left.
#include "platform/afxui/Responder.h"
#include "platform/afxui/Wnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

inline void EnsureTestApp()
{
    if (!QApplication::instance()) {
        // Offscreen unless the run names a platform (the suite runs once more on xcb under Xvfb).
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "kivra-test";
        static char* argv[] = {arg0, nullptr};
        static QApplication* pApp = new QApplication(argc, argv);
        (void)pApp;
    }
}

class ScriptedResponder : public CUiResponder {
public:
    int AnswerMessageBox(const CMessageBoxRequest& request) override
    {
        messages.push_back(request.sText.str());
        if (answers.empty())
            return IDOK;
        const int n = answers.front();
        answers.pop_front();
        return n;
    }
    BOOL AnswerFileDialog(const CFileDialogRequest& request, CString& sPath) override
    {
        fileRequests.push_back(request);
        if (paths.empty())
            return FALSE;
        sPath = paths.front().c_str();
        paths.pop_front();
        return !sPath.IsEmpty();
    }
    void OnModalShown(CWnd* pDialog) override
    {
        ++modalShown;
        if (onModal)
            onModal(pDialog);
    }

    std::vector<std::string> messages;
    std::deque<int> answers;
    std::vector<CFileDialogRequest> fileRequests;
    std::deque<std::string> paths; // "" cancels
    std::function<void(CWnd*)> onModal;
    int modalShown = 0;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTestApp();
        m_pOld = AfxSetUiResponder(&responder);
    }
    void TearDown() override
    {
        AfxSetUiResponder(m_pOld);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int nVisible = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                ++nVisible;
        EXPECT_EQ(nVisible, 0) << "a window was left open";
    }

    ScriptedResponder responder;

private:
    CUiResponder* m_pOld = nullptr;
};
