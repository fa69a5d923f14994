// Applying the store to a drawing: layers, current settings, older layer
// codes, rebar marks and member size texts.
#include "store/KivraOptionStd.h"

#include "platform/kresta/DrawArc.h"
#include "platform/kresta/DrawAttDef.h"
#include "platform/kresta/DrawInsert.h"
#include "platform/kresta/Kresta.h"
#include "settings/ProgramSettingMng.h"
#include "store/ApplyTables.h"
#include "store/LayerTables.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// The line type name of an index: -1 and an index outside the table are
// "CONTINUOUS", so a bad index never reads outside the table.
CString LineTypeName(long nLType)
{
    return nLType >= 0 && nLType < kLineTypeCount ? g_arrLineTypeName[nLType] : g_arrLineTypeName[0];
}

// The three calls every application starts with, whatever follows.
void ResetTextAndLType(CKresta* pDom)
{
    pDom->ReleaseLType();
    pDom->SetTextAngle(0.0);
    pDom->SetTextAlignHorz(6);
}

// The layer name and line type index of a row: the row's own, or the row's
// name with "__" and the override index appended.
void LayerNameAndType(const CLayerList& r, long nLType, CString& sName, long& nType)
{
    // An override of 0 means none. Row "WALL" with override 3 gives the layer "WALL__3" and line
    // type 3. GetEnvType cuts a name at "__" to find its row again, so the separator must stay the
    // same in both places.
    if (nLType != 0) {
        sName.Format("%s__%ld", r.m_sName.GetString(), nLType);
        nType = nLType;
    } else {
        sName = r.m_sName;
        nType = r.m_nLineType;
    }
}

// The place of an older code in its table is also the row whose name replaces it. A negative index
// means the layer is not an older code, and the object keeps it.
void RenameOlderCode(const CLayerListArray& lst, CDrawObject* pObj)
{
    const int nRow = FindOlderLayerCode(pObj->GetsLayer());
    if (nRow >= 0)
        pObj->SetsLayer(lst.GetAt(nRow)->m_sName);
}

void RenameOlderCodes(const CLayerListArray& lst, CDrawObject* pObj)
{
    if (!pObj || lst.GetSize() < kOlderLayerCodeCount)
        return;
    if (pObj->GetEttKind() != ETT_INSERT) {
        RenameOlderCode(lst, pObj);
        return;
    }
    // An insert keeps its own layer; its attached objects are renamed.
    if (auto* pIns = dynamic_cast<CDrawInsert*>(pObj))
        for (CDrawObject* p : pIns->GetAttachedList())
            if (!p->GetsLayer().IsEmpty())
                RenameOlderCode(lst, p);
}

// One pass over a drawing and the blocks it inserts, resizing rebar marks. It keeps pointers to
// the store's records, so the layer list must not change while it lives; ChangeRebarMark makes a
// fresh one for each call.
struct RebarMarkPass {
    const CKivraOptionStd& store;
    // The first row of each layer name, for the text style of a mark's text.
    std::unordered_map<CString, const CLayerList*> firstRow;
    // Blocks being resized: a block that inserts itself, directly or through
    // others, is resized once instead of without end.
    std::vector<const CKrestaBase*> active;

    explicit RebarMarkPass(const CKivraOptionStd& s) : store(s)
    {
        // emplace ignores a name that is already present, so the first of several rows with the
        // same name wins, as in GetEnvType.
        for (int i = 0; i < s.m_lstLayer.GetSize(); ++i)
            firstRow.emplace(s.m_lstLayer.GetAt(i)->m_sName, s.m_lstLayer.GetAt(i));
    }

    void Text(CDrawText& t, double dSize, double dShift)
    {
        t.m_dHeight = dSize;
        if (t.m_nAlign == 4)
            t.m_ptInsert.y += dShift;
        const auto it = firstRow.find(t.GetsLayer());
        if (it != firstRow.end())
            t.m_sStyle = it->second->m_sFontStyle;
    }

