#pragma once
// The installed faces the library draws with, by kind. What else is
// installed must not change them (fontconfig's "monospace" may be a face
// Qt does not take as fixed pitch), so each kind takes the first face of
// a fixed order of preference (the faces scripts/setup installs first)
// that is installed and that Qt reports as being of the kind; then any
// installed face of the kind; then what fontconfig offers for it.
#include <QString>
#include <QStringList>

namespace afxui {

enum class FontKind {
    Dialog,     // the dialogs' face: Korean, with a decimal point unmistakable at 9 pt
    SansSerif,  // drawing texts of simple stroke fonts
    Serif,      // drawing texts of the serif SHX fonts
    Monospace,  // drawing texts of monotxt: fixed pitch
    Hangul,     // the Korean glyphs of drawing texts whose face has none
};

QString FamilyOfKind(FontKind kind);
// The installed faces of the kind in the order of preference (FamilyOfKind
// is the first); empty when none is installed.
QStringList FamiliesOfKind(FontKind kind);

} // namespace afxui
