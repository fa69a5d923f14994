#pragma once
/// \file
/// The one code page converter: strings are UTF-8 in memory and code page
/// 949 (the Korean code page the Windows products write), UTF-16 (the
/// archive's wide-string form) or a drawing's code page in files. Code page
/// 949 goes through tables made once from the system's iconv, so it gives
/// what iconv gives; iconv itself converts only what the tables cannot say,
/// and the other code pages. Nothing else in the project opens iconv.
#include <kivraconfig/Export.h>
#include <string>
#include <string_view>

namespace CodePage {

/// Whether every byte is below 0x80 (the same in every code page).
KIVRA_EXPORT bool IsAscii(std::string_view s);

/// False when the text holds a character that code page 949 cannot represent
/// (or is not valid UTF-8); sOut is then unspecified.
KIVRA_EXPORT bool Utf8ToCp949(std::string_view sUtf8, std::string& sOut);
/// Bytes that are not valid code page 949 become U+FFFD, so a damaged string
/// still reads.
KIVRA_EXPORT std::string Cp949ToUtf8(std::string_view sCp949);
/// The same into an existing string, whose storage is reused.
KIVRA_EXPORT void Cp949ToUtf8(std::string_view sCp949, std::string& sOut);

/// A byte pair iconv takes and then refuses (glibc's UHC does so for A2 E8):
/// the tables read it as one replacement and go on after it, so nothing that
/// follows is lost.
KIVRA_EXPORT bool IsMendedCp949Pair(unsigned char lead, unsigned char trail);

/// iconv alone, for checking the tables against it; false where iconv fails.
KIVRA_EXPORT bool Utf8ToCp949ByIconv(std::string_view sUtf8, std::string& sOut);
KIVRA_EXPORT bool Cp949ToUtf8ByIconv(std::string_view sCp949, std::string& sOut); ///< iconv alone, the other way; bytes iconv refuses make it fail

/// Any code page by its iconv name ("CP949", "CP1252", "CP932", "UTF-8", ...)
/// both ways, through one descriptor per code page, direction and thread;
/// CP949 (with bReplace) and UTF-8 without iconv.
///
/// ToUtf8: with bReplace a byte the code page cannot take becomes U+FFFD (for
/// UTF-8 itself, invalid UTF-8 becomes the sequence of U+FFFD that Utf8::Decode
/// gives); without, such a byte makes it fail. FromUtf8: false when a
/// character has no bytes in the code page or the text is not valid UTF-8.
/// Both are false also when iconv does not know the code page; sOut is replaced.
///@{
KIVRA_EXPORT bool ToUtf8(const char* pszCodePage, std::string_view s, std::string& sOut, bool bReplace = true);
KIVRA_EXPORT bool FromUtf8(const char* pszCodePage, std::string_view sUtf8, std::string& sOut);
///@}
/// Whether iconv knows the code page ("CP1252", "CP932", ...).
KIVRA_EXPORT bool KnowsCodePage(const char* pszCodePage);

/// Invalid UTF-8 becomes U+FFFD.
KIVRA_EXPORT std::u16string Utf8ToUtf16(std::string_view sUtf8);
/// Unpaired surrogates become U+FFFD.
KIVRA_EXPORT std::string Utf16ToUtf8(std::u16string_view sUtf16);

} // namespace CodePage
