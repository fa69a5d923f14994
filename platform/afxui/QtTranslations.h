#pragma once
/// \file
/// Qt's own texts in the user's language: the standard buttons of message
/// boxes (Yes, No, OK, Cancel), the file and folder dialogs ("Look in:",
/// "Choose") and the other texts Qt draws itself. The library's own texts and
/// a host's catalogue are another matter; a host loads these with its own.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Types.h>

/// Installs Qt's translations for the locale ("ko_KR", "ko", "ko_KR.UTF-8")
/// from Qt's translation folder (Debian: qt6-translations-l10n) for the rest
/// of the process, in place of those an earlier call installed. English, an
/// empty locale or one Qt has no translations for leaves Qt's texts English.
/// TRUE when translations were installed or none are needed (English).
/// Makes the QApplication when the host has none.
KIVRA_EXPORT BOOL AfxLoadQtTranslations(const char* pszLocale);
