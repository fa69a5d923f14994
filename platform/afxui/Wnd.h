#pragma once
/// \file
/// A window object of the framework.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Object.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>
#include <kivraconfig/platform/afxui/MessageMap.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <memory>

class CFont;
class QWidget;

/// A window object of the framework. The C++ object lives on its own; its
/// window exists only between creation and destruction (GetSafeHwnd is null
/// otherwise), so window classes can be constructed without a GUI. The
/// window behind it is a Qt widget, which no header of the layer shows.
class KIVRA_EXPORT CWnd : public CObject {
    KIVRA_DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    /// Null until the window exists.
    HWND GetSafeHwnd() const;
    /// The window object attached to a window, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    /// A window object for a widget of a Qt host program (its QMainWindow, or
    /// any QWidget), to pass as the parent of the library's dialogs and
    /// sheets: they then stay above it, centred on it, and go with it. The
    /// object does not own the widget: its DestroyWindow and its end never
    /// delete it. The library owns the object and keeps it for the process,
    /// so a pointer held by a library window never dangles; once the widget
    /// is gone the object has no window (GetSafeHwnd is null), and a window
    /// made over it later has no parent. A widget that already has a window
    /// object (one of the library's own) gives that object; the same widget
    /// gives the same object each time; null gives null.
    static CWnd* FromHostWidget(QWidget* pWidget);

    // --- the window's place among windows -----------------------------------
    /// A child control of this window by control id: the object bound to it
    /// (DDX_Control, SubclassDlgItem, Create), else an object of the layer
    /// that lives until this window is destroyed. Null when there is none.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const; ///< the control id of this child window (0 for a window that is no control)
    /// The nearest window with a window object above this one (for a page:
    /// its property sheet).
    CWnd* GetParent() const;
    static CWnd* GetFocus(); ///< the window object of the widget with the keyboard focus, or null
    /// Gives this window the keyboard focus; returns the window that had it, or null.
    CWnd* SetFocus();

    // --- state --------------------------------------------------------------
    /// The window's title, or a control's text (UTF-8).
    void SetWindowText(const char* pszText);
    CString GetWindowText() const; ///< the window's title or the control's text (UTF-8); empty without a window
    void GetWindowText(CString& sText) const { sText = GetWindowText(); } ///< \copydoc GetWindowText() const
    /// Enables or disables the window for input; returns whether it was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const; ///< whether the window takes input
    /// SW_HIDE or SW_SHOW; returns whether the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const; ///< whether the window is shown
    /// The client area, from (0, 0), in pixels.
    void GetClientRect(LPRECT lpRect) const;
    /// In the client coordinates of the parent window for a child window.
    void GetWindowRect(LPRECT lpRect) const;
    /// Moves and sizes the window, in pixels (in the parent's client coordinates for a child).
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE); ///< \copydoc MoveWindow(int, int, int, int, BOOL)
    /// The window's font; the font object stays the caller's and must outlive the window.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const { return m_pFont; } ///< the font SetFont gave, or null
    /// FALSE holds the window's repainting back until TRUE.
    void SetRedraw(BOOL bRedraw = TRUE);
    /// Asks for the window to be repainted.
    void Invalidate(BOOL bErase = TRUE);
    /// Repaints what is waiting to be repainted now.
    void UpdateWindow();

    // --- messages -----------------------------------------------------------
    /// Sends a message to this window and returns its result; handlers run
    /// inside the layer's guard (an exception becomes a message box).
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// Called for mouse and key messages of this window and its children
    /// before they are handled; TRUE eats the message.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    /// A message box above this window (through the responder when one is set); returns the button's id.
    int MessageBox(const char* pszText, const char* pszCaption = nullptr, UINT nType = MB_OK);

    // --- life ---------------------------------------------------------------
    /// Binds this object to an existing child control of pParent.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    /// Destroys the window and its children (WM_DESTROY first, parents before children); the object lives on without a window. FALSE when there is none.
    virtual BOOL DestroyWindow();

    virtual const AFX_MSGMAP* GetMessageMap() const; ///< the class's message table (handlers by message, notification and control id)

protected:
    static const AFX_MSGMAP* GetThisMessageMap();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// WM_COMMAND and WM_NOTIFY: look the handler up in the message tables.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    /// Runs while the window still exists, before it and its children go.
    virtual void OnDestroy();
    /// Binds this object to a window; a control class may build its own
    /// window in place of the one it was given (the grid does).
    virtual BOOL SubclassWindow(HWND hWnd);

public:
    /// The layer's own bookkeeping, reached from its source files only.
    struct KIVRA_HIDDEN Impl;
    Impl& GetImpl() const; ///< the window layer's own state; not for hosts

private:
    mutable std::unique_ptr<Impl> m_pImpl;
    CFont* m_pFont = nullptr;
    friend struct WndAccess;
};
