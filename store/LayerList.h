#pragma once
// One layer record: a row of a layer standard (layer name, role text,
// colours, line type, lineweight, text style, text height and width factor).
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Object.h>
#include <kivraconfig/platform/afx/ObArray.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/TypedPtrArray.h>

#include <kivraconfig/platform/afx/Types.h>

#include <cstdint>

/// What the store's release of records marks on a record it has looked at
/// (see CKivraOptionStd::ReleaseLayerList). A copied record is a new record:
/// the mark is never copied.
struct KIVRA_EXPORT CLayerRecordMark {
    uint64_t nEpoch = 0;
    CLayerRecordMark() = default;
    CLayerRecordMark(const CLayerRecordMark&) {}
    CLayerRecordMark& operator=(const CLayerRecordMark&) { return *this; }
};

class KIVRA_EXPORT CLayerList : public CObject {
public:
    CLayerList() = default;
    CLayerList(int32_t nIndex, CString sName, CString sType, CString sFontStyle, int32_t nTextColor,
               int32_t nLineColor, int32_t nLineType, int32_t nLineWeight, double dTextHeight,
               double dWidthFactor, int32_t nReserved, BOOL bShow);
    ~CLayerList() override = default;

    /// Field by field copy, as the layer page and the option file reader use it.
    CLayerList(const CLayerList& other) = default;
    CLayerList& operator=(const CLayerList& other) = default;

    /// Back to the default values; the strings keep their storage.
    void ResetKeepingStorage();

    /// Writes or reads one record of an option file; m_bShow is not stored.
    void Serialize(CArchive& ar) override;

    int32_t m_nIndex = -1;
    CString m_sType;
    CString m_sName;
    CString m_sFontStyle;
    int32_t m_nTextColor = 0;
    int32_t m_nLineColor = 0;
    double m_dTextHeight = 2.5;
    int32_t m_nLineType = 0;
    double m_dWidthFactor = 1.0;
    int32_t m_nReserved = 0;
    BOOL m_bShow = TRUE;
    int32_t m_nLineWeight = 0;

    /// Not a value of the record: used only while the store releases records.
    CLayerRecordMark m_releaseMark;
};

typedef CTypedPtrArray<CObArray, CLayerList*> CLayerListArray;
