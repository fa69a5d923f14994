#pragma once
// Conversion at the option file boundary: strings are UTF-8 in memory and
// code page 949 (the Korean code page the Windows products write) or UTF-16
// (the archive's wide-string form) in files.
#include <string>
#include <string_view>

namespace CodePage {

bool IsAscii(std::string_view s);

// False when the text holds a character that code page 949 cannot represent
// (or is not valid UTF-8); sOut is then unspecified.
bool Utf8ToCp949(std::string_view sUtf8, std::string& sOut);
// Bytes that are not valid code page 949 become U+FFFD, so a damaged string
// still reads.
std::string Cp949ToUtf8(std::string_view sCp949);

// Invalid UTF-8 becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view sUtf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view sUtf16);

} // namespace CodePage
