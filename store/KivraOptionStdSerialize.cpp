// The option file: version 12 written, every version from 0 read. Which
// fields a file holds depends only on its version number; nothing else in
// the file says so.
#include "platform/afx/Archive.h"
#include "settings/ProgramSettingMng.h"
#include "store/KivraOptionStd.h"
#include "store/OptionFile.h"

#include <memory>
#include <unordered_set>

namespace {

// The smallest layer record: record version 0, three empty strings.
constexpr ULONGLONG kMinRecordBytes = 4 + 4 + 3 * 1 + 3 * 4 + 2 * 8 + 4;
constexpr int kReservedInts = 18;

// Writes a list, or reads one into the existing list: resized to the count
// read (records kept, or appended from the no-argument constructor), then
// every record reads itself in place.
void SerializeLayerList(CKivraOptionStd& store, CArchive& ar, CLayerListArray& lst, const char* pszName)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(lst.GetSize());
        for (int i = 0; i < lst.GetSize(); ++i)
            lst.GetAt(i)->Serialize(ar);
        return;
    }
    ar.SetReadField(pszName);
    int32_t n = 0;
    ar >> n;
    if (n < 0)
        return; // no record follows; the list stays as it is
    // A bad count fails here, before a single record is made.
    ar.CheckCount(static_cast<ULONGLONG>(n), kMinRecordBytes);

    if (lst.GetSize() > n) {
        // A surplus record is deleted only when no list of the store (this
        // one's kept part included) still holds it, and only once. Pointers
        // are compared untyped: a duplicate may already be deleted.
        std::unordered_set<const CObject*> held;
        for (const CLayerListArray* pOther :
             {&store.m_lstLayer, &store.m_lstLayerGen, &store.m_lstLayerAss, &store.m_lstLayerSin})
            if (pOther != &lst)
                for (const CObject* p : *pOther)
                    held.insert(p);
        const CObArray& raw = lst;
        for (int i = 0; i < n; ++i)
            held.insert(raw.GetAt(i));
        while (lst.GetSize() > n) {
            CObject* pRecord = raw.GetAt(lst.GetSize() - 1);
            lst.RemoveAt(lst.GetSize() - 1);
            if (pRecord != nullptr && held.insert(pRecord).second)
                delete pRecord; // virtual destructor
        }
    }
    while (lst.GetSize() < n) {
        auto pRecord = std::make_unique<CLayerList>();
        lst.Add(pRecord.get());
        pRecord.release(); // the list owns it now
    }
    for (int i = 0; i < n; ++i) {
        if (lst.GetAt(i) == nullptr) {
            auto pRecord = std::make_unique<CLayerList>();
            lst.SetAt(i, pRecord.get());
            pRecord.release();
        }
        ar.SetReadItem(i);
        lst.GetAt(i)->Serialize(ar);
    }
}

void SerializeDimSet(CArchive& ar, DIMSETSHOP& set, const char* pszName)
{
    if (ar.IsStoring()) {
        for (const DimSetShopField& f : kDimSetShopDistances)
            ar << set.*f.pMember;
        ar << set.nDimDotValue << set.nUnit;
        return;
    }
    ar.SetReadField(pszName);
    for (const DimSetShopField& f : kDimSetShopDistances) {
        ar.SetReadMember(f.pszName);
        ar >> set.*f.pMember;
    }
    ar.SetReadMember("nDimDotValue");
    ar >> set.nDimDotValue;
    ar.SetReadMember("nUnit");
    ar >> set.nUnit;
}

template <typename T>
void ReadField(CArchive& ar, const char* pszName, T& value)
{
    ar.SetReadField(pszName);
    ar >> value;
}

} // namespace

