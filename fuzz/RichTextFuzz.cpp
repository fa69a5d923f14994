// Reads arbitrary bytes as a rich text document, as the rich text box loads
// a file. Besides crashes it checks the round trip the box relies on when it
// saves and loads again: the text read, written as rich text and read again,
// is the same text; and any UTF-8 text written as rich text reads back as it was.
#include "platform/activex/private/RtfText.h"
#include "platform/afx/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString sInput(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)activex::IsRtf(sInput);
    const CString sText = activex::RtfToText(sInput);
    if (activex::RtfToText(activex::TextToRtf(sText, "Arial")) != sText)
        __builtin_trap(); // text read from rich text does not survive a save and a load
    const std::string_view raw = sInput.str();
    // Text as a text box holds it: no control characters but tabs and line breaks.
    const bool bPlain = std::none_of(raw.begin(), raw.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n';
    });
    if (bPlain && Utf8::IsValid(raw) &&
        activex::RtfToText(activex::TextToRtf(sInput, "굴림")) != sInput)
        __builtin_trap(); // plain text saved as rich text does not load back
    return 0;
}
