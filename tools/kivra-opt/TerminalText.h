#pragma once
// Text from files made printable for a terminal: a hostile option file or
// profile must not be able to send escape sequences to the person reading.
#include <string>
#include <string_view>

// Control characters (C0, DEL, C1) as JSON writes them ("\u001b", "\n",
// "\t"), bytes that are not UTF-8 as "\xNN"; everything else as it stands.
// With bKeepNewlines a line feed stays a line break.
std::string EscapeControls(std::string_view sText, bool bKeepNewlines = false);