    // Resizes inserted blocks first, then the full circles here, then the texts, which need the
    // shift the circles give. Blocks run with bUnscaled 1, so only the outermost call can apply a
    // dimension scale.
    void Run(CKrestaBase* pDom, int bUnscaled)
    {
        if (std::find(active.begin(), active.end(), pDom) != active.end())
            return;
        active.push_back(pDom);
        const double k = bUnscaled ? 1.0 : pDom->GetScaleDim();
        const double dRadius = k * store.m_dRebarMarkRadius;
        const double dSize = k * store.m_dRebarMarkSize;

        const CKrestaBlockMap& blocks = pDom->GetTopParent()->GetBlockArray();
        // A copy: resizing a block never adds objects, but the list is not ours.
        const CDrawObjectList inserts = *pDom->GetObjectList(ETT_INSERT);
        for (CDrawObject* p : inserts)
            if (auto* pIns = dynamic_cast<CDrawInsert*>(p))
                if (CKrestaBase* pBlock = blocks.Lookup(pIns->m_sBlockName))
                    Run(pBlock, 1);

        // Stays 0 without a full circle, so texts then change size but not place. With several
        // circles the last one sets the shift.
        double dShift = 0.0;
        for (CDrawObject* p : *pDom->GetObjectList(ETT_ARC)) {
            auto* pArc = dynamic_cast<CDrawArc*>(p);
            if (!pArc || !pArc->m_bFullCircle)
                continue;
            // The old radius must be read before it is replaced. Going from 4 to 6 gives a shift
            // of 2: the centre rises by 2, and the lowest point is still the old centre minus 4.
            const double dOld = pArc->m_dRadius;
            pArc->m_dRadius = dRadius;
            // The lowest point of the circle stays where it was.
            dShift = dRadius - dOld;
            pArc->m_ptCenter.y += dShift;
        }
        for (int nKind : {ETT_TEXT, ETT_MTEXT})
            for (CDrawObject* p : *pDom->GetObjectList(nKind))
                if (auto* pText = dynamic_cast<CDrawText*>(p))
                    Text(*pText, dSize, dShift);
        for (CDrawObject* p : *pDom->GetObjectList(ETT_ATTDEF)) {
            if (auto* pDef = dynamic_cast<CDrawAttDef*>(p)) {
                Text(*pDef, dSize, dShift);
                // An attribute definition has a second point that must move along with the
                // insertion point Text has just shifted.
                if (pDef->m_nAlign == 4)
                    pDef->m_ptSecond.y += dShift;
            }
        }
        // Leaving the list lets another insert run the same block again. That second run finds the
        // new radius already set, so its shift is 0 and the texts are not moved twice.
        active.pop_back();
    }
};

} // namespace

void CKivraOptionStd::GetDimSetByShopType(DIMSETSHOP& dimSet, long nShopType) const
{
    switch (nShopType) {
    case 0: dimSet = m_DimSetGen; break;
    case 1: dimSet = m_DimSetAss; break;
    case 2: dimSet = m_DimSetSin; break;
    default: break;
    }
}

// Appends to whatever lst already holds; a type without a list adds nothing. The entries are
// pointers to the store's own records, so the caller must not delete them.
void CKivraOptionStd::GetlstLayerByShopType(CLayerListArray& lst, long nShopType) const
{
    if (const CLayerListArray* pSrc = ShopLayerList(nShopType))
        lst.Append(*pSrc);
}

