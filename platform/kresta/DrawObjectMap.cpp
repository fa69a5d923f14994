/*
 * Keeps each object in two places: the id map owns it and a list for its kind holds a plain
 * pointer. Adding and removing update both.
 */
#include "platform/kresta/DrawObjectMap.h"

#include <algorithm>

long CDrawObjectMap::Add(std::unique_ptr<CDrawObject> pObj)
{
    const long nId = m_nNextId++;
    CDrawObjectList& kind = m_kinds[pObj->GetEttKind()];
    kind.push_back(pObj.get());
    // If emplace throws, the object is destroyed and its list entry would dangle.
    try {
        m_map.emplace(nId, std::move(pObj));
    } catch (...) {
        kind.pop_back();
        throw;
    }
    return nId;
}

bool CDrawObjectMap::Remove(long nId)
{
    const auto it = m_map.find(nId);
    if (it == m_map.end())
        return false;
    CDrawObjectList& kind = m_kinds[it->second->GetEttKind()];
    // The list entry goes first, while the object still exists to be compared.
    kind.erase(std::find(kind.begin(), kind.end(), it->second.get()));
    m_map.erase(it);
    return true;
}

void CDrawObjectMap::RemoveAll()
{
    m_kinds.clear();
    m_map.clear();
}

CDrawObject* CDrawObjectMap::Lookup(long nId) const
{
    const auto it = m_map.find(nId);
    return it == m_map.end() ? nullptr : it->second.get();
}

const CDrawObjectList* CDrawObjectMap::GetList(int nKind) const
{
    const auto it = m_kinds.find(nKind);
    return it == m_kinds.end() ? &m_empty : &it->second;
}
