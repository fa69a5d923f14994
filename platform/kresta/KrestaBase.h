#pragma once
/// \file
/// A drawing.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/BlockMap.h>
#include <kivraconfig/platform/kresta/DrawObjectMap.h>
#include <kivraconfig/platform/kresta/DrawSettings.h>
#include <kivraconfig/platform/kresta/KrestaTypes.h>

#include <memory>
#include <unordered_map>
#include <vector>

class CDrawArc;
class CDrawAttDef;
class CDrawDim;
class CDrawInsert;
class CDrawLine;
class CDrawMText;
class CDrawText;
class CWnd;

/// A drawing: its layer table, its objects, its current drawing settings and,
/// for the top drawing, its blocks (each block is a drawing of its own whose
/// parent is the top drawing). Drawing operations take the current settings.
class KIVRA_EXPORT CKrestaBase {
public:
    CKrestaBase();
    virtual ~CKrestaBase();
    CKrestaBase(const CKrestaBase&) = delete;
    CKrestaBase& operator=(const CKrestaBase&) = delete;

    // --- current settings ---------------------------------------------------
    void ReleaseLType(); ///< what is drawn next takes its layer's line type again (after SetCurLType)
    void SetCurLType(const CString& sLType); ///< what is drawn next has this line type (a name of the line type table), whatever its layer's
    void SetTextAngle(double dAngle); ///< the angle of texts drawn next, in degrees
    void SetTextAlignHorz(long nCode); ///< the horizontal alignment code of texts drawn next
    /// Creates the layer, or gives an existing one these values.
    void AddNewLayer(const CString& sName, const CString& sLType, long nColor, long nLineWeight);
    /// Makes the layer current and returns the name of the previous one.
    CString SetLayer(const CString& sName);
    CString GetLayerEx() const { return m_settings.sLayer; } ///< the current layer's name
    void SetLineColor(long nColor); ///< the CAD colour index of lines drawn next; -1: the layer's
    void SetTextColor(long nColor); ///< the CAD colour index of texts drawn next; -1: the layer's
    void SetFontStyle(const CString& sStyle); ///< the text style of texts drawn next
    void SetTextHeight(double dHeight); ///< the height of texts drawn next, in drawing units
    void SetTextWidthFactor(double dFactor); ///< the width factor of texts drawn next
    void SetDimExo(double d); ///< dimensions drawn next: A, offset from origin (drawing units)
    void SetDimVLen(double d); ///< dimensions drawn next: B, distance from base to dimension
    void SetDimLevelDis(double d); ///< dimensions drawn next: C, offset from dimension to dimension
    void SetDimExe(double d); ///< dimensions drawn next: D, extension beyond the dimension line
    void SetDimTvp(double d); ///< dimensions drawn next: F, text offset from the dimension line
    void SetArrowHeadSize(double d); ///< dimensions drawn next: E, arrow size
    void SetDimDotValue(long nKind); ///< dimensions drawn next: arrow head kind, 0 Dot, 1 Arrow, 2 Circle, 3 Slash
    double GetScaleDim() const { return m_settings.dScaleDim; } ///< the dimension scale
    void SetScaleDim(double dScale); ///< sets the dimension scale
    double GetLTScale() const { return m_settings.dLTScale; } ///< the line type scale
    void SetLTScale(double dScale); ///< sets the line type scale
    const KRSETTINGS& GetSettings() const { return m_settings; } ///< every current setting at once

    // --- layers -------------------------------------------------------------
    const std::vector<KRLAYER>& GetLayers() const { return m_layers; } ///< the layer table, "0" first
    const KRLAYER* FindLayer(const CString& sName) const; ///< the layer of that name (exact), or null

    // --- objects ------------------------------------------------------------
    const CDrawObjectMap& GetObjectMap() const { return m_objects; } ///< every object of the drawing by id
    /// The objects of one kind; never null, possibly empty.
    const CDrawObjectList* GetObjectList(int nKind) const { return m_objects.GetList(nKind); }
    long AddObject(std::unique_ptr<CDrawObject> pObj); ///< takes over the object; returns its id
    bool RemoveObject(long nId) { return m_objects.Remove(nId); } ///< deletes the object of that id; false when there is none

