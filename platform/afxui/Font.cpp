#include "platform/afxui/Font.h"

#include "platform/afxui/private/QtBridge.h"

#include <QFont>

#include <algorithm>
#include <cstdlib>

struct CFont::Impl {
    QFont font;
};

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int, int nWeight, BYTE bItalic, BYTE bUnderline,
                       BYTE cStrikeOut, BYTE, BYTE, BYTE, BYTE, BYTE, const char* lpszFacename)
{
    afxui::EnsureApplication();
    auto pImpl = std::make_unique<Impl>();
    QFont& f = pImpl->font;
    f.setFamily(afxui::ToQ(lpszFacename));
    // A cell height holds some internal leading; the character height is about 7/8 of it.
    const int nPixels = nHeight < 0 ? -nHeight : nHeight > 0 ? std::max(1, nHeight * 7 / 8) : 12;
    f.setPixelSize(nPixels);
    if (nWidth > 0 && nPixels > 0) {
        // The platform's average width is half the height for a normal font.
        const int nStretch = std::clamp(nWidth * 200 / std::max(1, std::abs(nHeight)), 25, 400);
        if (nStretch != 100)
            f.setStretch(nStretch);
    }
    if (nWeight > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(nWeight, 100, 900)));
    f.setItalic(bItalic != 0);
    f.setUnderline(bUnderline != 0);
    f.setStrikeOut(cStrikeOut != 0);
    (void)nEscapement; // rotated text is not drawn by the controls
    m_pImpl = std::move(pImpl);
    m_sFace = lpszFacename ? lpszFacename : "";
    m_nHeight = nHeight;
    m_nWeight = nWeight;
    return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName)
{
    // At the 96 dots per inch the dialogs are laid out for.
    const int nPixels = std::max(1, (nPointSize * 96 + 360) / 720);
    return CreateFont(-nPixels, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, lpszFaceName);
}

BOOL CFont::DeleteObject()
{
    const BOOL bHad = m_pImpl != nullptr;
    m_pImpl.reset();
    return bHad;
}

const void* CFont::GetSafeHandle() const { return m_pImpl ? &m_pImpl->font : nullptr; }
