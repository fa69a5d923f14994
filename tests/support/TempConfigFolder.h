#pragma once
// Points the user's config folder ($XDG_CONFIG_HOME) at a fresh temporary
// folder for one test, so no test reads or writes the real profile, and
// removes it afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

class TempConfigFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* psz = std::getenv("XDG_CONFIG_HOME"))
            m_savedXdg = psz;
        std::string sTemplate = (std::filesystem::temp_directory_path() / "kivra-config-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sTemplate.data()), nullptr);
        // The config folder sits one level down, so a test can check that a
        // name never reaches outside it without depending on the rest of /tmp.
        m_root = sTemplate;
        m_dir = m_root / "config";
        std::filesystem::create_directory(m_dir);
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_savedXdg)
            ::setenv("XDG_CONFIG_HOME", m_savedXdg->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    const std::filesystem::path& Dir() const { return m_dir; }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& data)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << data;
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_dir;
    std::optional<std::string> m_savedXdg;
};