// Makes row nLayer the current settings of the drawing, creating its layer on the way. A colour of
// -1 means the row's own colour, and a line type of 0 its own type. An index outside the list
// still resets the text angle and alignment, but selects no layer.
void CKivraOptionStd::SetEnvType(CKresta* pDom, long nLayer, long nLType, long nColor)
{
    if (!pDom)
        return;
    ResetTextAndLType(pDom);
    if (nLayer < 0 || nLayer >= m_lstLayer.GetSize())
        return;
    CLayerList* r = m_lstLayer.GetAt(static_cast<int>(nLayer));

    // An unknown text style is replaced in the row itself, so the store keeps the first style name
    // from then on.
    bool bKnownStyle = false;
    for (int i = 0; i < m_arrStyleName.GetSize() && !bKnownStyle; ++i)
        bKnownStyle = m_arrStyleName.GetAt(i) == r->m_sFontStyle;
    if (!bKnownStyle)
        r->m_sFontStyle = m_arrStyleName.GetAt(0); // no style at all raises the invalid-argument exception

    // A hidden row creates no layer and leaves the current one in force, but the text and
    // dimension settings below still apply.
    if (!r->m_bShow) {
        pDom->SetLineColor(-1);
        pDom->SetTextColor(-1);
    } else {
        const long nUseColor = nColor == -1 ? r->m_nLineColor : nColor;
        CString sName;
        long nType = 0;
        LayerNameAndType(*r, nLType, sName, nType);

        // These rows have a partner: 40 with 41, 53 with 54, 32 with 35. The partner's layer is
        // created too, but the row's own is made current afterwards. Rows 40 and 53 also take the
        // partner's text colour, while 32 gets -1.
        if (IsZelpo() && (nLayer == 40 || nLayer == 53 || nLayer == 32)) {
            const CLayerList* c = m_lstLayer.GetAt(nLayer == 40 ? 41 : nLayer == 53 ? 54 : 35);
            pDom->AddNewLayer(m_sLayerPrefix + c->m_sName, LineTypeName(c->m_nLineType), c->m_nLineColor,
                              c->m_nLineWeight);
            pDom->SetTextColor(nLayer == 32 ? -1 : c->m_nTextColor);
        } else if (IsZelpo()) {
            pDom->SetTextColor(-1);
        } else {
            pDom->SetTextColor(r->m_nTextColor);
        }

        if (!m_sLayerPrefix.IsEmpty() && !sName.IsEmpty())
            sName = m_sLayerPrefix + sName;
        pDom->AddNewLayer(sName, LineTypeName(nType), nUseColor, r->m_nLineWeight);
        pDom->SetLayer(sName);
    }

    const CLayerList* s = r;
    if (IsZelpo() && nLayer == 40)
        s = m_lstLayer.GetAt(41);
    else if (IsZelpo() && nLayer == 53)
        s = m_lstLayer.GetAt(54);
    pDom->SetFontStyle(s->m_sFontStyle);
    pDom->SetTextHeight(m_dScaleText * s->m_dTextHeight);
    pDom->SetTextWidthFactor(s->m_dWidthFactor);

    pDom->SetDimDotValue(m_nDimDotValue);
    pDom->SetDimExo(nLayer == 18 ? 1.0 : m_dDimExo);
    pDom->SetDimVLen(m_dDimVLen);
    pDom->SetDimLevelDis(m_dDimLevelDis);
    pDom->SetDimExe(m_dDimExe);
    pDom->SetDimTvp(m_dDimTvp);
    pDom->SetArrowHeadSize(m_dArrowHeadSize);
}

void CKivraOptionStd::SetEnvTypeShop(CKresta* pDom, long nShopType, long nLayer, long nLType, long nColor)
{
    if (!pDom)
        return;
    CLayerListArray lst;
    GetlstLayerByShopType(lst, nShopType);
    DIMSETSHOP dimSet;
    GetDimSetByShopType(dimSet, nShopType);

    ResetTextAndLType(pDom);
    if (nLayer < 0 || nLayer >= lst.GetSize())
        return;
    const CLayerList* r = lst.GetAt(static_cast<int>(nLayer));
    if (r->m_bShow) {
        const long nUseColor = nColor == -1 ? r->m_nLineColor : nColor;
        CString sName;
        long nType = 0;
        LayerNameAndType(*r, nLType, sName, nType);
        pDom->SetTextColor(r->m_nTextColor);
        if (!m_sLayerPrefix.IsEmpty() && !sName.IsEmpty())
            sName = m_sLayerPrefix + sName;
        pDom->AddNewLayer(sName, LineTypeName(nType), nUseColor, r->m_nLineWeight);
        pDom->SetLayer(sName);
    } else {
        pDom->SetLineColor(-1);
        pDom->SetTextColor(-1);
    }
    pDom->SetFontStyle(r->m_sFontStyle);
    pDom->SetTextHeight(r->m_dTextHeight);
    pDom->SetTextWidthFactor(r->m_dWidthFactor);
    pDom->SetDimDotValue(dimSet.nDimDotValue);
}

void CKivraOptionStd::SetEnvLType(CKresta* pDom, long nLType)
{
    if (!pDom)
        return;
    if (IsZelpo()) {
        pDom->SetCurLType(LineTypeName(nLType));
        return;
    }
    // The row is applied again with the new line type, which moves the drawing to that row's "__"
    // layer; 0 goes back to its plain layer. A current layer that belongs to no row is left alone.
    const long nRow = GetEnvType(pDom);
    if (nRow >= 0)
        SetEnvType(pDom, nRow, nLType, -1);
}

long CKivraOptionStd::GetEnvType(CKresta* pDom) const
{
    if (!pDom)
        return -1;
    CString sName = pDom->GetLayerEx();
    // "WALL__3" is looked up as "WALL". A name that begins with "__" is not cut, since nothing
    // would be left to compare.
    const int nPos = sName.Find("__");
    if (nPos > 0)
        sName = sName.Left(nPos);
    for (int i = 0; i < m_lstLayer.GetSize(); ++i)
        if (m_lstLayer.GetAt(i)->m_sName == sName)
            return i;
    return -1;
}

