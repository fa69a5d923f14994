#include "store/OptionPageFactory.h"

#include <atomic>

namespace {
// Constant-initialised, so the window library's registration at load time
// cannot run before it.
constinit std::atomic<const KivraOptionPageFactory*> g_pFactory{nullptr};
}

void KivraRegisterOptionPageFactory(const KivraOptionPageFactory* pFactory) { g_pFactory = pFactory; }

const KivraOptionPageFactory* KivraGetOptionPageFactory() { return g_pFactory; }
