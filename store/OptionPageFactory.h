#pragma once
// A store owns five option page objects, but pages are windows and the store
// lives in the core library, which has none. The window library registers
// this factory when it is loaded; a store built without it (a program linking
// only the core) has no pages, and does everything else as before.
#include <kivraconfig/Export.h>

class CKivraOptionStd;

struct KivraOptionPageFactory {
    // Makes the store's five pages and links them to it; may throw, leaving
    // the pages made so far in the store for pfnDelete.
    void (*pfnCreate)(CKivraOptionStd& store);
    // Deletes whichever of the store's pages exist and nulls them.
    void (*pfnDelete)(CKivraOptionStd& store);
};

// Null unregisters. The factory must outlive every store that used it.
// Exported though the header is not installed: the window library calls it.
KIVRA_EXPORT void KivraRegisterOptionPageFactory(const KivraOptionPageFactory* pFactory);
const KivraOptionPageFactory* KivraGetOptionPageFactory();
