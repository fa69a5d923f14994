#pragma once
// A menu loaded from a menu resource (resources/), with its popups and
// items. The layer keeps menus as data; showing one is not needed yet.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Object.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

#include <memory>
#include <vector>

/// A menu loaded from a menu resource (resources/), with its popups and
/// items. The layer keeps menus as data; showing one is not needed yet.
struct KIVRA_EXPORT CMenuTemplateItem {
    const char* pszText;
    UINT nID;                                 ///< 0 for a popup
    std::vector<CMenuTemplateItem> children;  ///< a popup's items
};

struct KIVRA_EXPORT CMenuTemplate {
    UINT nID;
    std::vector<CMenuTemplateItem> items;
    static const CMenuTemplate* Find(UINT nID);
};

struct KIVRA_EXPORT CMenuTemplateRegistration {
    explicit CMenuTemplateRegistration(const CMenuTemplate* pTemplate);
};

constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_BYPOSITION = 0x400;

class KIVRA_EXPORT CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    /// FALSE when there is no menu resource with the id or one is loaded.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    /// Whether a menu is loaded (the platform's handle).
    BOOL IsLoaded() const { return m_pItems != nullptr; }

    int GetMenuItemCount() const;
    /// The item's command id; -1 for a popup or a position outside the menu.
    UINT GetMenuItemID(int nPos) const;
    /// Null for an item that is no popup. The sub-menu lives as long as this menu.
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& sText, UINT nFlags) const;

private:
    const std::vector<CMenuTemplateItem>* m_pItems = nullptr;
    mutable std::vector<std::unique_ptr<CMenu>> m_subMenus;
};
