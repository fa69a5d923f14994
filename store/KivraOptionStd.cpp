#include "store/KivraOptionStd.h"

#include "platform/afx/Exceptions.h"
#include "settings/ProgramSettingMng.h"
#include "store/OptionPageFactory.h"
#include "store/StoreFields.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <typeinfo>

CKivraOptionStd::CKivraOptionStd(NV_DRW_OPTION nType) : m_nDrwOption(nType)
{
    m_nShopType = -1; // the presets and InitEnvDim fill all three shop kinds
    try {
        InitEnvLayer();
        InitEnvFont();
        InitEnvDim();
        InitEnvLineThick();
        if (const KivraOptionPageFactory* pFactory = KivraGetOptionPageFactory())
            pFactory->pfnCreate(*this);
    } catch (...) {
        ClearAll();
        DeleteSpareRecords(); // no destructor runs for a store that was never made
        DeletePages();
        try {
            throw;
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
    }

    if (nType == NV_DRW_KIVRA) {
        m_nJewonType = 0;
        m_nJewonFlag = 1;
    } else {
        m_nJewonType = 2;
        m_nJewonFlag = 0xFFFF;
    }
    m_nShopType = 0;
    m_bLoaded = FALSE;
    m_sLayerPrefix.Empty();
    m_dLTScale = 5.5;
    m_bUseStrcCode = FALSE;
    m_dScaleText = 1.0;
}

CKivraOptionStd::CKivraOptionStd(NV_DRW_OPTION nType, ScratchTag) : m_nDrwOption(nType) {}

std::unique_ptr<CKivraOptionStd> CKivraOptionStd::MakeScratch()
{
    std::unique_ptr<CKivraOptionStd> p = std::move(m_pKeptScratch);
    if (!p)
        p.reset(new CKivraOptionStd(m_nDrwOption, ScratchTag{}));
    p->CopyValuesFrom(*this);
    // The spare records go with it, so reading the file reuses them.
    p->m_spareRecords.swap(m_spareRecords);
    return p;
}

void CKivraOptionStd::KeepScratch(std::unique_ptr<CKivraOptionStd> pScratch) noexcept
{
    if (!pScratch || pScratch->m_nDrwOption != m_nDrwOption)
        return;
    TakeSpareRecordsOf(*pScratch); // nothing left in it, as a rule
    m_pKeptScratch = std::move(pScratch);
}

namespace {

// The numbers of the field table (no texts, lists or styles, nor the
// process-wide number style): copying them cannot fail.
void CopyNumberFields(CKivraOptionStd& to, const CKivraOptionStd& from) noexcept
{
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields) {
        if (f.pStyle != nullptr)
            continue;
        switch (f.type) {
        case FieldType::Int32: FieldRef<int32_t>(f, to) = FieldRef<int32_t>(f, from); break;
        case FieldType::Long: FieldRef<long>(f, to) = FieldRef<long>(f, from); break;
        case FieldType::Double: FieldRef<double>(f, to) = FieldRef<double>(f, from); break;
        case FieldType::DimSet: FieldRef<DIMSETSHOP>(f, to) = FieldRef<DIMSETSHOP>(f, from); break;
        case FieldType::PenTable:
            std::copy_n(FieldRef<PENDATA[kPenCount]>(f, from), kPenCount, FieldRef<PENDATA[kPenCount]>(f, to));
            break;
        default: break;
        }
    }
}

} // namespace

// Every value of the field table but the lists, the text styles and the
// process-wide number style.
void CKivraOptionStd::CopyValuesFrom(const CKivraOptionStd& other)
{
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields)
        if (f.pStyle == nullptr && f.type == FieldType::Text)
            FieldRef<CString>(f, *this) = FieldRef<CString>(f, other);
    CopyNumberFields(*this, other);
}

