// The layer preset operations of the option store.
#include "store/KivraOptionStd.h"
#include "store/presets/LayerPreset.h"

void CKivraOptionStd::LayerSetInit(int bH40)
{
    // The preset helpers append, so the list is emptied here first. For NV_DRW_QUILLMORE it stays
    // empty, as the rows go into the shop lists instead.
    ReleaseLayerList(m_lstLayer);
    switch (m_nDrwOption) {
    case NV_DRW_JAPAN:
        LayerSetInitJapan();
        break;
    case NV_DRW_ZELPO:
        if (bH40 != 0)
            LayerSetInitHCad40();
        else
            LayerSetInitHCad();
        break;
    case NV_DRW_QUILLMORE:
        LayerSetInitShop();
        break;
    case NV_DRW_OSKAVEL:
        LayerSetInitOskavel();
        break;
    case NV_DRW_KIVRA:
        AppendLayerPreset(m_lstLayer, g_presetKivra);
        m_dLTScale = 5.5;
        break;
    default:
        AppendLayerPreset(m_lstLayer, g_presetGeneral);
        m_dLTScale = 5.5;
        break;
    }
}

void CKivraOptionStd::LayerSetInitHCad()
{
    AppendLayerPreset(m_lstLayer, g_presetH30);
    m_dLTScale = 5.5;
}

// Appends without clearing: the reader of files before version 8 calls this on a short list and
// needs the rows it has read to stay in front.
void CKivraOptionStd::LayerSetInitHCad40()
{
    AppendLayerPreset(m_lstLayer, g_presetH40);
    m_dLTScale = 5.5;
}

void CKivraOptionStd::LayerSetInitJapan()
{
    AppendLayerPreset(m_lstLayer, g_presetJapan);
    m_dLTScale = 5.5;
}

void CKivraOptionStd::LayerSetInitZelpo()
{
    AppendLayerPreset(m_lstLayer, g_presetZelpo);
    m_dLTScale = 5.5;
}

void CKivraOptionStd::LayerSetInitOskavel() { AppendLayerPreset(m_lstLayer, g_presetOskavel); }

// A negative m_nShopType refills every shop list; otherwise only the list of that type changes and
// the others keep their rows.
void CKivraOptionStd::LayerSetInitShop()
{
    // Records that m_lstLayer still holds survive the refill there; every
    // other dropped record is deleted, so nothing leaks and nothing is freed twice.
    for (const LayerListOf& l : ShopLayerLists())
        if (m_nShopType < 0 || m_nShopType == l.nShopType) {
            ReleaseLayerList(this->*l.pList);
            AppendLayerPreset(this->*l.pList, g_presetShop);
        }
}

void CKivraOptionStd::LayerSetInit_Rail()
{
    ReleaseLayerList(m_lstLayer);
    // This option takes its usual rows in place of the rail preset, and m_dLTScale keeps its
    // value.
    if (m_nDrwOption == NV_DRW_OSKAVEL) {
        LayerSetInitOskavel();
        return;
    }
    AppendLayerPreset(m_lstLayer, g_presetRail);
    m_dLTScale = 5.5;
}
