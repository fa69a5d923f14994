#pragma once
// A straight line between two points.
#include "platform/kresta/DrawObject.h"

class CDrawLine : public CDrawObject {
public:
    int GetEttKind() const override { return ETT_LINE; }

    KRPOINT m_ptStart;
    KRPOINT m_ptEnd;
};