void CKivraOptionStd::TakeContentsOf(CKivraOptionStd& scratch) noexcept
{
    m_spareRecords.swap(scratch.m_spareRecords); // what the read left unused
    ClearAll();
    for (const FieldDef<CKivraOptionStd>& f : kStoreFields) {
        if (f.type == FieldType::LayerList)
            FieldRef<CLayerListArray>(f, *this).Swap(FieldRef<CLayerListArray>(f, scratch));
        else if (f.type == FieldType::TextList)
            FieldRef<CStringArray>(f, *this).Swap(FieldRef<CStringArray>(f, scratch));
        else if (f.type == FieldType::Text)
            FieldRef<CString>(f, *this).str().swap(FieldRef<CString>(f, scratch).str());
    }
    CopyNumberFields(*this, scratch); // what remains is plain numbers
}

void CKivraOptionStd::TakeSpareRecordsOf(CKivraOptionStd& scratch) noexcept
{
    scratch.ClearAll(); // its records become its spares
    if (m_spareRecords.empty()) {
        m_spareRecords.swap(scratch.m_spareRecords);
        return;
    }
    for (CLayerList* p : scratch.m_spareRecords)
        DisposeRecord(p);
    scratch.m_spareRecords.clear();
}

CKivraOptionStd::~CKivraOptionStd()
{
    ClearAll();
    DeleteSpareRecords();
    DeletePages();
}

void CKivraOptionStd::DeletePages()
{
    // Pages exist only when a factory made them, and only it knows their type.
    if (const KivraOptionPageFactory* pFactory = KivraGetOptionPageFactory())
        pFactory->pfnDelete(*this);
}

void CKivraOptionStd::InitEnvLayer() { LayerSetInit(1); }

void CKivraOptionStd::InitEnvFont()
{
    m_arrFontShx.RemoveAll();
    m_arrFontBig.RemoveAll();
    m_arrStyleName.RemoveAll();
    if (m_nDrwOption == NV_DRW_TARNOVA || m_nDrwOption == NV_DRW_QUILLMORE) {
        m_arrStyleName.Add("ROMAND");
        m_arrFontShx.Add("romand.shx");
        m_arrFontBig.Add("");
        m_arrStyleName.Add("ROMANS");
        m_arrFontShx.Add("romans.shx");
        m_arrFontBig.Add("");
    } else {
        m_arrStyleName.Add("A_STANDARD");
        m_arrFontShx.Add("romans.shx");
        m_arrFontBig.Add("whgtxt.shx");
    }
}

namespace {

struct DimDefaults {
    double dExo, dVLen, dLevelDis, dExe, dArrowHeadSize, dTvp;
    long nDimDotValue, nJewonType, nJewonFlag;
};

// Values A to F, arrow head and size text of the ordinary program types.
DimDefaults DimDefaultsOf(NV_DRW_OPTION nType)
{
    switch (nType) {
    case NV_DRW_JAPAN: return {5.0, 10.0, 7.5, 0.2, 1.5, 0.2, 0, 1, 1};
    case NV_DRW_KIVRA: return {10.0, 10.0, 10.0, 0.5, 1.2, 0.5, 0, 0, 1};
    case NV_DRW_ZELPO: return {10.0, 10.0, 10.0, 0.5, 1.1, 0.5, 0, 0, 1};
    default: return {1.0, 9.0, 9.0, 1.0, 1.0, 1.0, 1, 2, 0xFFFF};
    }
}

const DIMSETSHOP kDimSetGeneral = {0, 0, 9, 9, 9, 9, 1, 1, 1, 1, 1, 1, 3, 2};
const DIMSETSHOP kDimSetPart = {0, 0, 30, 20, 9, 9, 1, 1, 1, 1, 1, 1, 3, 2};

} // namespace

