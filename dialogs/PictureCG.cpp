/*
 * Reads a picture's properties by dispatch id, turning each returned variant into a LONG; GetType
 * then narrows it to short.
 */
#include "dialogs/PictureCG.h"

namespace {

LONG AsLong(COleVariant v)
{
    v.ChangeType(VT_I4);
    return v.lVal;
}

} // namespace

LONG CPictureCG::GetHandle() const { return AsLong(GetProperty(0)); }
short CPictureCG::GetType() const { return static_cast<short>(AsLong(GetProperty(5))); }
LONG CPictureCG::GetWidth() const { return AsLong(GetProperty(2)); }
LONG CPictureCG::GetHeight() const { return AsLong(GetProperty(3)); }
