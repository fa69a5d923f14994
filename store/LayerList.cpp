/*
 * Builds a layer record from explicit values, or puts an existing one back to its defaults so that
 * it can be filled again without a new allocation of the record.
 */
#include "store/LayerList.h"

CLayerList::CLayerList(int32_t nIndex, CString sName, CString sType, CString sFontStyle, int32_t nTextColor,
                       int32_t nLineColor, int32_t nLineType, int32_t nLineWeight, double dTextHeight,
                       double dWidthFactor, int32_t nReserved, BOOL bShow)
    : m_nIndex(nIndex), m_sType(std::move(sType)), m_sName(std::move(sName)), m_sFontStyle(std::move(sFontStyle)),
      m_nTextColor(nTextColor), m_nLineColor(nLineColor), m_dTextHeight(dTextHeight), m_nLineType(nLineType),
      m_dWidthFactor(dWidthFactor), m_nReserved(nReserved), m_bShow(bShow), m_nLineWeight(nLineWeight)
{
}

void CLayerList::ResetKeepingStorage()
{
    // Takes the defaults from the member initialisers in the class, so a changed default needs no
    // edit here, but a new field needs its own line. The release mark is left alone.
    static const CLayerList kDefault;
    m_nIndex = kDefault.m_nIndex;
    m_sType.Empty();
    m_sName.Empty();
    m_sFontStyle.Empty();
    m_nTextColor = kDefault.m_nTextColor;
    m_nLineColor = kDefault.m_nLineColor;
    m_dTextHeight = kDefault.m_dTextHeight;
    m_nLineType = kDefault.m_nLineType;
    m_dWidthFactor = kDefault.m_dWidthFactor;
    m_nReserved = kDefault.m_nReserved;
    m_bShow = kDefault.m_bShow;
    m_nLineWeight = kDefault.m_nLineWeight;
}