void CKivraOptionStd::InitEnvDim()
{
    if (m_nDrwOption == NV_DRW_QUILLMORE) {
        m_dRebarMarkLength = 100.0;
        ResetShopDimSets();
        return;
    }
    const DimDefaults d = DimDefaultsOf(m_nDrwOption);
    m_dDimExo = d.dExo;
    m_dDimVLen = d.dVLen;
    m_dDimLevelDis = d.dLevelDis;
    m_dDimExe = d.dExe;
    m_dArrowHeadSize = d.dArrowHeadSize;
    m_dDimTvp = d.dTvp;
    m_nDimDotValue = d.nDimDotValue;
    m_nJewonType = d.nJewonType;
    m_nJewonFlag = d.nJewonFlag;
    m_dRebarMarkSize = 2.5;
    m_dRebarMarkRadius = 4.0;
    m_dRebarMarkLength = 100.0;

    switch (m_nDrwOption) {
    case NV_DRW_JAPAN:
    case NV_DRW_KIVRA:
        CProgramSettingMng::m_nUseJewonComma = 2;
        CProgramSettingMng::m_bUseComma = 0;
        break;
    case NV_DRW_ZELPO:
        CProgramSettingMng::m_nUseJewonComma = 2;
        CProgramSettingMng::m_bUseComma = 0;
        CProgramSettingMng::m_bKivraTypeComma = 1;
        break;
    default:
        CProgramSettingMng::m_nUseJewonComma = 0;
        CProgramSettingMng::m_bKivraTypeComma = 0;
        CProgramSettingMng::m_bUseComma = 0;
        break;
    }
}

void CKivraOptionStd::ResetShopDimSets()
{
    const bool bAll = m_nShopType < 0;
    if (bAll || m_nShopType == 0)
        m_DimSetGen = kDimSetGeneral;
    if (bAll || m_nShopType == 1)
        m_DimSetAss = kDimSetPart;
    if (bAll || m_nShopType == 2)
        m_DimSetSin = kDimSetPart;
}

void CKivraOptionStd::InitEnvLineThick()
{
    for (PENDATA& pen : m_PenData)
        pen.dWidth = 0.254;
    // Pen n is entry n - 1.
    m_PenData[0].dWidth = 0.09;
    m_PenData[1].dWidth = 0.13;
    m_PenData[2].dWidth = 0.13;
    m_PenData[3].dWidth = 0.14;
    m_PenData[4].dWidth = 0.14;
    m_PenData[5].dWidth = 0.2;
    m_PenData[6].dWidth = 0.12;
    m_PenData[7].dWidth = 0.09;
    m_PenData[39].dWidth = 0.3;
    m_PenData[43].dWidth = 0.18;
}

namespace {

std::atomic<uint64_t> s_nReleaseEpoch{0};

// Marks the record with the epoch; a record already marked (held by a list,
// or met before in the region) is nulled out of the region instead.
template <class P>
void MarkOrDrop(P& p, uint64_t nEpoch)
{
    if (p == nullptr)
        return;
    CLayerRecordMark& m = static_cast<CLayerList*>(p)->m_releaseMark;
    if (m.nEpoch == nEpoch)
        p = nullptr;
    else
        m.nEpoch = nEpoch;
}

} // namespace

// The one place that decides which records go (deleted or kept as spares).
// Every record a list still holds (outside the region being released:
// pRegionList from nRegionFrom on) is marked with a new epoch; then each
// record of the region not yet marked is marked and kept to go, the others
// nulled out. They go last, so no record is looked at after it went.
struct LayerRecordRelease {
    template <class P>
    static void Region(CKivraOptionStd& s, P* pFirst, P* pLast, const CObArray* pRegionList, size_t nRegionFrom);
};

template <class P>
void LayerRecordRelease::Region(CKivraOptionStd& s, P* pFirst, P* pLast, const CObArray* pRegionList, size_t nRegionFrom)
{
    const uint64_t nEpoch = ++s_nReleaseEpoch;
    for (const LayerListOf& l : LayerLists()) {
        const CObArray* pList = &(s.*l.pList);
        const size_t nEnd = pList == pRegionList ? nRegionFrom : static_cast<size_t>(pList->GetSize());
        auto it = pList->begin();
        for (size_t i = 0; i < nEnd; ++i, ++it)
            if (*it != nullptr)
                static_cast<CLayerList*>(*it)->m_releaseMark.nEpoch = nEpoch;
    }
    for (P* pp = pFirst; pp != pLast; ++pp)
        MarkOrDrop(*pp, nEpoch);
    for (P* pp = pFirst; pp != pLast; ++pp)
        if (*pp != nullptr)
            s.DisposeRecord(*pp);
}

