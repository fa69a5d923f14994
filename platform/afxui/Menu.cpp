/*
 * Keeps menu templates in a registry keyed by id and lets CMenu read them without copying. A
 * CMenuTemplateRegistration enters a template, LoadMenu finds it, and the queries read its item
 * tree. Menus and sub-menus hold only pointers into the templates, which must therefore outlive
 * them and stay unchanged.
 */
#include "platform/afxui/Menu.h"

#include <map>

namespace {
std::map<UINT, const CMenuTemplate*>& Registry()
{
    // Built on first use, so registrations made during static initialisation work in whatever
    // order the source files are initialised.
    static std::map<UINT, const CMenuTemplate*> registry;
    return registry;
}

const CMenuTemplateItem* FindById(const std::vector<CMenuTemplateItem>& items, UINT nID)
{
    for (const CMenuTemplateItem& item : items) {
        // The search goes depth first; an item with children never matches itself, only the items
        // below it can.
        if (item.nID == nID && item.children.empty())
            return &item;
        if (const CMenuTemplateItem* p = FindById(item.children, nID))
            return p;
    }
    return nullptr;
}
} // namespace

CMenuTemplateRegistration::CMenuTemplateRegistration(const CMenuTemplate* pTemplate)
{
    // A second template with the same id replaces the first.
    Registry()[pTemplate->nID] = pTemplate;
}

const CMenuTemplate* CMenuTemplate::Find(UINT nID)
{
    auto it = Registry().find(nID);
    return it == Registry().end() ? nullptr : it->second;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const CMenuTemplate* pTemplate = CMenuTemplate::Find(nIDResource);
    if (!pTemplate || m_pItems)
        return FALSE;
    m_pItems = &pTemplate->items;
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    const BOOL bHad = m_pItems != nullptr;
    m_pItems = nullptr;
    // Pointers handed out by GetSubMenu end here.
    m_subMenus.clear();
    return bHad;
}

int CMenu::GetMenuItemCount() const { return m_pItems ? static_cast<int>(m_pItems->size()) : -1; }

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (!m_pItems || nPos < 0 || nPos >= GetMenuItemCount())
        return static_cast<UINT>(-1);
    const CMenuTemplateItem& item = (*m_pItems)[static_cast<size_t>(nPos)];
    return item.children.empty() ? item.nID : static_cast<UINT>(-1);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (!m_pItems || nPos < 0 || nPos >= GetMenuItemCount())
        return nullptr;
    const CMenuTemplateItem& item = (*m_pItems)[static_cast<size_t>(nPos)];
    if (item.children.empty())
        return nullptr;
    // Each call adds a new object; holding it by unique_ptr keeps earlier pointers valid when the
    // vector grows.
    auto pSub = std::make_unique<CMenu>();
    pSub->m_pItems = &item.children;
    m_subMenus.push_back(std::move(pSub));
    return m_subMenus.back().get();
}

int CMenu::GetMenuString(UINT nIDItem, CString& sText, UINT nFlags) const
{
    sText.Empty();
    if (!m_pItems)
        return 0;
    const CMenuTemplateItem* pItem = nullptr;
    // Only a lookup by position can give a popup's text, as FindById passes popups over.
    if (nFlags & MF_BYPOSITION) {
        if (nIDItem < m_pItems->size())
            pItem = &(*m_pItems)[nIDItem];
    } else {
        pItem = FindById(*m_pItems, nIDItem);
    }
    if (pItem)
        sText = pItem->pszText;
    return sText.GetLength();
}
