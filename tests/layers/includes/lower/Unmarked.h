#pragma once
// Declarations a public header may and may not leave without the export mark.
#include <kivraconfig/Export.h>

class CUnmarked : public CBase {
public:
    void Member();
};

struct KIVRA_EXPORT CMarked {
    void Member();
};

class CForward;

template <class T>
class CTemplate {
    void Member();
};

int UnmarkedFunction(int nValue,
    int nOther);
KIVRA_EXPORT int MarkedFunction(int nValue);
inline int InlineFunction() { return 1; }
constexpr int kConstant = 2;
extern const char* g_pszUnmarked;

namespace afxui {
class CInside {
    void Member();
};
int InsideFunction();
} // namespace afxui
