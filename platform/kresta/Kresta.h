#pragma once
/// \file
/// The top drawing a host draws into.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/KrestaBase.h>

#include <iosfwd>

/// The top drawing a host draws into: a drawing with text styles of its own
/// that saves itself as a DXF file.
class KIVRA_EXPORT CKresta : public CKrestaBase {
public:
    CKresta() = default;

    /// Adds a text style, or gives an existing one these fonts. nFlags and
    /// dFixedHeight (0: none) are the style's generation flags and fixed height.
    void AddFontStyle(const CString& sStyle, const CString& sShxFont, const CString& sBigFont, long nFlags,
                      double dFixedHeight);
    const std::vector<KRTEXTSTYLE>& GetFontStyles() const { return m_styles; } ///< the drawing's text styles, in the order they were added
    const KRTEXTSTYLE* FindFontStyle(const CString& sStyle) const; ///< the text style of that name, or null

    /// The part of the drawing a view shows: ZoomAll fits every object,
    /// Zoom(d) magnifies about the centre by 1 + d (d >= 0) or shrinks by
    /// 1 / (1 - d) (d < 0), so Zoom(-0.5) leaves a margin of a quarter each side.
    void ZoomAll();
    void Zoom(double dFactor); ///< \copydoc ZoomAll
    const KRVIEWRECT& GetViewRect() const { return m_view; } ///< the part of the drawing a view shows, in drawing units

    /// Writes the drawing as an AutoCAD 2000 ASCII DXF file.
    void WriteDxf(std::ostream& os) const;
    /// Saves to a temporary file beside sPath and renames it over sPath only
    /// when complete; raises CFileException and leaves sPath as it was on failure.
    void SaveDxf(const CString& sPath) const;

private:
    std::vector<KRTEXTSTYLE> m_styles;
    KRVIEWRECT m_view;
};
