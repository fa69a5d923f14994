#pragma once
/// \file
/// A font that windows can be given (SetFont).
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Object.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <memory>

/// A font that windows can be given (SetFont). The face "굴림" and the
/// dialog faces of the original platform are drawn with an installed Korean
/// font. Creating a font needs no window.
class KIVRA_EXPORT CFont : public CObject {
public:
    CFont();
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    /// The logical font arguments of the platform: a negative height is the
    /// character height in pixels, a positive one the cell height; weight 0
    /// is the normal weight, else 100 (thin) to 900 (heavy).
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename);
    /// nPointSize in tenths of a point.
    BOOL CreatePointFont(int nPointSize, const char* lpszFaceName);
    /// Forgets the font; FALSE when there was none.
    BOOL DeleteObject();

    /// The font behind it, for the window layer; null before creation.
    const void* GetSafeHandle() const;
    CString GetFaceName() const { return m_sFace; } ///< the face name the font was made with
    int GetHeight() const { return m_nHeight; } ///< the height it was made with (pixels; negative: the character height)
    int GetWeight() const { return m_nWeight; } ///< the weight it was made with (400 normal, 700 bold)

private:
    struct KIVRA_HIDDEN Impl;
    std::unique_ptr<Impl> m_pImpl;
    CString m_sFace;
    int m_nHeight = 0;
    int m_nWeight = 0;
};
