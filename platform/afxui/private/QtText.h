#pragma once
// Text between the library's strings (UTF-8) and Qt's, with Qt's core
// alone, so code that needs no windows (the rich text's RTF) converts the
// same way as the window layer. Only .cpp files include this header.
#include "platform/afx/CodePage.h"
#include "platform/afx/String.h"
#include "platform/afx/Utf8.h"

#include <QString>

#include <string>
#include <string_view>

namespace afxui {

// Text into Qt. Invalid UTF-8 becomes the U+FFFD sequence of the core's one
// decoder (Utf8::Decode), not Qt's own, so a damaged name reads the same in
// a window as in an option file, a report or kivra-opt.
inline QString ToQ(std::string_view s)
{
    if (CodePage::IsAscii(s))
        return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    if (Utf8::IsValid(s))
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    const std::u16string w = CodePage::Utf8ToUtf16(s);
    return QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
}
inline QString ToQ(const char* psz) { return ToQ(std::string_view(psz ? psz : "")); }
inline QString ToQ(const CString& s) { return ToQ(std::string_view(s.GetString(), static_cast<size_t>(s.GetLength()))); }
inline CString FromQ(const QString& s) { return CString(s.toUtf8().toStdString()); }

} // namespace afxui
