#pragma once
// What the dialog tests share: the window fixture with a profile of its own
// in a temporary config folder (the updater's registry key lives there too),
// an application object on it, and a launcher that records what the shell
// would have started instead of starting it.
#include "platform/afx/WinApp.h"
#include "platform/win/Shell.h"
#include "support/RecordingLauncher.h"
#include "support/UiTest.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (const char* psz = std::getenv("XDG_CONFIG_HOME"))
            m_savedXdg = psz;
        std::string sTemplate = (std::filesystem::temp_directory_path() / "kivra-dialogs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sTemplate.data()), nullptr);
        dir = sTemplate;
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        app = std::make_unique<CWinApp>("kivra-test");
        app->SetRegistryKey("NorvaleIT");
        m_pOldLauncher = AfxSetShellLauncher(&launcher);
    }
    void TearDown() override
    {
        AfxSetShellLauncher(m_pOldLauncher);
        app.reset();
        if (m_savedXdg)
            ::setenv("XDG_CONFIG_HOME", m_savedXdg->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        UiTest::TearDown();
    }

    std::filesystem::path dir;
    std::unique_ptr<CWinApp> app;
    RecordingLauncher launcher;

private:
    std::optional<std::string> m_savedXdg;
    CShellLauncher* m_pOldLauncher = nullptr;
};