// Applying each row is what creates its layer, so the drawing also ends up with the text settings
// of the last row applied. Select the row to draw with after this call, not before.
void CKivraOptionStd::MakeAllLayer(CKresta* pDom)
{
    if (!pDom)
        return;
    if (IsQuillmore()) {
        for (long nShop = 0; nShop < 3; ++nShop) {
            CLayerListArray lst;
            GetlstLayerByShopType(lst, nShop);
            for (int i = 0; i < lst.GetSize(); ++i)
                SetEnvTypeShop(pDom, nShop, i, 0, -1);
        }
        return;
    }
    for (int i = 0; i < m_lstLayer.GetSize(); ++i)
        SetEnvType(pDom, i, 0, -1);
}

void CKivraOptionStd::MakeAllFontStyle(CKresta* pDom) const
{
    if (!pDom)
        return;
    for (int i = 0; i < m_arrStyleName.GetSize(); ++i)
        pDom->AddFontStyle(m_arrStyleName.GetAt(i), i < m_arrFontShx.GetSize() ? m_arrFontShx.GetAt(i) : CString(),
                           i < m_arrFontBig.GetSize() ? m_arrFontBig.GetAt(i) : CString(), 0, 0.0);
}

void CKivraOptionStd::SetHCadLayerCode(long nCode1, long nCode2, long nCode3, long nCode4, long nCode5)
{
    if (!m_bUseStrcCode)
        m_sLayerPrefix.Empty();
    else
        m_sLayerPrefix = GetHCadStrcCode(nCode1, nCode2, nCode3, nCode4, nCode5);
}

// All five codes are needed: one missing code gives an empty string, not a shorter prefix. Each
// part ends in "-", so entries a, b, c, d and e give "a-b-c-d-e-" and a layer name can follow
// directly.
CString CKivraOptionStd::GetHCadStrcCode(long nCode1, long nCode2, long nCode3, long nCode4, long nCode5) const
{
    const long codes[5] = {nCode1, nCode2, nCode3, nCode4, nCode5};
    CString sCode;
    for (int t = 0; t < 5; ++t) {
        const auto table = GetStrcCodeTable(t);
        // -1 means no code; an index outside its table is taken the same way.
        if (codes[t] < 0 || codes[t] >= static_cast<long>(table.size()))
            return CString();
        sCode += table[static_cast<size_t>(codes[t])];
        sCode += "-";
    }
    return sCode;
}

void CKivraOptionStd::ChangeLayerOnSet(CDrawObject* pObj) { RenameOlderCodes(m_lstLayer, pObj); }

void CKivraOptionStd::ChangeDomLastLayerNameForZelpo(CKrestaBase* pDom)
{
    if (!pDom || m_lstLayer.GetSize() < kOlderLayerCodeCount)
        return;
    for (const auto& [id, pObj] : pDom->GetObjectMap())
        RenameOlderCodes(m_lstLayer, pObj.get());
}

void CKivraOptionStd::ChangeRebarMark(CKrestaBase* pDom, int bUnscaled)
{
    if (!pDom)
        return;
    RebarMarkPass(*this).Run(pDom, bUnscaled);
}

// m_nJewonFlag chooses the parts: 16 the count, 8 a dash after it, 4 the part name, 2 a dash after
// that, 1 the size. With flag 31, type 0, count 2, name "PL" and thickness, width and length
// written as 10, 200 and 300, the result is "2-PL-10x200x300".
CString CKivraOptionStd::GetJewonString(long nCount, double dW, double dT, double dL, CString sPartName,
                                        int bThickOnly) const
{
    CString sSize;
    const auto J = [](double d) { return CProgramSettingMng::CommaForJewon(d); };
    switch (m_nJewonType) {
    case 0: sSize.Format("%sx%sx%s", J(dT).GetString(), J(dW).GetString(), J(dL).GetString()); break;
    case 1: sSize.Format("%sx%sx%s", J(dL).GetString(), J(dW).GetString(), J(dT).GetString()); break;
    case 2: sSize.Format("%sx%sx%s", J(dW).GetString(), J(dT).GetString(), J(dL).GetString()); break;
    default: break;
    }
    // Replaces the size whatever the type, even one outside 0 to 2, which leaves it empty.
    if (bThickOnly)
        sSize = CProgramSettingMng::Comma(dT);

    CString sResult;
    const long f = m_nJewonFlag;
    if (nCount > 0) {
        if (f & 16)
            sResult.Format("%ld", nCount);
        if (f & 8)
            sResult += "-";
    }
    if (!sPartName.IsEmpty()) {
        if (f & 4)
            sResult += sPartName;
        if (f & 2)
            sResult += "-";
    }
    if (f & 1)
        sResult += sSize;
    return sResult;
}
