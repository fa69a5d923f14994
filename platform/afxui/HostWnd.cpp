// The window objects of a Qt host's widgets (CWnd::FromHostWidget).
#include "platform/afxui/Wnd.h"

#include "platform/afxui/private/QtBridge.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace {

// Stands for a widget the host owns: letting go of it never deletes it.
class CHostWnd final : public CWnd {
public:
    ~CHostWnd() override { afxui::Detach(this); }
    BOOL DestroyWindow() override
    {
        if (!GetSafeHwnd())
            return FALSE;
        afxui::Detach(this);
        return TRUE;
    }
};

// Kept for the process (a library window may hold one as its parent after the
// widget has gone); one small object per host widget ever given.
std::vector<std::unique_ptr<CHostWnd>>& HostWnds()
{
    static std::vector<std::unique_ptr<CHostWnd>> s_wnds;
    return s_wnds;
}

} // namespace

CWnd* CWnd::FromHostWidget(QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    if (CWnd* pWnd = afxui::WndOf(pWidget))
        return pWnd;
    afxui::EnsureApplication();
    auto pWnd = std::make_unique<CHostWnd>();
    afxui::Attach(pWnd.get(), pWidget);
    HostWnds().push_back(std::move(pWnd));
    return HostWnds().back().get();
}
