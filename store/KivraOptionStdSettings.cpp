// The store's one query of the program-wide settings.
#include "store/KivraOptionStd.h"

#include "settings/EnvRegist.h"

BOOL CKivraOptionStd::IsAutoApplyRedraw()
{
    return CEnvRegist().LoadEnvInt(CEnvRegist::CFG_REDRAWINPUTAPPLY, nullptr);
}
