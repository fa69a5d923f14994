#pragma once
/// \file
/// Holds a dispatch interface and calls it by dispatch id, for the wrapper classes of objects a
/// control hands out (a picture, a font).
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/Dispatch.h>

/// Holds a dispatch interface and calls it by dispatch id, for the wrapper
/// classes of objects a control hands out (a picture, a font).
class KIVRA_EXPORT COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    /// Takes over the reference when bAutoRelease.
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE)
        : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
    {
    }
    /// Shares other's interface with a reference of its own.
    COleDispatchDriver(const COleDispatchDriver& other) : m_lpDispatch(other.m_lpDispatch)
    {
        if (m_lpDispatch)
            m_lpDispatch->AddRef();
    }
    /// \copydoc COleDispatchDriver(const COleDispatchDriver&)
    COleDispatchDriver& operator=(const COleDispatchDriver& other)
    {
        if (this != &other) {
            if (other.m_lpDispatch)
                other.m_lpDispatch->AddRef();
            ReleaseDispatch();
            m_lpDispatch = other.m_lpDispatch;
            m_bAutoRelease = TRUE;
        }
        return *this;
    }
    ~COleDispatchDriver() { ReleaseDispatch(); }

    /// Releases the interface held (when it was to be released) and holds
    /// lpDispatch, taking over its reference when bAutoRelease.
    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE)
    {
        ReleaseDispatch();
        m_lpDispatch = lpDispatch;
        m_bAutoRelease = bAutoRelease;
    }
    /// Gives the interface up with its reference, to the caller; null after.
    LPDISPATCH DetachDispatch()
    {
        LPDISPATCH p = m_lpDispatch;
        m_lpDispatch = nullptr;
        return p;
    }
    /// Releases the interface held (when it was to be released); null after.
    void ReleaseDispatch()
    {
        if (m_lpDispatch && m_bAutoRelease)
            m_lpDispatch->Release();
        m_lpDispatch = nullptr;
    }

    /// A property by dispatch id (raises COleDispatchException; CO_E_OBJNOTCONNECTED without an object).
    COleVariant GetProperty(DISPID dwDispID) const;
    /// Sets a property by dispatch id (raises as GetProperty).
    void SetProperty(DISPID dwDispID, const COleVariant& value);

    LPDISPATCH m_lpDispatch = nullptr; ///< the interface held, or null
    BOOL m_bAutoRelease = TRUE; ///< whether this holds a reference it releases
};
