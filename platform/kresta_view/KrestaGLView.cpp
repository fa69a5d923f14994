/*
 * Stores the background and smoothing choices the base view reads when creating its canvas.
 */
#include "platform/kresta_view/KrestaGLView.h"

KIVRA_IMPLEMENT_DYNAMIC(CKrestaGLView, CKrestaView)

CKrestaGLView::CKrestaGLView(int bBlackBack, int bSmooth)
{
    m_bBlackBack = bBlackBack;
    m_bSmooth = bSmooth;
}

CKrestaGLView::~CKrestaGLView() = default;
