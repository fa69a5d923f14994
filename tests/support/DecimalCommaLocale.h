#pragma once
// Switches LC_NUMERIC to a locale that writes a decimal comma (German), as a
// host's QApplication would for such a user, and back. The locale is built
// into a temporary folder with localedef, so the machine needs no generated
// locales; where it cannot be built the test is skipped.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sSaved = std::setlocale(LC_NUMERIC, nullptr);
        m_dir = std::filesystem::temp_directory_path() / ("kivra-locale-" + std::to_string(::getpid()));
        const std::string sCmd = "localedef -i de_DE -f UTF-8 '" + (m_dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        std::filesystem::create_directories(m_dir);
        if (std::system(sCmd.c_str()) != 0 && !std::filesystem::exists(m_dir / "de_DE.UTF-8"))
            GTEST_SKIP() << "no German locale definition to build (Debian package locales)";
        ::setenv("LOCPATH", m_dir.c_str(), 1);
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "the German locale could not be loaded";
    }
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, m_sSaved.c_str());
        ::unsetenv("LOCPATH");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::string m_sSaved;
    std::filesystem::path m_dir;
};
