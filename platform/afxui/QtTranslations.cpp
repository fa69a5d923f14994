#include "platform/afxui/QtTranslations.h"

#include "platform/afxui/private/QtBridge.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

BOOL AfxLoadQtTranslations(const char* pszLocale)
{
    afxui::EnsureApplication();
    static std::unique_ptr<QTranslator> s_pInstalled;
    if (s_pInstalled) {
        QCoreApplication::removeTranslator(s_pInstalled.get());
        s_pInstalled.reset();
    }
    const QString sLocale = afxui::ToQ(pszLocale).section('.', 0, 0).section('@', 0, 0);
    if (sLocale.isEmpty())
        return TRUE;
    const QLocale locale(sLocale);
    if (locale.language() == QLocale::English || sLocale == "C" || sLocale == "POSIX")
        return TRUE;
    if (locale.language() == QLocale::C)
        return FALSE; // no language Qt knows
    // "qt" names Qt's catalogue of every module, qtbase's among them (the
    // message box and file dialog texts), and loads those it names.
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(locale, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return FALSE;
    QCoreApplication::installTranslator(pTranslator.get());
    s_pInstalled = std::move(pTranslator);
    return TRUE;
}
