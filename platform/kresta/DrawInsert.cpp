/*
 * Creates an insert's attributes and frees them with it.
 */
#include "platform/kresta/DrawInsert.h"

CDrawInsert::~CDrawInsert()
{
    for (CDrawObject* p : m_lstAttached)
        delete p;
}

CDrawAttDef* CDrawInsert::AddAttribute(const CString& sTag, const CString& sText)
{
    auto p = std::make_unique<CDrawAttDef>();
    p->m_sTag = sTag;
    p->m_sText = sText;
    p->m_sLayer = m_sLayer;
    p->m_ptInsert = m_ptInsert;
    p->m_ptSecond = m_ptInsert;
    // Stored before the release, so a throwing push_back leaks nothing.
    m_lstAttached.push_back(p.get());
    return p.release();
}
