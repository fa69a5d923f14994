#pragma once
/// \file
/// One layer record.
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
    uint64_t nEpoch = 0; ///< the release pass that last looked at the record
    CLayerRecordMark() = default;
    /// A copy starts unmarked.
    CLayerRecordMark(const CLayerRecordMark&) {}
    /// Assignment keeps the target's own mark.
    CLayerRecordMark& operator=(const CLayerRecordMark&) { return *this; }
};

/// One layer record: a row of a layer standard (layer name, role text,
/// colours, line type, lineweight, text style, text height and width factor).
/// The store's lists own their records (see CKivraOptionStd::ReleaseLayerList).
class KIVRA_EXPORT CLayerList : public CObject {
public:
    CLayerList() = default;
    /// A record with every field given, in the order of the preset tables.
    CLayerList(int32_t nIndex, CString sName, CString sType, CString sFontStyle, int32_t nTextColor,
               int32_t nLineColor, int32_t nLineType, int32_t nLineWeight, double dTextHeight,
               double dWidthFactor, int32_t nReserved, BOOL bShow);
    ~CLayerList() override = default;

    /// Field by field copy, as the layer page and the option file reader use it.
    CLayerList(const CLayerList& other) = default;
    CLayerList& operator=(const CLayerList& other) = default; ///< field by field, as the copy

    /// Back to the default values; the strings keep their storage.
    void ResetKeepingStorage();

    /// Writes or reads one record of an option file; m_bShow is not stored.
    void Serialize(CArchive& ar) override;

    int32_t m_nIndex = -1; ///< the row's number in its standard, as the presets give it
    CString m_sType; ///< the role text of the row ("치수선", "DIMENSION LINE")
    CString m_sName; ///< the layer name
    CString m_sFontStyle; ///< the text style of texts on the layer (one of the store's m_arrStyleName)
    int32_t m_nTextColor = 0; ///< CAD colour index of texts (0 to 255)
    int32_t m_nLineColor = 0; ///< CAD colour index of the layer (0 to 255)
    double m_dTextHeight = 2.5; ///< text height in drawing units (times the store's text scale when applied)
    int32_t m_nLineType = 0; ///< index of the line type table (0 "CONTINUOUS" to 24; -1 also "CONTINUOUS")
    double m_dWidthFactor = 1.0; ///< width factor of texts
    int32_t m_nReserved = 0; ///< carried in option files, otherwise unused
    BOOL m_bShow = TRUE; ///< FALSE: the row is applied without colours and the layer page hides it; not in option files
    int32_t m_nLineWeight = 0; ///< index of the lineweight table (0 "Default", 1 "0.00 mm" to 23 "2.11 mm")

    /// Not a value of the record: used only while the store releases records.
    CLayerRecordMark m_releaseMark;
};

/// A layer list: an array of layer records (the store owns those it holds).
typedef CTypedPtrArray<CObArray, CLayerList*> CLayerListArray;
