// Prints "index r g b" for the 256 CAD colours, for the palette check.
#include "platform/afxui/WinTypes.h"
#include "platform/grid/GridCtrl.h"

#include <cstdio>

int main()
{
    for (int i = 0; i < 256; ++i) {
        const COLORREF c = CGridCtrl::GetRGBFromCADColor(i);
        std::printf("%d %d %d %d\n", i, GetRValue(c), GetGValue(c), GetBValue(c));
    }
    return 0;
}
