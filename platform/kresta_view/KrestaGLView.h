#pragma once
// The drawing view the option pages preview with.
#include "platform/kresta_view/KrestaView.h"

class CKrestaGLView : public CKrestaView {
    KIVRA_DECLARE_DYNAMIC(CKrestaGLView)
public:
    // bBlackBack: the CAD black background (else white); bSmooth: antialiased drawing.
    CKrestaGLView(int bBlackBack, int bSmooth);
    ~CKrestaGLView() override;
};
