#include "store/KivraOptionStd.h"

#include "platform/afx/Exceptions.h"
#include "settings/ProgramSettingMng.h"
#include "store/OptionPageFactory.h"

#include <new>
#include <unordered_set>
#include <vector>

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

CKivraOptionStd::~CKivraOptionStd()
{
    ClearAll();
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

void CKivraOptionStd::ClearAll()
{
    ReleaseLayerList(m_lstLayer);
    ReleaseLayerList(m_lstLayerGen);
    ReleaseLayerList(m_lstLayerAss);
    ReleaseLayerList(m_lstLayerSin);
    m_arrFontShx.RemoveAll();
    m_arrFontBig.RemoveAll();
    m_arrStyleName.RemoveAll();
}

namespace {

// Compares untyped pointers: earlier entries of the list being emptied may
// already be deleted, and a typed read would look at the dead object.
bool ListHolds(const CObArray& lst, const CObject* pRecord, int nEnd)
{
    for (int i = 0; i < nEnd; ++i)
        if (lst.GetAt(i) == pRecord)
            return true;
    return false;
}

} // namespace

void CKivraOptionStd::ReleaseLayerList(CLayerListArray& lst)
{
    const CLayerListArray* others[3];
    int nOthers = 0;
    for (const CLayerListArray* p : {&m_lstLayer, &m_lstLayerGen, &m_lstLayerAss, &m_lstLayerSin})
        if (p != &lst && p->GetSize() > 0)
            others[nOthers++] = p;

    // Decide first which records stay, with hash sets so long lists stay
    // linear; all allocation happens here. Without memory for the sets it falls
    // back to scanning, so emptying a list (in the destructor too) never fails.
    const CObArray& untyped = lst;
    std::vector<bool> keep;
    try {
        std::unordered_set<const CObject*> held, seen;
        for (int k = 0; k < nOthers; ++k)
            for (int i = 0; i < others[k]->GetSize(); ++i)
                held.insert(others[k]->GetAt(i));
        keep.resize(static_cast<size_t>(lst.GetSize()));
        for (int i = 0; i < lst.GetSize(); ++i) {
            const CObject* pRecord = untyped.GetAt(i);
            keep[static_cast<size_t>(i)] = held.contains(pRecord) || !seen.insert(pRecord).second;
        }
    } catch (const std::bad_alloc&) {
        keep.clear();
    }
    const bool bDecided = keep.size() == static_cast<size_t>(lst.GetSize());
    for (int i = 0; i < lst.GetSize(); ++i) {
        CObject* pRecord = untyped.GetAt(i);
        bool bKeep;
        if (bDecided) {
            bKeep = keep[static_cast<size_t>(i)];
        } else {
            bKeep = ListHolds(lst, pRecord, i);
            for (int k = 0; k < nOthers && !bKeep; ++k)
                bKeep = ListHolds(*others[k], pRecord, others[k]->GetSize());
        }
        if (!bKeep)
            delete pRecord;
    }
    lst.RemoveAll();
}

BOOL CKivraOptionStd::IsLayerHeldElsewhere(const CLayerList* pRecord, const CLayerListArray* pExcept) const
{
    for (const CLayerListArray* pList : {&m_lstLayer, &m_lstLayerGen, &m_lstLayerAss, &m_lstLayerSin}) {
        if (pList == pExcept)
            continue;
        for (int i = 0; i < pList->GetSize(); ++i)
            if (pList->GetAt(i) == pRecord)
                return TRUE;
    }
    return FALSE;
}