void CKivraOptionStd::ClearAll()
{
    // All four lists go at once: one pass marks, a second deletes each record once.
    const uint64_t nEpoch = ++s_nReleaseEpoch;
    for (const LayerListOf& l : LayerLists())
        for (CObject*& p : this->*l.pList)
            MarkOrDrop(p, nEpoch);
    for (const LayerListOf& l : LayerLists()) {
        CObArray* pList = &(this->*l.pList);
        for (CObject* p : *pList)
            if (p != nullptr)
                DisposeRecord(p);
        pList->RemoveAll();
    }
    m_arrFontShx.RemoveAll();
    m_arrFontBig.RemoveAll();
    m_arrStyleName.RemoveAll();
}

namespace {

// Spare records beyond this are deleted: a store that once held a huge file
// keeps no more than this many.
constexpr size_t kMaxSpareRecords = 1 << 16;

} // namespace

void CKivraOptionStd::DisposeRecord(CObject* pRecord) noexcept
{
    // Only the plain record is kept: a derived one (a test's) is deleted as before.
    if (m_spareRecords.size() < kMaxSpareRecords && typeid(*pRecord) == typeid(CLayerList)) {
        try {
            m_spareRecords.push_back(static_cast<CLayerList*>(pRecord));
            return;
        } catch (...) {
            // No room to keep it: deleted below.
        }
    }
    delete pRecord;
}

void CKivraOptionStd::DeleteSpareRecords() noexcept
{
    for (CLayerList* p : m_spareRecords)
        delete p;
    m_spareRecords.clear();
}

CLayerList* CKivraOptionStd::NewLayerRecord()
{
    if (m_spareRecords.empty())
        return new CLayerList;
    CLayerList* p = m_spareRecords.back();
    m_spareRecords.pop_back();
    p->ResetKeepingStorage();
    return p;
}

void CKivraOptionStd::ReleaseLayerList(CLayerListArray& lst)
{
    if (lst.GetSize() > 0) {
        CObject** p = &*lst.begin();
        LayerRecordRelease::Region(*this, p, p + lst.GetSize(), &lst, 0);
    }
    lst.RemoveAll();
}

void CKivraOptionStd::TruncateLayerList(CLayerListArray& lst, int nSize)
{
    if (nSize < 0 || nSize >= lst.GetSize())
        return;
    CObject** p = &*lst.begin();
    LayerRecordRelease::Region(*this, p + nSize, p + lst.GetSize(), &lst, static_cast<size_t>(nSize));
    lst.RemoveAt(nSize, lst.GetSize() - nSize);
}

void CKivraOptionStd::ReleaseLayerRecords(std::vector<CLayerList*>& removed)
{
    LayerRecordRelease::Region(*this, removed.data(), removed.data() + removed.size(), nullptr, 0);
}

CLayerListArray* CKivraOptionStd::ShopLayerList(long nShopType)
{
    for (const LayerListOf& l : ShopLayerLists())
        if (l.nShopType == nShopType)
            return &(this->*l.pList);
    return nullptr;
}

const CLayerListArray* CKivraOptionStd::ShopLayerList(long nShopType) const
{
    return const_cast<CKivraOptionStd*>(this)->ShopLayerList(nShopType);
}

BOOL CKivraOptionStd::IsLayerHeldElsewhere(const CLayerList* pRecord, const CLayerListArray* pExcept) const
{
    for (const LayerListOf& l : LayerLists()) {
        const CLayerListArray* pList = &(this->*l.pList);
        if (pList == pExcept)
            continue;
        for (int i = 0; i < pList->GetSize(); ++i)
            if (pList->GetAt(i) == pRecord)
                return TRUE;
    }
    return FALSE;
}
