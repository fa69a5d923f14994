/*
 * Chooses installed font families by kind. A fixed rule for each kind lists preferred names and a
 * test; FindFamilies applies it to the installed families, and FamiliesOfKind keeps the result.
 * FamilyOfKind takes the first entry or asks Qt for a generic match. The font database needs a
 * running QApplication, so these calls must come after it is made.
 */
#include "platform/afxui/private/FontKinds.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <map>

namespace afxui {
namespace {

// fits guards both the preferred and the other families; hint and pszGeneric serve when nothing
// fits.
struct KindRule {
    QStringList preferred;
    bool (*fits)(const QString& sFamily);
    QFont::StyleHint hint;
    const char* pszGeneric;
};

bool IsKorean(const QString& s) { return QFontDatabase::writingSystems(s).contains(QFontDatabase::Korean); }
bool IsFixed(const QString& s) { return QFontDatabase::isFixedPitch(s); }
bool IsProportionalLatin(const QString& s)
{
    return !QFontDatabase::isFixedPitch(s) && QFontDatabase::writingSystems(s).contains(QFontDatabase::Latin);
}

const KindRule& RuleOf(FontKind kind)
{
    // LexiGulim first for the dialogs: the templates' Gulim shapes, and a
    // square point at 12 pixels where NanumGothic's reads as a comma.
    static const std::map<FontKind, KindRule> rules = {
        {FontKind::Dialog,
         {{"LexiGulim", "NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR", "UnDotum"}, IsKorean, QFont::SansSerif,
          "sans-serif"}},
        {FontKind::SansSerif,
         {{"DejaVu Sans", "NanumGothic", "Liberation Sans", "Noto Sans"}, IsProportionalLatin, QFont::SansSerif,
          "sans-serif"}},
        {FontKind::Serif,
         {{"DejaVu Serif", "NanumMyeongjo", "Liberation Serif", "Noto Serif"}, IsProportionalLatin, QFont::Serif,
          "serif"}},
        {FontKind::Monospace,
         {{"DejaVu Sans Mono", "Liberation Mono", "Noto Mono"}, IsFixed, QFont::Monospace, "monospace"}},
        {FontKind::Hangul, {{"NanumGothic", "LexiGulim", "NanumBarunGothic", "Noto Sans CJK KR", "UnDotum"}, IsKorean,
                            QFont::SansSerif, "sans-serif"}},
    };
    // at() throws for a kind without an entry, so a new FontKind needs a rule here.
    return rules.at(kind);
}

QStringList FindFamilies(const KindRule& rule)
{
    const QStringList installed = QFontDatabase::families();
    QStringList out;
    // The order of preferred, not that of the system, sets the ranking.
    for (const QString& s : rule.preferred)
        if (installed.contains(s) && rule.fits(s))
            out << s;
    // The remaining fitting families follow, without repeats or the system's private ones.
    for (const QString& s : installed)
        if (!out.contains(s) && !QFontDatabase::isPrivateFamily(s) && rule.fits(s))
            out << s;
    return out;
}

} // namespace

QStringList FamiliesOfKind(FontKind kind)
{
    // The installed faces do not change while the program runs.
    static std::map<FontKind, QStringList> cache;
    auto it = cache.find(kind);
    // An empty result is kept too, so the search runs once per kind.
    if (it == cache.end())
        it = cache.emplace(kind, FindFamilies(RuleOf(kind))).first;
    return it->second;
}

QString FamilyOfKind(FontKind kind)
{
    const QStringList families = FamiliesOfKind(kind);
    if (!families.isEmpty())
        return families.front();
    const KindRule& rule = RuleOf(kind);
    QFont f(QString::fromLatin1(rule.pszGeneric));
    f.setStyleHint(rule.hint);
    // QFontInfo gives the family Qt really matched, not the generic name asked for.
    return QFontInfo(f).family();
}

} // namespace afxui
