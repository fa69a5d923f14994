#pragma once
// The picture object a control hands out (the rich text control's mouse
// icon): a dispatch driver that owns the reference it was given.
#include "platform/activex/OleDispatchDriver.h"

class CPictureCG : public COleDispatchDriver {
public:
    CPictureCG() = default;
    explicit CPictureCG(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}

    // The picture's standard properties.
    LONG GetHandle() const;
    short GetType() const;
    LONG GetWidth() const;
    LONG GetHeight() const;
};
