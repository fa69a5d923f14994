/*
 * Maps a dialog id and control id to that control's initial data: registration objects fill the
 * table as they are constructed, and Find returns null for a pair not registered.
 */
#include "platform/activex/OleControlInit.h"

#include <map>
#include <utility>

namespace {

std::map<std::pair<UINT, int>, const COleControlInitData*>& Table()
{
    // Built on first use, so registrations made during static initialisation of other files find
    // it ready.
    static std::map<std::pair<UINT, int>, const COleControlInitData*> table;
    return table;
}

} // namespace

const COleControlInitData* COleControlInitData::Find(UINT nDialogId, int nControlId)
{
    const auto it = Table().find({nDialogId, nControlId});
    return it == Table().end() ? nullptr : it->second;
}

COleControlInitRegistration::COleControlInitRegistration(const COleControlInitData* pData)
{
    // A later registration of the same pair replaces the earlier one. The pointer alone is kept,
    // so the data must outlive its use.
    Table()[{pData->nDialogId, pData->nControlId}] = pData;
}
