#pragma once
// A drawing: its layer table, its objects, its current drawing settings and,
// for the top drawing, its blocks (each block is a drawing of its own whose
// parent is the top drawing). Drawing operations take the current settings.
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
    void ReleaseLType();
    void SetCurLType(const CString& sLType);
    void SetTextAngle(double dAngle);
    void SetTextAlignHorz(long nCode);
    /// Creates the layer, or gives an existing one these values.
    void AddNewLayer(const CString& sName, const CString& sLType, long nColor, long nLineWeight);
    /// Makes the layer current and returns the name of the previous one.
    CString SetLayer(const CString& sName);
    CString GetLayerEx() const { return m_settings.sLayer; }
    void SetLineColor(long nColor);
    void SetTextColor(long nColor);
    void SetFontStyle(const CString& sStyle);
    void SetTextHeight(double dHeight);
    void SetTextWidthFactor(double dFactor);
    void SetDimExo(double d);
    void SetDimVLen(double d);
    void SetDimLevelDis(double d);
    void SetDimExe(double d);
    void SetDimTvp(double d);
    void SetArrowHeadSize(double d);
    void SetDimDotValue(long nKind);
    double GetScaleDim() const { return m_settings.dScaleDim; }
    void SetScaleDim(double dScale);
    double GetLTScale() const { return m_settings.dLTScale; }
    void SetLTScale(double dScale);
    const KRSETTINGS& GetSettings() const { return m_settings; }

    // --- layers -------------------------------------------------------------
    const std::vector<KRLAYER>& GetLayers() const { return m_layers; }
    const KRLAYER* FindLayer(const CString& sName) const;

    // --- objects ------------------------------------------------------------
    const CDrawObjectMap& GetObjectMap() const { return m_objects; }
    /// The objects of one kind; never null, possibly empty.
    const CDrawObjectList* GetObjectList(int nKind) const { return m_objects.GetList(nKind); }
    long AddObject(std::unique_ptr<CDrawObject> pObj);
    bool RemoveObject(long nId) { return m_objects.Remove(nId); }

    // --- blocks -------------------------------------------------------------
    CKrestaBase* GetTopParent();
    const CKrestaBase* GetTopParent() const;
    /// The block map of this drawing (the top drawing's holds every block).
    CKrestaBlockMap& GetBlockArray() { return m_blocks; }
    const CKrestaBlockMap& GetBlockArray() const { return m_blocks; }
    /// The top drawing's block of that name, created empty when missing.
    CKrestaBase* AddBlock(const CString& sName);

    // --- drawing, with the current settings ---------------------------------
    CDrawLine* AddLine(KRPOINT pt1, KRPOINT pt2);
    CDrawArc* AddArc(KRPOINT ptCenter, double dRadius, double dStartAngle, double dEndAngle);
    CDrawArc* AddCircle(KRPOINT ptCenter, double dRadius);
    CDrawText* AddText(KRPOINT pt, const CString& sText);
    CDrawText* TextOutA(double x, double y, const CString& sText) { return AddText({x, y}, sText); }
    CDrawMText* AddMText(KRPOINT pt, double dWidth, const CString& sText);
    CDrawDim* AddDimension(KRPOINT pt1, KRPOINT pt2, int nLevel = 0, const CString& sText = CString());
    CDrawInsert* AddInsert(const CString& sBlockName, KRPOINT pt, double dScale = 1.0, double dAngle = 0.0);
    CDrawAttDef* AddAttDef(KRPOINT pt, const CString& sTag, const CString& sPrompt, const CString& sDefault);

    // --- the window that shows the drawing ----------------------------------
    /// The view window repainted after the drawing or its zoom changed; null for none.
    void SetCWnd(CWnd* pWnd) { m_pWnd = pWnd; }
    CWnd* GetCWnd() const { return m_pWnd; }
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
    const std::vector<CString>& GetCallRecord() const;
    void ClearCallRecord();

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
