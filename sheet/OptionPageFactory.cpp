// The store's five pages are made here: this file registers the factory when
// the window library is loaded, so every store of a program that links the
// window library has its pages.
#include "store/OptionPageFactory.h"

#include "sheet/KivraOptionDim.h"
#include "sheet/KivraOptionDimShop.h"
#include "sheet/KivraOptionFont.h"
#include "sheet/KivraOptionLayer.h"
#include "sheet/KivraOptionLinePara.h"
#include "store/KivraOptionStd.h"

namespace {

void CreatePages(CKivraOptionStd& store)
{
    // Before the pages exist: the dimension page picks its layout when constructed.
    if (store.IsTarnova())
        CKivraOptionDim::SetSimpleSet(TRUE);

    store.m_pOptDim = new CKivraOptionDim;
    store.m_pOptFont = new CKivraOptionFont;
    store.m_pOptLayer = new CKivraOptionLayer;
    store.m_pOptLinePara = new CKivraOptionLinePara;
    store.m_pOptDimShop = new CKivraOptionDimShop;

    store.m_pOptDim->m_pOptStd = &store;
    store.m_pOptFont->m_pOptStd = &store;
    store.m_pOptLayer->m_pOptStd = &store;
    store.m_pOptLinePara->m_pOptStd = &store;
    store.m_pOptDimShop->m_pOptStd = &store;
    store.m_pOptFont->m_pArrStyleName = &store.m_arrStyleName;
    store.m_pOptFont->m_pArrFontBig = &store.m_arrFontBig;
    store.m_pOptFont->m_pArrFontShx = &store.m_arrFontShx;
}

void DeletePages(CKivraOptionStd& store)
{
    delete store.m_pOptDim;
    delete store.m_pOptFont;
    delete store.m_pOptLayer;
    delete store.m_pOptLinePara;
    delete store.m_pOptDimShop;
    store.m_pOptDim = nullptr;
    store.m_pOptFont = nullptr;
    store.m_pOptLayer = nullptr;
    store.m_pOptLinePara = nullptr;
    store.m_pOptDimShop = nullptr;
}

constexpr KivraOptionPageFactory kFactory{CreatePages, DeletePages};

struct Registrar {
    Registrar() { KivraRegisterOptionPageFactory(&kFactory); }
    ~Registrar() { KivraRegisterOptionPageFactory(nullptr); }
};
const Registrar kRegistrar;

} // namespace
