#include "store/LayerList.h"

#include "store/StoreFields.h"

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
    // Every member of the record table: texts are emptied in place, so a
    // reused record keeps its string storage; numbers take a new record's.
    static const CLayerList kDefault;
    for (const FieldDef<CLayerList>& f : kLayerFields) {
        switch (f.type) {
        case FieldType::Text: FieldRef<CString>(f, *this).Empty(); break;
        case FieldType::Int32: FieldRef<int32_t>(f, *this) = FieldRef<int32_t>(f, kDefault); break;
        case FieldType::Double: FieldRef<double>(f, *this) = FieldRef<double>(f, kDefault); break;
        default: break; // a record holds no other kind of member
        }
    }
}
