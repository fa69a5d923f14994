// Whether hosts redraw after an input is applied: the store reads the
// program-wide setting, and without an application object its default.
#include "platform/afx/WinApp.h"
#include "settings/EnvRegist.h"
#include "store/KivraOptionStd.h"
#include "tests/support/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <optional>

using AutoApplyRedrawTest = TempConfigFolder;

TEST_F(AutoApplyRedrawTest, FollowsTheProgramSettingAndDefaultsToOn)
{
    EXPECT_TRUE(CKivraOptionStd::IsAutoApplyRedraw());
    std::optional<CWinApp> app(std::in_place, "Kivra");
    app->SetRegistryKey("NorvaleIT");
    EXPECT_TRUE(CKivraOptionStd::IsAutoApplyRedraw());
    CEnvRegist().SaveEnvInt(CEnvRegist::CFG_REDRAWINPUTAPPLY, 0);
    EXPECT_FALSE(CKivraOptionStd::IsAutoApplyRedraw());
    CEnvRegist().SaveEnvInt(CEnvRegist::CFG_REDRAWINPUTAPPLY, 1);
    EXPECT_TRUE(CKivraOptionStd::IsAutoApplyRedraw());
    app.reset();
    EXPECT_TRUE(CKivraOptionStd::IsAutoApplyRedraw());
}
