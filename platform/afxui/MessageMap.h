#pragma once
/// \file
/// Message tables.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <initializer_list>
#include <vector>

class CWnd;

using AFX_PMSG = void (CWnd::*)(); ///< a handler of a command or an argument-free message
using AFX_PMSG_NOTIFY = void (CWnd::*)(NMHDR*, LRESULT*); ///< a handler of a WM_NOTIFY code
using AFX_PMSG_LWL = LRESULT (CWnd::*)(WPARAM, LPARAM); ///< a handler of a window message with its arguments

/// The handler of a row; nSig says which member is set.
union KIVRA_EXPORT AFX_PMSG_ANY {
    AFX_PMSG vv;             ///< AfxSig::vv
    AFX_PMSG_NOTIFY vNotify; ///< AfxSig::vNotify
    AFX_PMSG_LWL lwl;        ///< AfxSig::lwl
};

/// Which of the handler's forms a row holds.
enum class AfxSig {
    vv,         ///< void ()
    vNotify,    ///< void (NMHDR*, LRESULT*)
    lwl,        ///< LRESULT (WPARAM, LPARAM)
};

/// A row of a message table: the message it binds and its handler.
struct KIVRA_EXPORT AFX_MSGMAP_ENTRY {
    UINT nMessage;  ///< WM_COMMAND, WM_NOTIFY or another window message
    UINT nCode;     ///< notification code (command or WM_NOTIFY), 0 otherwise
    UINT nID;       ///< control id (0 for window messages)
    AfxSig nSig;    ///< the handler's signature
    AFX_PMSG_ANY pfn; ///< the handler, a member function of the table's class or a base of it
};

/// Message tables: one static table per window class, each row binding a
/// message (a control's command notification, a WM_NOTIFY code, or a window
/// message) from a control id to a member function. A class's table names
/// its base class's table; dispatch walks from the most derived table up.
struct KIVRA_EXPORT AFX_MSGMAP {
    /// A table of the rows given (built with MsgMap::Clicked and its kin) over pBase's.
    AFX_MSGMAP(const AFX_MSGMAP* pBase, std::initializer_list<AFX_MSGMAP_ENTRY> entries)
        : pBaseMap(pBase), lpEntries(entries) {}
    const AFX_MSGMAP* pBaseMap;              ///< the base class's table, or null for the root
    std::vector<AFX_MSGMAP_ENTRY> lpEntries; ///< this class's own rows, searched in order

    /// The first row for the message, from this table up through its bases.
    const AFX_MSGMAP_ENTRY* Find(UINT nMessage, UINT nCode, UINT nID) const;
};

// Row builders. T is the class whose table holds the row; its handlers are
// member functions of T or of a base of T.
namespace MsgMap {

/// A command notification nCode (CBN_SELCHANGE, EN_CHANGE, ...) from control nID.
template <class T>
AFX_MSGMAP_ENTRY Command(UINT nCode, UINT nID, void (T::*pfn)())
{
    AFX_PMSG_ANY any;
    any.vv = static_cast<AFX_PMSG>(pfn);
    return {WM_COMMAND, nCode, nID, AfxSig::vv, any};
}

/// A button click (BN_CLICKED) or a menu command.
template <class T>
AFX_MSGMAP_ENTRY Clicked(UINT nID, void (T::*pfn)())
{
    return Command(BN_CLICKED, nID, pfn);
}

/// A WM_NOTIFY code (GVN_CELLCHANGEDDATA, ...) from control nID.
template <class T>
AFX_MSGMAP_ENTRY Notify(UINT nCode, UINT nID, void (T::*pfn)(NMHDR*, LRESULT*))
{
    AFX_PMSG_ANY any;
    any.vNotify = static_cast<AFX_PMSG_NOTIFY>(pfn);
    return {WM_NOTIFY, nCode, nID, AfxSig::vNotify, any};
}

/// A window message with no arguments the handler needs (WM_CLOSE, ...).
template <class T>
AFX_MSGMAP_ENTRY Message(UINT nMessage, void (T::*pfn)())
{
    AFX_PMSG_ANY any;
    any.vv = static_cast<AFX_PMSG>(pfn);
    return {nMessage, 0, 0, AfxSig::vv, any};
}

/// A window message whose handler takes its arguments and gives its result.
template <class T>
AFX_MSGMAP_ENTRY Message(UINT nMessage, LRESULT (T::*pfn)(WPARAM, LPARAM))
{
    AFX_PMSG_ANY any;
    any.lwl = static_cast<AFX_PMSG_LWL>(pfn);
    return {nMessage, 0, 0, AfxSig::lwl, any};
}

} // namespace MsgMap

/// Declares a class's table. Define it in the .cpp as
/// \code
/// const AFX_MSGMAP* CMyPage::GetThisMessageMap()
/// {
///     static const AFX_MSGMAP map(CPropertyPage::GetThisMessageMap(), {
///         MsgMap::Clicked(IDC_BUTTON, &CMyPage::OnButton),
///     });
///     return &map;
/// }
/// const AFX_MSGMAP* CMyPage::GetMessageMap() const { return GetThisMessageMap(); }
/// \endcode
#define KIVRA_DECLARE_MESSAGE_MAP()                       \
protected:                                                \
    static const AFX_MSGMAP* GetThisMessageMap();         \
                                                          \
public:                                                   \
    const AFX_MSGMAP* GetMessageMap() const override;     \
                                                          \
protected:
