// Qt's own texts (message box buttons, file dialogs) follow the language the
// host loads, from the translations Debian's qt6-translations-l10n installs.
#include "platform/afxui/QtTranslations.h"
#include "support/UiTest.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace {

// The tests load a locale, then look up Qt's own texts with QCoreApplication::translate, which
// hands back the source text when no installed translator knows it. English therefore shows as the
// unchanged literal and Korean as Hangul. Translators belong to the application and outlive a
// test, so TearDown returns to English.
class QtTranslationsTest : public UiTest {
protected:
    void TearDown() override
    {
        AfxLoadQtTranslations("en_US");
        UiTest::TearDown();
    }
    static QString LookIn() { return QCoreApplication::translate("QFileDialog", "Look in:"); }
    static bool IsHangul(const QString& s)
    {
        // One precomposed syllable is enough, so a mixed text like "예(&Y)" passes through 예
        // (U+C608); an empty string gives false.
        return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
    }
    static QString Yes() { return QCoreApplication::translate("QPlatformTheme", "&Yes"); }
};

} // namespace

TEST_F(QtTranslationsTest, KoreanLocaleTranslatesQtsOwnTextsAndEnglishTakesThemBack)
{
    ASSERT_EQ(LookIn(), "Look in:");
    for (const char* pszLocale : {"ko_KR", "ko_KR.UTF-8", "ko", "KO_kr"}) {
        SCOPED_TRACE(pszLocale);
        ASSERT_TRUE(AfxLoadQtTranslations(pszLocale)) << "Qt's Korean translations (qt6-translations-l10n) not found";
        EXPECT_TRUE(IsHangul(LookIn())) << LookIn().toStdString();
        EXPECT_TRUE(IsHangul(Yes())) << Yes().toStdString();
        // Going back to English makes the next spelling load Korean by itself.
        EXPECT_TRUE(AfxLoadQtTranslations("en_US"));
        EXPECT_EQ(LookIn(), "Look in:");
        EXPECT_EQ(Yes(), "&Yes");
    }
}

TEST_F(QtTranslationsTest, LocaleWithoutTranslationsLeavesQtEnglish)
{
    // Korean goes in first, so the English text below shows that the failed load removed it.
    ASSERT_TRUE(AfxLoadQtTranslations("ko_KR"));
    EXPECT_FALSE(AfxLoadQtTranslations("xx_YY"));
    EXPECT_EQ(LookIn(), "Look in:") << "the earlier language is replaced, by English when there is none";
    EXPECT_TRUE(AfxLoadQtTranslations(""));
    EXPECT_TRUE(AfxLoadQtTranslations(nullptr));
}
