#pragma once
/// \file
/// The dispatch interface of a hosted control.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleVariant.h>

#include <vector>

/// The dispatch interface of a hosted control: properties and methods by
/// dispatch id. Reference counted; Release deletes the object at zero.
class KIVRA_EXPORT IDispatch {
public:
    virtual ULONG AddRef() = 0; ///< one more reference; returns the count
    virtual ULONG Release() = 0; ///< one reference less; the object is deleted at zero; returns the count
    /// args are in call order (first argument first); for a put the new
    /// value is the last. pResult is null when the caller wants none.
    /// Errors raise COleDispatchException.
    virtual void Invoke(DISPID dispid, WORD wFlags, std::vector<COleVariant>& args, VARIANT* pResult) = 0;

protected:
    virtual ~IDispatch() = default;
};
typedef IDispatch* LPDISPATCH; ///< a dispatch interface pointer

/// A plain reference count for implementations.
class KIVRA_EXPORT CDispatchBase : public IDispatch {
public:
    ULONG AddRef() override { return ++m_nRef; } ///< \copydoc IDispatch::AddRef
    /// \copydoc IDispatch::Release
    ULONG Release() override
    {
        const ULONG n = --m_nRef;
        if (n == 0)
            delete this;
        return n;
    }

private:
    ULONG m_nRef = 1;
};
