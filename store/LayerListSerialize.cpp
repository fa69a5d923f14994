#include "platform/afx/Archive.h"
#include "store/LayerList.h"

namespace {

// Record version 1 added the lineweight.
constexpr int32_t kRecordVersion = 1;

} // namespace

void CLayerList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kRecordVersion << m_nIndex << m_sType << m_sName << m_sFontStyle << m_nTextColor << m_nLineColor
           << m_nLineType << m_dTextHeight << m_dWidthFactor << m_nReserved << m_nLineWeight;
        return;
    }
    int32_t nVersion = 0;
    ar.SetReadMember("record version");
    ar >> nVersion;
    ar.SetReadMember("m_nIndex");
    ar >> m_nIndex;
    ar.SetReadMember("m_sType");
    ar >> m_sType;
    ar.SetReadMember("m_sName");
    ar >> m_sName;
    ar.SetReadMember("m_sFontStyle");
    ar >> m_sFontStyle;
    ar.SetReadMember("m_nTextColor");
    ar >> m_nTextColor;
    ar.SetReadMember("m_nLineColor");
    ar >> m_nLineColor;
    ar.SetReadMember("m_nLineType");
    ar >> m_nLineType;
    ar.SetReadMember("m_dTextHeight");
    ar >> m_dTextHeight;
    ar.SetReadMember("m_dWidthFactor");
    ar >> m_dWidthFactor;
    ar.SetReadMember("m_nReserved");
    ar >> m_nReserved;
    if (nVersion > 0) {
        ar.SetReadMember("m_nLineWeight");
        ar >> m_nLineWeight;
    }
}