void CKivraOptionStd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kOptionFileVersion;
        SerializeLayerList(*this, ar, m_lstLayer, "m_lstLayer");
        m_arrFontShx.Serialize(ar);
        m_arrFontBig.Serialize(ar);
        m_arrStyleName.Serialize(ar);
        ar << m_dDimExo << m_dDimVLen << m_dDimLevelDis << m_dDimExe << m_dArrowHeadSize << m_dDimTvp;
        ar << m_nDimDotValue;
        ar << m_dRebarMarkSize << m_dRebarMarkRadius << m_dRebarMarkLength;
        ar << CProgramSettingMng::m_nUseJewonComma << CProgramSettingMng::m_bKivraTypeComma
           << CProgramSettingMng::m_bUseComma;
        ar << m_nJewonType << m_nJewonFlag;
        for (const PENDATA& pen : m_PenData)
            ar << pen.dWidth << pen.nReserved3 << pen.nReserved1 << pen.nReserved2;
        ar << m_bUseStrcCode << m_dLTScale;
        for (int i = 0; i < kReservedInts; ++i)
            ar << int32_t{0};
        ar << int32_t{1};
        SerializeLayerList(*this, ar, m_lstLayerGen, "m_lstLayerGen");
        SerializeLayerList(*this, ar, m_lstLayerAss, "m_lstLayerAss");
        SerializeLayerList(*this, ar, m_lstLayerSin, "m_lstLayerSin");
        SerializeDimSet(ar, m_DimSetGen, "m_DimSetGen");
        SerializeDimSet(ar, m_DimSetAss, "m_DimSetAss");
        SerializeDimSet(ar, m_DimSetSin, "m_DimSetSin");
        ar << m_dScaleText;
        return;
    }

    m_bLoaded = TRUE; // before anything is read, so it holds even when reading fails
    int32_t nVersion = 0;
    ReadField(ar, "version", nVersion);
    SerializeLayerList(*this, ar, m_lstLayer, "m_lstLayer");
    ar.SetReadField("m_arrFontShx");
    m_arrFontShx.Serialize(ar);
    ar.SetReadField("m_arrFontBig");
    m_arrFontBig.Serialize(ar);
    ar.SetReadField("m_arrStyleName");
    m_arrStyleName.Serialize(ar);
    ReadField(ar, "m_dDimExo", m_dDimExo);
    ReadField(ar, "m_dDimVLen", m_dDimVLen);
    ReadField(ar, "m_dDimLevelDis", m_dDimLevelDis);
    ReadField(ar, "m_dDimExe", m_dDimExe);
    ReadField(ar, "m_dArrowHeadSize", m_dArrowHeadSize);
    ReadField(ar, "m_dDimTvp", m_dDimTvp);
    ReadField(ar, "m_nDimDotValue", m_nDimDotValue);
    if (nVersion > 6) {
        ReadField(ar, "m_dRebarMarkSize", m_dRebarMarkSize);
        ReadField(ar, "m_dRebarMarkRadius", m_dRebarMarkRadius);
    }
    if (nVersion > 8)
        ReadField(ar, "m_dRebarMarkLength", m_dRebarMarkLength);
    // The number style is process-wide: a file changes it for every store.
    if (nVersion > 3)
        ReadField(ar, "CProgramSettingMng::m_nUseJewonComma", CProgramSettingMng::m_nUseJewonComma);
    if (nVersion > 2) {
        ReadField(ar, "CProgramSettingMng::m_bKivraTypeComma", CProgramSettingMng::m_bKivraTypeComma);
        ReadField(ar, "CProgramSettingMng::m_bUseComma", CProgramSettingMng::m_bUseComma);
    }
    if (nVersion > 0) {
        ReadField(ar, "m_nJewonType", m_nJewonType);
        ReadField(ar, "m_nJewonFlag", m_nJewonFlag);
    } else {
        // Version 0 holds two values in their place that no version uses.
        int32_t nDropped = 0;
        ReadField(ar, "m_nJewonType", nDropped);
        ReadField(ar, "m_nJewonFlag", nDropped);
    }
    if (nVersion > 1) {
        ar.SetReadField("m_PenData");
        for (int i = 0; i < kPenCount; ++i) {
            PENDATA& pen = m_PenData[i];
            ar.SetReadItem(i);
            ar.SetReadMember("dWidth");
            ar >> pen.dWidth;
            ar.SetReadMember("nReserved3");
            ar >> pen.nReserved3;
            ar.SetReadMember("nReserved1");
            ar >> pen.nReserved1;
            ar.SetReadMember("nReserved2");
            ar >> pen.nReserved2;
        }
    }
    if (nVersion > 4)
        ReadField(ar, "m_bUseStrcCode", m_bUseStrcCode);
    if (nVersion > 5)
        ReadField(ar, "m_dLTScale", m_dLTScale);
    ar.SetReadField("reserved");
    for (int i = 0; i < kReservedInts; ++i) {
        int32_t nReserved = 0;
        ar.SetReadItem(i);
        ar >> nReserved;
    }
    if (nVersion > 9) {
        int32_t nReserved = 0;
        ReadField(ar, "reserved", nReserved);
    }

    if (nVersion < 8) {
        // Files before version 8 predate the 55-row layout: rows 53 and 54
        // (leader line and text) are made from rows 40 and 41 (dimension line
        // and text), and short lists get the H40 rows after the rows read.
        if (m_lstLayer.GetSize() > 40) {
            for (const int nFrom : {40, 41}) {
                auto pRecord = std::make_unique<CLayerList>(*m_lstLayer.GetAt(nFrom));
                pRecord->m_nIndex = nFrom + 13;
                m_lstLayer.Add(pRecord.get());
                pRecord.release();
            }
        } else {
            LayerSetInitHCad40();
        }
    }

    if (nVersion > 10) {
        SerializeLayerList(*this, ar, m_lstLayerGen, "m_lstLayerGen");
        SerializeLayerList(*this, ar, m_lstLayerAss, "m_lstLayerAss");
        SerializeLayerList(*this, ar, m_lstLayerSin, "m_lstLayerSin");
        SerializeDimSet(ar, m_DimSetGen, "m_DimSetGen");
        SerializeDimSet(ar, m_DimSetAss, "m_DimSetAss");
        SerializeDimSet(ar, m_DimSetSin, "m_DimSetSin");
    }
    if (nVersion > 11)
        ReadField(ar, "m_dScaleText", m_dScaleText);
}
