#pragma once
/// \file
/// The picture object a control hands out (the rich text control's mouse icon).
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleDispatchDriver.h>

/// The picture object a control hands out (the rich text control's mouse
/// icon): a dispatch driver that owns the reference it was given.
class KIVRA_EXPORT CPictureCG : public COleDispatchDriver {
public:
    CPictureCG() = default;
    /// Takes over the reference pDispatch holds (released with the object).
    explicit CPictureCG(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}

    /// The picture's standard properties.
    LONG GetHandle() const;
    short GetType() const; ///< \copydoc GetHandle
    LONG GetWidth() const; ///< \copydoc GetHandle
    LONG GetHeight() const; ///< \copydoc GetHandle
};
