// A host linking the core library while defining a CString of its own
// (HostString.cpp): the library's number style must still use its own
// CString::Left, and the host's class its own.
#include <kivraconfig/settings/ProgramSettingMng.h>

#include <cstdio>
#include <cstring>

int HostLeftKept(int nKept, int nCount);

int main()
{
    // The Kivra style cuts the digits with CString::Left: one separator.
    CProgramSettingMng::SetUseComma(1);
    CProgramSettingMng::SetUseKivraTypeComma(1);
    const CString s = CProgramSettingMng::Comma(1234567.0);
    const char* psz = static_cast<const char*>(s);
    std::printf("Comma(1234567.0) = \"%s\"\n", psz);
    if (std::strcmp(psz, "1234,567") != 0)
        return 1;
    if (HostLeftKept(5, 3) != 3)
        return 2;
    return 0;
}
