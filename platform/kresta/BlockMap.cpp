/*
 * Stores block drawings by name and hands out non-owning pointers to them.
 */
#include "platform/kresta/BlockMap.h"

#include "platform/kresta/KrestaBase.h"

CKrestaBlockMap::CKrestaBlockMap() = default;
CKrestaBlockMap::~CKrestaBlockMap() = default;

CKrestaBase* CKrestaBlockMap::Lookup(const CString& sName) const
{
    const auto it = m_map.find(sName);
    return it == m_map.end() ? nullptr : it->second.get();
}

CKrestaBase* CKrestaBlockMap::Add(const CString& sName, std::unique_ptr<CKrestaBase> pBlock)
{
    // When the name is taken, pBlock dies as the call returns.
    return m_map.emplace(sName, std::move(pBlock)).first->second.get();
}
