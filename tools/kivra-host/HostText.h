#pragma once
// The host's own texts (menus, window title, messages) in the language the
// language dialog stored (profile value Settings/Locale): the gettext
// catalogue <locale>/LC_MESSAGES/norvale.mo in the folder where the language
// dialog finds the packs (i18n beside the program, else
// ../share/kivraconfig/i18n), built from tools/kivra-host/i18n/<locale>.po.
// English needs no catalogue.
#include <map>
#include <string>
#include <string_view>

class CMessageCatalogue {
public:
    // Reads a .mo file; false (and an empty catalogue) when it cannot be
    // read or is not a well-formed catalogue.
    bool Load(const std::string& sPath);
    // Reads the bytes of a .mo file.
    bool Parse(std::string_view bytes);
    // The translation of the text, or the text itself.
    const char* Translate(const char* pszText) const;
    size_t GetCount() const { return m_texts.size(); }

private:
    std::map<std::string, std::string, std::less<>> m_texts;
};

// Loads the catalogue of the stored locale for the rest of the run (once;
// later calls do nothing), from the pack folder named as the locale without
// regard to case ("KO_kr" loads ko_KR), and Qt's own translations for it.
// Needs the QApplication. Returns the pack's locale, empty for none (English).
std::string LoadHostLanguage();
// Whether Qt's own texts were translated (a pack other than English was
// loaded and Qt has translations for its language).
bool HostQtTextsTranslated();
// The text in the host's language.
const char* HostText(const char* pszEnglish);
