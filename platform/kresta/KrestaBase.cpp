/*
 * Builds a drawing in memory. The setters only change the current settings; an Add method copies
 * those its kind of object needs into the new object, so a setting must be made before the object
 * it is meant for and later changes leave that object alone. Finished objects go into m_objects,
 * which owns them, while callers get plain pointers for further edits. Blocks are drawings too,
 * kept in one list by the top drawing whichever drawing they are added through. Setting and layer
 * calls can also be logged as text.
 */
#include "platform/kresta/KrestaBase.h"

#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawDim.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/DrawLine.h"
#include "platform/kresta/DrawMText.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

// Layer "0" exists from the start because it is the default current layer, so FindLayer finds it
// before the host adds a layer. Blocks get their own through this constructor too.
CKrestaBase::CKrestaBase() { AddNewLayer("0", "CONTINUOUS", 7, 0); }

CKrestaBase::~CKrestaBase() = default;

void CKrestaBase::Record(const char* pszFormat, ...) const
{
    // With recording off, nothing is formatted. Callers pass GetString() because a CString object
    // cannot go through the variable arguments.
    if (!m_pRecord)
        return;
    CString sCall;
    va_list ap;
    va_start(ap, pszFormat);
    sCall.FormatV(pszFormat, ap);
    va_end(ap);
    m_pRecord->push_back(sCall);
}

// Enabling twice keeps the calls recorded so far; disabling deletes them, which ends references
// GetCallRecord gave out.
void CKrestaBase::EnableCallRecord(bool bEnable)
{
    if (!bEnable)
        m_pRecord.reset();
    else if (!m_pRecord)
        m_pRecord = std::make_unique<std::vector<CString>>();
}

const std::vector<CString>& CKrestaBase::GetCallRecord() const
{
    // Stands in while recording is off, so callers always get a valid list.
    static const std::vector<CString> s_none;
    return m_pRecord ? *m_pRecord : s_none;
}

void CKrestaBase::ClearCallRecord()
{
    if (m_pRecord)
        m_pRecord->clear();
}

void CKrestaBase::ReleaseLType()
{
    Record("ReleaseLType()");
    m_settings.sCurLType.Empty();
}

// Lines, arcs and circles take this override; texts, dimensions and inserts do not.
void CKrestaBase::SetCurLType(const CString& sLType)
{
    Record("SetCurLType(%s)", sLType.GetString());
    m_settings.sCurLType = sLType;
}

void CKrestaBase::SetTextAngle(double dAngle)
{
    Record("SetTextAngle(%g)", dAngle);
    m_settings.dTextAngle = dAngle;
}

// The code is stored unchecked; DxfJustify splits it on writing. For example, 5 gives column 5 % 3
// = 2 (right) and row 5 / 3 = 1 (middle).
void CKrestaBase::SetTextAlignHorz(long nCode)
{
    Record("SetTextAlignHorz(%ld)", nCode);
    m_settings.nTextAlignHorz = nCode;
}

void CKrestaBase::AddNewLayer(const CString& sName, const CString& sLType, long nColor, long nLineWeight)
{
    Record("AddNewLayer(%s, %s, %ld, %ld)", sName.GetString(), sLType.GetString(), nColor, nLineWeight);
    const auto it = m_layerIndex.find(sName);
    if (it != m_layerIndex.end()) {
        // A known name is updated in place, so its position in m_layers and its index entry stay
        // right.
        KRLAYER& layer = m_layers[it->second];
        layer.sLType = sLType;
        layer.nColor = nColor;
        layer.nLineWeight = nLineWeight;
        return;
    }
    m_layers.push_back({sName, sLType, nColor, nLineWeight});
    try {
        // The index holds positions: the first layer gets 0, the next 2 - 1 = 1. If the insertion
        // throws, the row is taken out again, or FindLayer would miss it and a second try would
        // add it twice.
        m_layerIndex.emplace(sName, m_layers.size() - 1);
    } catch (...) {
        m_layers.pop_back();
        throw;
    }
}

const KRLAYER* CKrestaBase::FindLayer(const CString& sName) const
{
    const auto it = m_layerIndex.find(sName);
    return it == m_layerIndex.end() ? nullptr : &m_layers[it->second];
}

// Returns the previous layer so that a caller can restore it afterwards. The name is not looked
// up, and no layer is created for it.
CString CKrestaBase::SetLayer(const CString& sName)
{
    Record("SetLayer(%s)", sName.GetString());
    CString sOld = m_settings.sLayer;
    m_settings.sLayer = sName;
    return sOld;
}

void CKrestaBase::SetLineColor(long nColor)
{
    Record("SetLineColor(%ld)", nColor);
    m_settings.nLineColor = nColor;
}

