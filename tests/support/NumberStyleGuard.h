#pragma once
// Keeps the process-wide number style as a test found it, since building a
// store changes it for the whole process.
#include "settings/ProgramSettingMng.h"

#include <gtest/gtest.h>

#include <array>

class NumberStyleGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = {CProgramSettingMng::m_bUseAtSymbol, CProgramSettingMng::m_nUseJewonComma,
                   CProgramSettingMng::m_bUseComma, CProgramSettingMng::m_bKivraTypeComma};
    }
    void TearDown() override
    {
        CProgramSettingMng::m_bUseAtSymbol = m_saved[0];
        CProgramSettingMng::m_nUseJewonComma = m_saved[1];
        CProgramSettingMng::m_bUseComma = m_saved[2];
        CProgramSettingMng::m_bKivraTypeComma = m_saved[3];
    }

private:
    std::array<int, 4> m_saved{};
};
