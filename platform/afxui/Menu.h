#pragma once
/// \file
/// A menu loaded from a menu resource (resources/), with its popups and items.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Object.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <memory>
#include <vector>

/// One item of a menu resource: a command or a popup of more items.
struct KIVRA_EXPORT CMenuTemplateItem {
    const char* pszText;                      ///< the item's text, UTF-8; "&" marks its access key
    UINT nID;                                 ///< 0 for a popup
    std::vector<CMenuTemplateItem> children;  ///< a popup's items
};

/// A menu resource as data: its id and its items. Menus live in resources/
/// and register themselves by id.
struct KIVRA_EXPORT CMenuTemplate {
    UINT nID;                             ///< the menu's resource id (IDR_*)
    std::vector<CMenuTemplateItem> items; ///< the top-level items, in order
    static const CMenuTemplate* Find(UINT nID); ///< the menu with the id, or null
};

/// One static instance per menu registers it.
struct KIVRA_EXPORT CMenuTemplateRegistration {
    /// Adds pTemplate to the table Find looks in; the menu must outlive every CMenu loaded from it.
    explicit CMenuTemplateRegistration(const CMenuTemplate* pTemplate);
};

constexpr UINT MF_BYCOMMAND = 0x0;    ///< GetMenuString: nIDItem is a command id
constexpr UINT MF_BYPOSITION = 0x400; ///< GetMenuString: nIDItem is a position

/// A menu loaded from a menu resource (resources/), with its popups and
/// items. The layer keeps menus as data; showing one is not needed yet.
class KIVRA_EXPORT CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    /// FALSE when there is no menu resource with the id or one is loaded.
    BOOL LoadMenu(UINT nIDResource);
    /// Lets the menu go (its sub-menus too); FALSE when none was loaded.
    BOOL DestroyMenu();
    /// Whether a menu is loaded (the platform's handle).
    BOOL IsLoaded() const { return m_pItems != nullptr; }

    /// How many items the menu has at its top level; -1 when none is loaded.
    int GetMenuItemCount() const;
    /// The item's command id; -1 for a popup or a position outside the menu.
    UINT GetMenuItemID(int nPos) const;
    /// Null for an item that is no popup. The sub-menu lives as long as this menu.
    CMenu* GetSubMenu(int nPos) const;
    /// The text of an item, by command id (MF_BYCOMMAND, popups searched too)
    /// or by position (MF_BYPOSITION), into sText; returns its length, 0 with
    /// sText empty when there is no such item.
    int GetMenuString(UINT nIDItem, CString& sText, UINT nFlags) const;

private:
    const std::vector<CMenuTemplateItem>* m_pItems = nullptr;
    mutable std::vector<std::unique_ptr<CMenu>> m_subMenus;
};
