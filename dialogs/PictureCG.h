#pragma once
// The picture object a control hands out (the rich text control's mouse
// icon): a dispatch driver that owns the reference it was given.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleDispatchDriver.h>

/// The picture object a control hands out (the rich text control's mouse
/// icon): a dispatch driver that owns the reference it was given.
class KIVRA_EXPORT CPictureCG : public COleDispatchDriver {
public:
    CPictureCG() = default;
    explicit CPictureCG(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}

    /// The picture's standard properties.
    LONG GetHandle() const;
    short GetType() const;
    LONG GetWidth() const;
    LONG GetHeight() const;
};
