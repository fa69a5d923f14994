#pragma once
/// \file
/// A reference to a block, with the attribute values attached to it.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawAttDef.h>

#include <memory>
#include <vector>

/// A reference to a block, with the attribute values attached to it. The
/// insert owns its attached objects.
class KIVRA_EXPORT CDrawInsert : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_INSERT; } ///< ETT_INSERT

    /// Attaches an attribute value (owned by the insert) and returns it.
    CDrawAttDef* AddAttribute(const CString& sTag, const CString& sText);
    const std::vector<CDrawObject*>& GetAttachedList() const { return m_lstAttached; } ///< the attached objects, owned by the insert

    CString m_sBlockName; ///< the block it shows
    KRPOINT m_ptInsert; ///< where the block's origin goes
    double m_dScale = 1.0; ///< the scale
    double m_dAngle = 0.0; ///< the turn, in degrees

    CDrawInsert() = default;
    ~CDrawInsert() override;
    CDrawInsert(const CDrawInsert&) = delete;
    CDrawInsert& operator=(const CDrawInsert&) = delete;

private:
    std::vector<CDrawObject*> m_lstAttached;
};
