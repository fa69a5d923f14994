#pragma once
/// \file
/// The window layer's basic types, message numbers, notification codes and
/// style bits, by their Windows names and values, so that pages and dialogs
/// read as the framework's own code does.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Types.h>

#include <cstdint>

typedef void* HWND;          ///< a window's handle: its Qt widget
typedef uintptr_t WPARAM;    ///< a message's first argument
typedef intptr_t LPARAM;     ///< a message's second argument
typedef intptr_t LRESULT;    ///< a message's result
typedef intptr_t INT_PTR;    ///< a pointer-sized signed number (DoModal's result)
typedef uintptr_t UINT_PTR;  ///< a pointer-sized unsigned number
typedef uintptr_t DWORD_PTR; ///< \copydoc UINT_PTR

/// A rectangle in pixels (or dialog units in a template): right and bottom
/// lie just outside it.
struct KIVRA_EXPORT RECT {
    LONG left = 0;   ///< the first column inside
    LONG top = 0;    ///< the first row inside
    LONG right = 0;  ///< the first column past it
    LONG bottom = 0; ///< the first row past it
};
typedef RECT* LPRECT;        ///< a RECT pointer
typedef const RECT* LPCRECT; ///< a const RECT pointer

/// A point in pixels.
struct KIVRA_EXPORT POINT {
    LONG x = 0; ///< to the right
    LONG y = 0; ///< down
};

/// The framework's rectangle: a RECT with its sizes, passed where a RECT pointer is asked.
class KIVRA_EXPORT CRect : public RECT {
public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; } ///< from its four sides
    CRect(const RECT& r) : RECT(r) {} ///< a copy of r
    LONG Width() const { return right - left; } ///< right - left
    LONG Height() const { return bottom - top; } ///< bottom - top
    operator LPRECT() { return this; } ///< the rectangle itself, for calls taking a RECT pointer
    operator LPCRECT() const { return this; } ///< the rectangle itself, for calls taking a const RECT pointer
};

/// A message as the message loop hands it to PreTranslateMessage; pt is in
/// the client coordinates of hwnd's window.
struct KIVRA_EXPORT MSG {
    HWND hwnd = nullptr; ///< the window the message is for (its Qt widget)
    UINT message = 0;    ///< WM_KEYDOWN, WM_LBUTTONDOWN, ...
    WPARAM wParam = 0;   ///< the message's first argument (the key's code for a key)
    LPARAM lParam = 0;   ///< the message's second argument
    POINT pt;            ///< where the mouse was, in hwnd's client coordinates
};

/// The header of every WM_NOTIFY record.
struct KIVRA_EXPORT NMHDR {
    HWND hwndFrom = nullptr; ///< the control that sends it
    UINT_PTR idFrom = 0;     ///< its control id
    UINT code = 0;           ///< what happened (GVN_CELLCHANGEDDATA, ...)
};

/// What WM_CREATE carries: the window being created.
struct KIVRA_EXPORT CREATESTRUCT {
    void* lpCreateParams = nullptr; ///< what the creator passed along, or null
    HWND hwndParent = nullptr;      ///< the parent window, or null for a top-level one
    int cx = 0;                     ///< width in pixels
    int cy = 0;                     ///< height in pixels
    int x = 0;                      ///< left, in the parent's client coordinates
    int y = 0;                      ///< top, in the parent's client coordinates
    const char* lpszName = nullptr; ///< the window's text (its caption), UTF-8
};
using LPCREATESTRUCT = CREATESTRUCT*; ///< a CREATESTRUCT pointer

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); } ///< bits 0 to 15
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); } ///< bits 16 to 31
constexpr WPARAM MAKEWPARAM(UINT lo, UINT hi) { return (static_cast<WPARAM>(hi & 0xFFFF) << 16) | (lo & 0xFFFF); } ///< lo in bits 0 to 15, hi in 16 to 31
constexpr LPARAM MAKELPARAM(UINT lo, UINT hi) { return static_cast<LPARAM>((hi & 0xFFFF) << 16 | (lo & 0xFFFF)); } ///< \copydoc MAKEWPARAM
constexpr WPARAM SIZE_RESTORED = 0; ///< WM_SIZE's wParam: the window has its normal size
/// The COLORREF of red, green and blue (0 to 255 each).
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); } ///< the red of a COLORREF
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); } ///< the green of a COLORREF
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); } ///< the blue of a COLORREF

/// Messages.
///@{
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;      ///< wParam SIZE_RESTORED, lParam the client width (low) and height (high)
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;     ///< the window is being painted
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_USER = 0x0400;
///@}

/// Command notification codes (HIWORD of a WM_COMMAND's wParam).
///@{
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT EN_CHANGE = 0x0300;
///@}

/// Command ids of the framework.
///@{
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int IDC_STATIC = -1;
///@}

/// Message box types.
///@{
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
///@}

/// ShowWindow.
///@{
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
///@}

/// Window and control styles, for Create and for dialog templates.
///@{
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
///@}
/// A dialog template's window styles (the same bits mean WS_GROUP and
/// WS_TABSTOP on a control).
///@{
constexpr DWORD WS_THICKFRAME = 0x00040000;  ///< resizable
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
///@}
/// Button styles (BS_TYPEMASK: the bits that give the kind).
///@{
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_TYPEMASK = 0xF;
///@}
/// Combo box styles.
///@{
constexpr DWORD CBS_DROPDOWN = 0x2;
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_SORT = 0x100;
///@}
/// Edit styles.
///@{
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
///@}
/// Static text styles.
///@{
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
///@}

/// Combo box results.
constexpr int CB_ERR = -1;

/// Check states.
///@{
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;
///@}

/// Button messages (any button window answers them).
///@{
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
///@}
