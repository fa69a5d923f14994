#pragma once
/// \file
/// A text label.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Wnd.h>

/// A text label.
class KIVRA_EXPORT CStatic : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    ~CStatic() override = default;

    /// dwStyle: WS_CHILD | WS_VISIBLE, with SS_RIGHT or SS_CENTER.
    BOOL Create(const char* pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
};
