#pragma once
/// \file
/// The drawing view the option pages preview with.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta_view/KrestaView.h>

/// The drawing view the option pages preview with.
class KIVRA_EXPORT CKrestaGLView : public CKrestaView {
    KIVRA_DECLARE_DYNAMIC(CKrestaGLView)
public:
    /// bBlackBack: the CAD black background (else white); bSmooth: antialiased drawing.
    CKrestaGLView(int bBlackBack, int bSmooth);
    ~CKrestaGLView() override;
};