    // --- blocks -------------------------------------------------------------
    /// The drawing a block belongs to (itself for a top drawing).
    CKrestaBase* GetTopParent();
    const CKrestaBase* GetTopParent() const; ///< \copydoc GetTopParent()
    /// The block map of this drawing (the top drawing's holds every block).
    CKrestaBlockMap& GetBlockArray() { return m_blocks; }
    const CKrestaBlockMap& GetBlockArray() const { return m_blocks; } ///< the blocks of a top drawing by name
    /// The top drawing's block of that name, created empty when missing.
    CKrestaBase* AddBlock(const CString& sName);

    // --- drawing, with the current settings ---------------------------------
    /// Draws a line with the current settings; the drawing owns the object returned.
    CDrawLine* AddLine(KRPOINT pt1, KRPOINT pt2);
    /// Draws an arc (angles in degrees, counter-clockwise); the drawing owns the object returned.
    CDrawArc* AddArc(KRPOINT ptCenter, double dRadius, double dStartAngle, double dEndAngle);
    /// Draws a circle; the drawing owns the object returned.
    CDrawArc* AddCircle(KRPOINT ptCenter, double dRadius);
    /// Draws a text with the current text settings; the drawing owns the object returned.
    CDrawText* AddText(KRPOINT pt, const CString& sText);
    CDrawText* TextOutA(double x, double y, const CString& sText) { return AddText({x, y}, sText); } ///< \copydoc AddText
    /// Draws a multi-line text dWidth wide; the drawing owns the object returned.
    CDrawMText* AddMText(KRPOINT pt, double dWidth, const CString& sText);
    /// Draws a dimension between the points at level nLevel with the current dimension settings (empty text: the measured length); the drawing owns it.
    CDrawDim* AddDimension(KRPOINT pt1, KRPOINT pt2, int nLevel = 0, const CString& sText = CString());
    /// Inserts a block (scale, angle in degrees); the drawing owns the object returned.
    CDrawInsert* AddInsert(const CString& sBlockName, KRPOINT pt, double dScale = 1.0, double dAngle = 0.0);
    /// Draws an attribute definition; the drawing owns the object returned.
    CDrawAttDef* AddAttDef(KRPOINT pt, const CString& sTag, const CString& sPrompt, const CString& sDefault);

    // --- the window that shows the drawing ----------------------------------
    /// The view window repainted after the drawing or its zoom changed; null for none.
    void SetCWnd(CWnd* pWnd) { m_pWnd = pWnd; }
    CWnd* GetCWnd() const { return m_pWnd; } ///< the view window SetCWnd gave, or null
    /// How a window is repainted: the window library registers it when loaded,
    /// so the drawing library itself knows no windows.
    static void SetWndInvalidator(void (*pfnInvalidate)(CWnd* pWnd));
    /// bObjects: deletes every object (layers, styles and blocks stay);
    /// bRedraw: has the window repainted.
    void ClearEtt(int bObjects, int bRedraw);

    // --- call record ----------------------------------------------------------
    /// Off by default; when on, every settings call is recorded as
    /// "Name(arg, ...)" so a caller's order can be checked.
    void EnableCallRecord(bool bEnable);
    const std::vector<CString>& GetCallRecord() const; ///< the recorded calls, oldest first (empty when not recording)
    void ClearCallRecord(); ///< forgets the recorded calls

protected:
    void Record(const char* pszFormat, ...) const __attribute__((format(printf, 2, 3)));
    template <class T> T* Keep(std::unique_ptr<T> p);
    void TakeTextSettings(CDrawText& text) const;
    /// Has the view window, if any, repainted.
    void InvalidateWnd() const;

    KRSETTINGS m_settings;
    std::vector<KRLAYER> m_layers;
    std::unordered_map<CString, size_t> m_layerIndex;
    CDrawObjectMap m_objects;
    CKrestaBlockMap m_blocks;
    CKrestaBase* m_pParent = nullptr;
    CWnd* m_pWnd = nullptr;
    mutable std::unique_ptr<std::vector<CString>> m_pRecord;
};
