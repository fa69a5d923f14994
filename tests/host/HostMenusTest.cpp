// The host's menus in every language it ships: within a menu, no two items
// share an access key, so Alt and a letter always reach one item.
#include "HostEntry.h"
#include "HostText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The letter after the one '&' that is no "&&", in lower case; empty without one.
std::string AccessKey(const std::string& sLabel)
{
    for (size_t i = 0; i + 1 < sLabel.size(); ++i) {
        if (sLabel[i] != '&')
            continue;
        if (sLabel[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(sLabel[i + 1]))));
    }
    return std::string();
}

} // namespace

TEST(HostMenus, AccessKeysAreUniqueWithinEachMenuInEveryPack)
{
    std::map<std::string, std::vector<std::string>> menus;
    for (const HostEntry& e : HostEntries())
        menus[e.sMenu].push_back(e.sLabel);
    menus["&File"].push_back("E&xit");
    std::vector<std::string> bar;
    for (const auto& [sMenu, labels] : menus)
        bar.push_back(sMenu);
    menus["(menu bar)"] = bar;
    ASSERT_GE(menus.size(), 5u);

    for (const char* pszPack : {"", "/ko_KR/LC_MESSAGES/norvale.mo", "/en_US/LC_MESSAGES/norvale.mo"}) {
        CMessageCatalogue pack;
        if (*pszPack) {
            ASSERT_TRUE(pack.Load(std::string(KIVRA_HOST_I18N) + pszPack));
        }
        for (const auto& [sMenu, labels] : menus) {
            std::map<std::string, std::string> taken;
            for (const std::string& sLabel : labels) {
                const std::string sShown = pack.Translate(sLabel.c_str());
                SCOPED_TRACE(std::string(pszPack) + " " + sMenu + ": " + sShown);
                const std::string sKey = AccessKey(sShown);
                EXPECT_FALSE(sKey.empty()) << "no access key";
                const auto [it, bNew] = taken.emplace(sKey, sShown);
                EXPECT_TRUE(bNew) << "the key of \"" << it->second << "\" too";
            }
        }
    }
}
