/*
 * Keeps one process-wide table from resource id to text, filled as registration objects are
 * constructed and read by LoadHTML. The table holds the pointer and not a copy, so registered text
 * must outlive it; a repeated id replaces the earlier entry.
 */
#include "platform/markup/ResourceManager.h"

#include <map>

namespace {

// Function-local so registrations from any translation unit find it built.
std::map<UINT, const char*>& HtmlResources()
{
    static std::map<UINT, const char*> s_resources;
    return s_resources;
}

} // namespace

CHtmlResourceRegistration::CHtmlResourceRegistration(UINT nID, const char* pszText) { HtmlResources()[nID] = pszText; }

BOOL CXTPResourceManager::LoadHTML(CString* pText, UINT nIDResource) const
{
    if (!pText)
        return FALSE;
    const auto it = HtmlResources().find(nIDResource);
    if (it == HtmlResources().end() || !it->second) {
        pText->Empty();
        return FALSE;
    }
    *pText = it->second;
    return TRUE;
}

CXTPResourceManager* XTPResourceManager()
{
    static CXTPResourceManager s_manager;
    return &s_manager;
}