void CKrestaBase::SetTextColor(long nColor)
{
    Record("SetTextColor(%ld)", nColor);
    m_settings.nTextColor = nColor;
}

void CKrestaBase::SetFontStyle(const CString& sStyle)
{
    Record("SetFontStyle(%s)", sStyle.GetString());
    m_settings.sFontStyle = sStyle;
}

// Dimensions take this height for their text as well.
void CKrestaBase::SetTextHeight(double dHeight)
{
    Record("SetTextHeight(%g)", dHeight);
    m_settings.dTextHeight = dHeight;
}

void CKrestaBase::SetTextWidthFactor(double dFactor)
{
    Record("SetTextWidthFactor(%g)", dFactor);
    m_settings.dTextWidthFactor = dFactor;
}

void CKrestaBase::SetDimExo(double d)
{
    Record("SetDimExo(%g)", d);
    m_settings.dDimExo = d;
}

void CKrestaBase::SetDimVLen(double d)
{
    Record("SetDimVLen(%g)", d);
    m_settings.dDimVLen = d;
}

void CKrestaBase::SetDimLevelDis(double d)
{
    Record("SetDimLevelDis(%g)", d);
    m_settings.dDimLevelDis = d;
}

void CKrestaBase::SetDimExe(double d)
{
    Record("SetDimExe(%g)", d);
    m_settings.dDimExe = d;
}

void CKrestaBase::SetDimTvp(double d)
{
    Record("SetDimTvp(%g)", d);
    m_settings.dDimTvp = d;
}

void CKrestaBase::SetArrowHeadSize(double d)
{
    Record("SetArrowHeadSize(%g)", d);
    m_settings.dArrowHeadSize = d;
}

void CKrestaBase::SetDimDotValue(long nKind)
{
    Record("SetDimDotValue(%ld)", nKind);
    m_settings.nDimDotValue = nKind;
}

void CKrestaBase::SetScaleDim(double dScale)
{
    Record("SetScaleDim(%g)", dScale);
    m_settings.dScaleDim = dScale;
}

// The Add methods do not copy this scale into their objects; it stays with the settings.
void CKrestaBase::SetLTScale(double dScale)
{
    Record("SetLTScale(%g)", dScale);
    m_settings.dLTScale = dScale;
}

// Stores the object as it comes, without applying the current settings.
long CKrestaBase::AddObject(std::unique_ptr<CDrawObject> pObj) { return m_objects.Add(std::move(pObj)); }

CKrestaBase* CKrestaBase::GetTopParent()
{
    CKrestaBase* p = this;
    while (p->m_pParent)
        p = p->m_pParent;
    return p;
}

const CKrestaBase* CKrestaBase::GetTopParent() const { return const_cast<CKrestaBase*>(this)->GetTopParent(); }

// A name already in use returns the existing block with its contents. A new block starts with
// default settings, not those of the drawing it is added through.
CKrestaBase* CKrestaBase::AddBlock(const CString& sName)
{
    CKrestaBase* pTop = GetTopParent();
    if (CKrestaBase* pOld = pTop->m_blocks.Lookup(sName))
        return pOld;
    auto pBlock = std::make_unique<CKrestaBase>();
    // The parent is the top drawing even when called on a block, so blocks never form a deeper
    // chain here.
    pBlock->m_pParent = pTop;
    return pTop->m_blocks.Add(sName, std::move(pBlock));
}

template <class T>
T* CKrestaBase::Keep(std::unique_ptr<T> p)
{
    // Taken before the move, which leaves p null. The pointer is valid until the object is removed
    // from the map.
    T* pRaw = p.get();
    m_objects.Add(std::move(p));
    return pRaw;
}

CDrawLine* CKrestaBase::AddLine(KRPOINT pt1, KRPOINT pt2)
{
    auto p = std::make_unique<CDrawLine>();
    p->m_sLayer = m_settings.sLayer;
    p->m_nColor = m_settings.nLineColor;
    p->m_sLType = m_settings.sCurLType;
    p->m_ptStart = pt1;
    p->m_ptEnd = pt2;
    return Keep(std::move(p));
}

CDrawArc* CKrestaBase::AddArc(KRPOINT ptCenter, double dRadius, double dStartAngle, double dEndAngle)
{
    auto p = std::make_unique<CDrawArc>();
    p->m_sLayer = m_settings.sLayer;
    p->m_nColor = m_settings.nLineColor;
    p->m_sLType = m_settings.sCurLType;
    p->m_ptCenter = ptCenter;
    p->m_dRadius = dRadius;
    p->m_dStartAngle = dStartAngle;
    p->m_dEndAngle = dEndAngle;
    p->m_bFullCircle = false;
    return Keep(std::move(p));
}

