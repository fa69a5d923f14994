/*
 * Keeps the process's single responder pointer, borrowed and never deleted here; null at start.
 */
#include "platform/afxui/Responder.h"

namespace {
CUiResponder* g_pResponder = nullptr;
}

CUiResponder* AfxSetUiResponder(CUiResponder* pResponder)
{
    CUiResponder* pOld = g_pResponder;
    g_pResponder = pResponder;
    return pOld;
}

CUiResponder* AfxGetUiResponder() { return g_pResponder; }
