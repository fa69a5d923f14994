#pragma once
// The one code page converter: strings are UTF-8 in memory and code page
// 949 (the Korean code page the Windows products write) or UTF-16 (the
// archive's wide-string form) in files. Code page 949 goes through tables
// made once from the system's iconv, so it gives what iconv gives; iconv
// itself converts only what the tables cannot say.
#include <kivraconfig/Export.h>
#include <string>
#include <string_view>

namespace CodePage {

KIVRA_EXPORT bool IsAscii(std::string_view s);

// False when the text holds a character that code page 949 cannot represent
// (or is not valid UTF-8); sOut is then unspecified.
KIVRA_EXPORT bool Utf8ToCp949(std::string_view sUtf8, std::string& sOut);
// Bytes that are not valid code page 949 become U+FFFD, so a damaged string
// still reads.
KIVRA_EXPORT std::string Cp949ToUtf8(std::string_view sCp949);
// The same into an existing string, whose storage is reused.
KIVRA_EXPORT void Cp949ToUtf8(std::string_view sCp949, std::string& sOut);

// A byte pair iconv takes and then refuses (glibc's UHC does so for A2 E8):
// the tables read it as one replacement and go on after it, so nothing that
// follows is lost.
KIVRA_EXPORT bool IsMendedCp949Pair(unsigned char lead, unsigned char trail);

// iconv alone, for checking the tables against it.
KIVRA_EXPORT bool Utf8ToCp949ByIconv(std::string_view sUtf8, std::string& sOut);
KIVRA_EXPORT bool Cp949ToUtf8ByIconv(std::string_view sCp949, std::string& sOut);

// Any other code page iconv knows ("CP1252", "CP932", ...) to UTF-8, through
// one descriptor per code page and thread. With bReplace a byte the code page
// cannot take becomes U+FFFD; without, such a byte makes it fail. False also
// when iconv does not know the code page. sOut is replaced.
KIVRA_EXPORT bool KnowsCodePage(const char* pszCodePage);
KIVRA_EXPORT bool ToUtf8(const char* pszCodePage, std::string_view s, std::string& sOut, bool bReplace = true);

// Invalid UTF-8 becomes U+FFFD.
KIVRA_EXPORT std::u16string Utf8ToUtf16(std::string_view sUtf8);
// Unpaired surrogates become U+FFFD.
KIVRA_EXPORT std::string Utf16ToUtf8(std::u16string_view sUtf16);

} // namespace CodePage
