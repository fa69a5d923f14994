/*
 * Turns a preset's constant rows into heap-allocated CLayerList records and appends them to the
 * caller's array in row order.
 */
#include "store/presets/LayerPreset.h"

#include "platform/afx/Exceptions.h"

#include <new>

void AppendLayerPreset(CLayerListArray& lst, const LayerPreset& preset)
{
    int nIndex = 0;
    for (const LayerPresetRow& row : preset.rows) {
        CLayerList* pRecord = nullptr;
        try {
            pRecord = new CLayerList(nIndex++, row.pszName, row.pszType, preset.pszFontStyle, row.nTextColor,
                                     row.nLineColor, row.nLineType, 0, row.dTextHeight, row.dWidthFactor, 0, TRUE);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        try {
            // Until Add succeeds this loop still owns the record, so a throw must delete it; rows
            // appended earlier stay.
            lst.Add(pRecord);
        } catch (...) {
            delete pRecord;
            throw;
        }
    }
}
