#include "platform/afx/Utf8.h"

namespace Utf8 {

bool IsValid(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const Char c = Decode(s, i);
        if (!c.bValid)
            return false;
        i += c.nSize;
    }
    return true;
}

} // namespace Utf8
