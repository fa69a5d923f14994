// Registers, when the window library is loaded, how the drawing library has
// its view window repainted.
#include "platform/afxui/Wnd.h"
#include "platform/kresta/KrestaBase.h"

namespace {
struct Registrar {
    Registrar()
    {
        CKrestaBase::SetWndInvalidator([](CWnd* pWnd) { pWnd->Invalidate(); });
    }
    ~Registrar() { CKrestaBase::SetWndInvalidator(nullptr); }
};
const Registrar kRegistrar;
} // namespace
