/*
 * Remembers each name handed out under the drawing's exact spelling, and separately the folded
 * form of every name taken, which later names are tested against.
 */
#include "platform/kresta/DxfNameTable.h"

#include "platform/dxf/DxfNames.h"
#include "platform/kresta/DxfTextEncoder.h"

void CDxfNameTable::Reserve(const std::string& sName) { m_used.emplace(DxfNames::Fold(sName), true); }

std::pair<std::string, bool> CDxfNameTable::Map(const CString& sName)
{
    if (sName.IsEmpty() && m_bAlias)
        return Map(CString(m_sEmpty));
    const auto it = m_map.find(sName);
    if (it != m_map.end())
        return {it->second, false};
    std::string base = DxfNames::Valid(sName.str());
    if (base.empty())
        base = m_sEmpty;
    std::string s = base;
    // Each try starts again from base, so suffixes count up and don't pile up.
    for (int n = 1; m_used.count(DxfNames::Fold(s)); ++n)
        s = DxfNames::WithSuffix(base, n);
    Reserve(s);
    std::string sDxf = m_enc.Text(CString(s));
    m_map.emplace(sName, sDxf);
    return {sDxf, true};
}
