#pragma once
// A window object of the framework. The C++ object lives on its own; its
// window exists only between creation and destruction (GetSafeHwnd is null
// otherwise), so window classes can be constructed without a GUI.
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/afx/Types.h"

class CWnd : public CObject {
    KIVRA_DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Null until the window exists.
    void* GetSafeHwnd() const { return m_hWnd; }

protected:
    void* m_hWnd = nullptr;
};
