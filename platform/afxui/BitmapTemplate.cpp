/*
 * Keeps a map from bitmap id to template, filled by registration objects and read by Find, and
 * holds the palette that stroke colours index.
 */
#include "platform/afxui/BitmapTemplate.h"

#include <map>

namespace {
std::map<UINT, const CBitmapTemplate*>& Registry()
{
    // Built on first use, so static registrations in other units work whatever their
    // initialisation order.
    static std::map<UINT, const CBitmapTemplate*> registry;
    return registry;
}

constexpr COLORREF g_palette[16] = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};
} // namespace

CBitmapTemplateRegistration::CBitmapTemplateRegistration(const CBitmapTemplate* pTemplate)
{
    // Stores the pointer, not a copy, so the template must outlive its lookups. A later
    // registration with the same id replaces the earlier one.
    Registry()[pTemplate->nID] = pTemplate;
}

const CBitmapTemplate* CBitmapTemplate::Find(UINT nID)
{
    auto it = Registry().find(nID);
    return it == Registry().end() ? nullptr : it->second;
}

COLORREF CBitmapTemplate::PaletteColor(BYTE nIndex) { return g_palette[nIndex < 16 ? nIndex : 15]; }
