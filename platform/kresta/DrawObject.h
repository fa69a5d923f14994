#pragma once
/// \file
/// A drawing object.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/KrestaTypes.h>

/// A drawing object: what every kind shares (layer, colour, line type).
class KIVRA_EXPORT CDrawObject {
public:
    virtual ~CDrawObject() = default;
    virtual int GetEttKind() const = 0; ///< the object's kind (ETT_LINE, ETT_TEXT, ...)

    CString GetsLayer() const { return m_sLayer; } ///< the object's layer
    void SetsLayer(const CString& sLayer) { m_sLayer = sLayer; } ///< moves the object to another layer

    CString m_sLayer; ///< the object's layer
    long m_nColor = -1;  ///< -1: the layer's colour
    CString m_sLType;    ///< empty: the layer's line type

protected:
    CDrawObject() = default;
    CDrawObject(const CDrawObject&) = default;
    CDrawObject& operator=(const CDrawObject&) = default;
};