CDrawArc* CKrestaBase::AddCircle(KRPOINT ptCenter, double dRadius)
{
    CDrawArc* p = AddArc(ptCenter, dRadius, 0.0, 360.0);
    // The object is already stored; the flag tells a circle from an arc that merely runs from 0 to
    // 360.
    p->m_bFullCircle = true;
    return p;
}

// Shared by texts, multi-line texts and attribute definitions. The line type is left empty,
// meaning the layer's.
void CKrestaBase::TakeTextSettings(CDrawText& text) const
{
    text.m_sLayer = m_settings.sLayer;
    text.m_nColor = m_settings.nTextColor;
    text.m_dHeight = m_settings.dTextHeight;
    text.m_dWidthFactor = m_settings.dTextWidthFactor;
    text.m_dAngle = m_settings.dTextAngle;
    text.m_nAlign = m_settings.nTextAlignHorz;
    text.m_sStyle = m_settings.sFontStyle;
}

CDrawText* CKrestaBase::AddText(KRPOINT pt, const CString& sText)
{
    auto p = std::make_unique<CDrawText>();
    TakeTextSettings(*p);
    p->m_ptInsert = pt;
    p->m_sText = sText;
    return Keep(std::move(p));
}

CDrawMText* CKrestaBase::AddMText(KRPOINT pt, double dWidth, const CString& sText)
{
    auto p = std::make_unique<CDrawMText>();
    TakeTextSettings(*p);
    p->m_ptInsert = pt;
    p->m_dWidth = dWidth;
    p->m_sText = sText;
    return Keep(std::move(p));
}

CDrawAttDef* CKrestaBase::AddAttDef(KRPOINT pt, const CString& sTag, const CString& sPrompt, const CString& sDefault)
{
    auto p = std::make_unique<CDrawAttDef>();
    TakeTextSettings(*p);
    p->m_ptInsert = pt;
    p->m_ptSecond = pt;
    p->m_sTag = sTag;
    p->m_sPrompt = sPrompt;
    p->m_sText = sDefault;
    return Keep(std::move(p));
}

// Keeps the measures and the scale side by side, without multiplying them.
CDrawDim* CKrestaBase::AddDimension(KRPOINT pt1, KRPOINT pt2, int nLevel, const CString& sText)
{
    auto p = std::make_unique<CDrawDim>();
    p->m_sLayer = m_settings.sLayer;
    p->m_nColor = m_settings.nLineColor;
    p->m_pt1 = pt1;
    p->m_pt2 = pt2;
    p->m_nLevel = nLevel;
    p->m_sText = sText;
    p->m_dExo = m_settings.dDimExo;
    p->m_dVLen = m_settings.dDimVLen;
    p->m_dLevelDis = m_settings.dDimLevelDis;
    p->m_dExe = m_settings.dDimExe;
    p->m_dTvp = m_settings.dDimTvp;
    p->m_dArrowHeadSize = m_settings.dArrowHeadSize;
    p->m_nDimDotValue = m_settings.nDimDotValue;
    p->m_dScale = m_settings.dScaleDim;
    p->m_dTextHeight = m_settings.dTextHeight;
    p->m_dWidthFactor = m_settings.dTextWidthFactor;
    p->m_sStyle = m_settings.sFontStyle;
    p->m_nTextColor = m_settings.nTextColor;
    return Keep(std::move(p));
}

// The block is kept by name only, so it may be defined after the insert.
CDrawInsert* CKrestaBase::AddInsert(const CString& sBlockName, KRPOINT pt, double dScale, double dAngle)
{
    auto p = std::make_unique<CDrawInsert>();
    p->m_sLayer = m_settings.sLayer;
    p->m_nColor = m_settings.nLineColor;
    p->m_sBlockName = sBlockName;
    p->m_ptInsert = pt;
    p->m_dScale = dScale;
    p->m_dAngle = dAngle;
    return Keep(std::move(p));
}

void CKrestaBase::ClearEtt(int bObjects, int bRedraw)
{
    // Ends every object pointer handed out earlier; settings, layers and blocks stay.
    if (bObjects)
        m_objects.RemoveAll();
    // Comes after the removal, so the callback finds the objects already gone.
    if (bRedraw)
        InvalidateWnd();
}

namespace {
// One callback for all drawings. Constant initialisation makes it usable from other static
// initialisers, whatever their order.
constinit std::atomic<void (*)(CWnd*)> g_pfnInvalidateWnd{nullptr};
}

void CKrestaBase::SetWndInvalidator(void (*pfnInvalidate)(CWnd* pWnd)) { g_pfnInvalidateWnd = pfnInvalidate; }

void CKrestaBase::InvalidateWnd() const
{
    // Does nothing without a window or a callback. The callback is loaded once, so the pointer
    // tested is the one called even if another thread replaces it.
    if (m_pWnd)
        if (auto pfn = g_pfnInvalidateWnd.load())
            pfn(m_pWnd);
}
