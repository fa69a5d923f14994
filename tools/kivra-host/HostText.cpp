#include "HostText.h"

#include "HostApplication.h"

#include <kivraconfig/dialogs/DlgLanguage.h>
#include <kivraconfig/platform/afx/Exceptions.h>
#include <kivraconfig/platform/afx/File.h>
#include <kivraconfig/platform/afx/WinApp.h>
#include <kivraconfig/platform/afxui/QtTranslations.h>

#include <cstdint>
#include <filesystem>
#include <strings.h>

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
// Larger files are not catalogues of a host program's menus.
constexpr size_t kMaxCatalogue = 16u << 20;

CMessageCatalogue& HostCatalogue()
{
    static CMessageCatalogue catalogue;
    return catalogue;
}

} // namespace

bool CMessageCatalogue::Load(const std::string& sPath)
{
    m_texts.clear();
    // A pipe or device named like a pack is refused at once instead of blocking the start.
    std::string bytes;
    try {
        bytes = ReadRegularFile(CString(sPath), kMaxCatalogue);
    } catch (const CException&) {
        return false;
    }
    return Parse(bytes);
}

bool CMessageCatalogue::Parse(std::string_view bytes)
{
    m_texts.clear();
    // The five header words read below end at byte 20.
    if (bytes.size() < 20)
        return false;
    bool bSwap = false;
    auto word = [&](size_t nOffset, uint32_t& n) {
        // The first test keeps the unsigned subtraction in the second from wrapping.
        if (nOffset > bytes.size() || bytes.size() - nOffset < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + nOffset);
        n = bSwap ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                  : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        return true;
    };
    uint32_t nMagic = 0;
    // Read as little-endian while bSwap is still false: bytes de 12 04 95 give kMagic, and the
    // reverse order gives kMagicSwapped, which turns swapping on for every later word.
    word(0, nMagic);
    if (nMagic == kMagicSwapped)
        bSwap = true;
    else if (nMagic != kMagic)
        return false;
    uint32_t nRevision = 0, nCount = 0, nOriginals = 0, nTranslations = 0;
    // The high half is the major revision, of which 0 and 1 are accepted; the minor half is
    // ignored.
    if (!word(4, nRevision) || (nRevision >> 16) > 1 || !word(8, nCount) || !word(12, nOriginals) ||
        !word(16, nTranslations))
        return false;
    // Each entry is a length and an offset; the string and its NUL lie inside the file.
    auto text = [&](uint32_t nTable, uint32_t i, std::string_view& s) {
        uint32_t nLength = 0, nOffset = 0;
        // Computed in 64 bits so that a large table offset cannot wrap: table 28, entry 2 gives
        // 44.
        const uint64_t nEntry = uint64_t(nTable) + uint64_t(i) * 8;
        if (nEntry > bytes.size() || !word(size_t(nEntry), nLength) || !word(size_t(nEntry) + 4, nOffset))
            return false;
        // One byte must remain for the NUL: in a 100-byte file, offset 90 allows length 9 but not
        // 10.
        if (nOffset > bytes.size() || bytes.size() - nOffset <= nLength || bytes[nOffset + nLength] != '\0')
            return false;
        s = bytes.substr(nOffset, nLength);
        return true;
    };
    // Refuses a count whose table could not fit in the file, before the loop starts.
    if (uint64_t(nCount) * 8 > bytes.size())
        return false;
    for (uint32_t i = 0; i < nCount; ++i) {
        std::string_view sOriginal, sTranslation;
        if (!text(nOriginals, i, sOriginal) || !text(nTranslations, i, sTranslation)) {
            // Drops the entries read so far, so a damaged pack is never half used.
            m_texts.clear();
            return false;
        }
        // The header (empty original), texts with a context or a plural form are not the host's.
        if (sOriginal.empty() || sOriginal.find('\0') != std::string_view::npos ||
            sOriginal.find('\x04') != std::string_view::npos || sTranslation.empty())
            continue;
        m_texts.emplace(std::string(sOriginal), std::string(sTranslation.substr(0, sTranslation.find('\0'))));
    }
    return true;
}

const char* CMessageCatalogue::Translate(const char* pszText) const
{
    const auto it = m_texts.find(std::string_view(pszText));
    // The result is either the caller's own pointer or text owned by the catalogue, which another
    // Load or Parse would invalidate.
    return it == m_texts.end() ? pszText : it->second.c_str();
}

namespace {

bool g_bQtTranslated = false;

// The pack folder named as the locale without regard to ASCII case ("KO_kr"
// is ko_KR), or empty when there is none.
std::string PackFolder(const std::filesystem::path& i18n, const std::string& sLocale)
{
    std::error_code ec;
    if (std::filesystem::is_directory(i18n / sLocale, ec))
        return sLocale;
    for (const auto& entry : std::filesystem::directory_iterator(i18n, ec)) {
        const std::string sName = entry.path().filename().string();
        if (strcasecmp(sName.c_str(), sLocale.c_str()) == 0 && entry.is_directory(ec))
            return sName;
    }
    return std::string();
}

} // namespace

std::string LoadHostLanguage()
{
    static bool bDone = false;
    static std::string s_sLocale;
    if (bDone)
        return s_sLocale;
    bDone = true;
    const std::string sStored = EnsureHostApplication().GetProfileString("Settings", "Locale", "").str();
    // A locale is a plain name ("ko_KR"), never a path.
    if (sStored.empty() || sStored.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_@.-") !=
                               std::string::npos || sStored[0] == '.')
        return s_sLocale;
    // Where the language dialog found the packs.
    const std::filesystem::path i18n = CDlgLanguage::GetI18nFolder().str();
    const std::string sFolder = i18n.empty() ? std::string() : PackFolder(i18n, sStored);
    if (sFolder.empty() || !HostCatalogue().Load((i18n / sFolder / "LC_MESSAGES" / "norvale.mo").string()))
        return s_sLocale;
    s_sLocale = sFolder;
    // Qt's own texts (message box buttons, file dialogs) in the language of the pack.
    g_bQtTranslated = AfxLoadQtTranslations(sFolder.c_str()) && strncasecmp(sFolder.c_str(), "en", 2) != 0;
    return s_sLocale;
}

bool HostQtTextsTranslated() { return g_bQtTranslated; }

const char* HostText(const char* pszEnglish) { return HostCatalogue().Translate(pszEnglish); }
