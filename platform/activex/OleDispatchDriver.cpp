/*
 * Reads or sets a property of the held object with one Invoke call each. Check tests the pointer
 * before it is used, and a read answers an empty variant when the object stores no result.
 */
#include "platform/activex/OleDispatchDriver.h"

#include "platform/activex/OleDispatchException.h"

namespace {

IDispatch* Check(IDispatch* p)
{
    if (!p)
        throw COleDispatchException(CO_E_OBJNOTCONNECTED, "No object is attached");
    return p;
}

} // namespace

COleVariant COleDispatchDriver::GetProperty(DISPID dwDispID) const
{
    std::vector<COleVariant> args;
    COleVariant result;
    Check(m_lpDispatch)->Invoke(dwDispID, DISPATCH_PROPERTYGET, args, &result);
    return result;
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, const COleVariant& value)
{
    std::vector<COleVariant> args{value};
    Check(m_lpDispatch)->Invoke(dwDispID, DISPATCH_PROPERTYPUT, args, nullptr);
}
