#pragma once
/// \file
/// A single-line (or, with ES_MULTILINE, multi-line) text edit.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/Wnd.h>

/// A single-line (or, with ES_MULTILINE, multi-line) text edit.
class KIVRA_EXPORT CEdit : public CWnd {
    KIVRA_DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override = default;

    /// dwStyle: WS_CHILD | WS_VISIBLE with ES_RIGHT, ES_PASSWORD, ES_READONLY, ES_MULTILINE.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetReadOnly(BOOL bReadOnly = TRUE); ///< whether the user may type into it
    void LimitText(int nChars = 0); ///< the most characters it takes; 0: no limit
    /// Selects characters nStart to nEnd (-1: to the end).
    void SetSel(int nStart, int nEnd);
    /// Types into the edit as the user does (replacing the selection); the
    /// owner hears EN_CHANGE.
    void ReplaceSel(const char* pszText);
};
