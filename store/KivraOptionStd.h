#pragma once
/// \file
/// The drawing option store.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Object.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/StringArray.h>
#include <kivraconfig/platform/afx/Types.h>
#include <kivraconfig/store/DimSetShop.h>
#include <kivraconfig/store/DrwOption.h>
#include <kivraconfig/store/LayerList.h>
#include <kivraconfig/store/PenData.h>

#include <memory>
#include <span>
#include <vector>

class CArchive;
class CDrawObject;
class CKresta;
class CKrestaBase;
class CKivraOptionDim;
class CKivraOptionDimShop;
class CKivraOptionFont;
class CKivraOptionLayer;
class CKivraOptionLinePara;

/// The drawing option store: everything that decides how a host program
/// draws (layer standard, text styles, dimension and pen settings, scales).
/// A host creates one per program type and deletes it; the store owns its
/// layer records and its five option page objects.
class KIVRA_EXPORT CKivraOptionStd : public CObject {
public:
    /// A store for the host's program type, filled with that type's defaults:
    /// its layer standard (for Quillmore the three shop lists), text styles,
    /// dimension values and pen widths. Needs no window; the window library,
    /// when loaded, gives it its five page objects.
    explicit CKivraOptionStd(NV_DRW_OPTION nType);
    /// Deletes the layer records (each once) and the page objects.
    ~CKivraOptionStd() override;
    CKivraOptionStd(const CKivraOptionStd&) = delete;
    CKivraOptionStd& operator=(const CKivraOptionStd&) = delete;

    // --- program type -------------------------------------------------------
    /// Whether the store is of that program type (m_nDrwOption).
    BOOL IsKivra() const { return m_nDrwOption == NV_DRW_KIVRA; }
    BOOL IsZelpo() const { return m_nDrwOption == NV_DRW_ZELPO; } ///< \copydoc IsKivra
    BOOL IsJapan() const { return m_nDrwOption == NV_DRW_JAPAN; } ///< \copydoc IsKivra
    BOOL IsTarnova() const { return m_nDrwOption == NV_DRW_TARNOVA; } ///< \copydoc IsKivra
    BOOL IsQuillmore() const { return m_nDrwOption == NV_DRW_QUILLMORE; } ///< \copydoc IsKivra
    BOOL IsOskavel() const { return m_nDrwOption == NV_DRW_OSKAVEL; } ///< \copydoc IsKivra

    // --- page objects and accessors -----------------------------------------
    /// The store's dimension page, owned by the store; null in a program
    /// that links only the core library.
    CKivraOptionDim* GetOptDim() { return m_pOptDim; }
    /// The store's text style page (owned by the store; null without the window library).
    CKivraOptionFont* GetOptFont() { return m_pOptFont; }
    /// The store's layer page (owned by the store; null without the window library).
    CKivraOptionLayer* GetOptLayer() { return m_pOptLayer; }
    /// The store's pen width page (owned by the store; null without the window library).
    CKivraOptionLinePara* GetOptLinePara() { return m_pOptLinePara; }
    /// The text scale: every text height applied by SetEnvType is multiplied by it.
    double GetScaleText() const { return m_dScaleText; }
    /// Sets the text scale (see GetScaleText).
    void SetScaleText(double dScale) { m_dScaleText = dScale; }

    /// Whether host programs redraw automatically after an input is applied
    /// (a program-wide setting).
    static BOOL IsAutoApplyRedraw();

    // --- defaults -----------------------------------------------------------
    /// The layer standard of the program type again: LayerSetInit(1).
    void InitEnvLayer();
    /// The program type's default text styles (m_arrStyleName, m_arrFontShx,
    /// m_arrFontBig), in place of the present ones.
    void InitEnvFont();
    /// The program type's default dimension values, rebar marks and (for
    /// Quillmore) shop dimension sets.
    void InitEnvDim();
    /// Every pen width back to its default (0.254 mm, in millimetres).
    void InitEnvLineThick();
    /// Empties the four layer lists and the text styles before a file is read.
    void ClearAll();

    // --- option file ----------------------------------------------------------
    /// Writes the whole store (option file version 12) or reads a file of any
    /// version into it. Opens and closes nothing; errors leave by exception at
    /// the field where they happened.
    void Serialize(CArchive& ar) override;

    // --- reading a file without touching the store until it succeeded ------
    /// A store without pages or presets that holds this store's values but
    /// none of its records or text styles: what ClearAll would leave. A file
    /// is read into it first. The one KeepScratch was given, when there is one.
    std::unique_ptr<CKivraOptionStd> MakeScratch();
    /// Takes over the records, text styles and values of a scratch store; this
    /// store's own records go by the ownership rule. Never fails; the scratch
    /// is left empty.
    void TakeContentsOf(CKivraOptionStd& scratch) noexcept;
    /// A scratch store whose read failed: its records (those it was given as
    /// spares and those it read) come back to this store as spares, so the
    /// next read reuses them. Never fails; the scratch is left empty.
    void TakeSpareRecordsOf(CKivraOptionStd& scratch) noexcept;
    /// A scratch store left empty by one of the two above, kept for the next
    /// MakeScratch: a read then allocates no store, and its lists keep their
    /// room.
    void KeepScratch(std::unique_ptr<CKivraOptionStd> pScratch) noexcept;

    // --- layer presets ------------------------------------------------------
    /// Empties m_lstLayer (deleting its records by the ownership rule) and
    /// fills the layer standard of the program type; bH40 (non-zero: the H40
    /// standard, else H30) matters only for Zelpo. For Quillmore it refills
    /// the shop lists instead.
    void LayerSetInit(int bH40);
    /// Appends the 55 rows of the H30 standard to m_lstLayer, without
    /// emptying it first, and sets m_dLTScale to 5.5.
    void LayerSetInitHCad();
    /// Appends the 55 rows of the H40 standard to m_lstLayer, without
    /// emptying it first (a caller that wants only them empties the list
    /// itself, as LayerSetInit does), and sets m_dLTScale to 5.5.
    void LayerSetInitHCad40();
    /// Appends the 55 rows of the Japanese standard to m_lstLayer (not emptied
    /// first) and sets m_dLTScale to 5.5.
    void LayerSetInitJapan();
    /// Appends the 18 Zelpo rows to m_lstLayer (not emptied first) and sets
    /// m_dLTScale to 5.5. LayerSetInit never calls it; Zelpo hosts do.
    void LayerSetInitZelpo();
    /// Appends the 64 Oskavel rows to m_lstLayer (not emptied first); the
    /// line type scale stays.
    void LayerSetInitOskavel();
    /// Refills the shop list of m_nShopType (all three while it is negative)
    /// with the 22 shop rows; m_lstLayer and the line type scale stay.
    void LayerSetInitShop();
    /// Empties m_lstLayer, then fills the railway standard (55 rows, line
    /// type scale 5.5), or for Oskavel the Oskavel standard.
    void LayerSetInit_Rail();

    // --- record ownership ---------------------------------------------------
    /// A record may sit in more than one of the four lists (for the shop
    /// program type m_lstLayer holds the very records of a shop list), even
    /// twice in one. The store's one rule: a record is deleted when it leaves
    /// the last list of the store that holds it, and only once. Whatever takes
    /// records out of the lists goes through one of these three; they
    /// allocate nothing, so they never fail.
    ///
    /// Empties lst, deleting each record no other list still holds.
    void ReleaseLayerList(CLayerListArray& lst);
    /// Shortens lst to nSize records, deleting each cut record that no list
    /// (the kept part of lst included) still holds.
    void TruncateLayerList(CLayerListArray& lst, int nSize);
    /// Records already taken out of the lists (replaced in place, say):
    /// deletes each one that no list still holds, a duplicate once. The
    /// entries of the vector are overwritten.
    void ReleaseLayerRecords(std::vector<CLayerList*>& removed);
    /// Whether a list of the store other than pExcept holds the record.
    BOOL IsLayerHeldElsewhere(const CLayerList* pRecord, const CLayerListArray* pExcept) const;
    /// A record in its default state for a list of this store: one the store
    /// released before (its text storage kept, so reading a file into it
    /// allocates nothing) or a new one. The caller puts it in a list.
    CLayerList* NewLayerRecord();

    /// The shop list of a shop drawing kind (0 General, 1 Assembly, 2
    /// Single), or nullptr for any other kind.
    CLayerListArray* ShopLayerList(long nShopType);
    const CLayerListArray* ShopLayerList(long nShopType) const; ///< \copydoc ShopLayerList(long)

    // --- applying to a drawing ----------------------------------------------
    /// Prepares the drawing for what the host draws next in the kind of row
    /// nLayer of m_lstLayer: creates the row's layer (with m_sLayerPrefix
    /// before its name) with its colour, line type and lineweight, makes it
    /// current, and sets the text style, text height (m_dScaleText times the
    /// row's, in drawing units), width factor and the six dimension distances.
    /// \param pDom the drawing; not owned.
    /// \param nLayer the row; outside the list nothing but the text angle and
    ///   alignment reset happens (no error).
    /// \param nLType 0: the row's own line type; else an index of the line
    ///   type table (0 to 24), and the layer is named "NAME__n" after it.
    /// \param nColor -1: the row's line colour; else a CAD colour index (0 to 255).
    /// A row whose m_bShow is FALSE sets no colour. A text style the store
    /// does not have is replaced in the row by the first style. For Zelpo the
    /// companion layers of rows 40, 53 and 32 are created too.
    void SetEnvType(CKresta* pDom, long nLayer, long nLType = 0, long nColor = -1);
    /// SetEnvType for row nLayer of the shop list of kind nShopType (0
    /// General, 1 Assembly, 2 Single Drawing; Quillmore); nLType and nColor
    /// as there. The text height is the row's own (not scaled) and only the
    /// arrow head kind of the kind's dimension set is applied.
    void SetEnvTypeShop(CKresta* pDom, long nShopType, long nLayer, long nLType = 0, long nColor = -1);
    /// Switches the line type of what is drawn next to index nLType of the
    /// line type table: for Zelpo the drawing's current line type, for the
    /// others the current row again with nLType (layer "NAME__n").
    void SetEnvLType(CKresta* pDom, long nLType);
    /// The row of m_lstLayer whose name is the drawing's current layer (a
    /// "NAME__n" layer counts as NAME), or -1.
    long GetEnvType(CKresta* pDom) const;
    /// SetEnvType for every row in order (for Quillmore SetEnvTypeShop for
    /// every row of the three shop lists), so the drawing has every layer of
    /// the standard; the last row applied stays current. Null does nothing.
    void MakeAllLayer(CKresta* pDom);
    /// Puts every text style of the store into the drawing (m_arrStyleName
    /// with the SHX font and big font of the same position, empty where those
    /// lists are shorter): a style the drawing has gets these fonts, others
    /// are added. Nothing is removed. A null drawing does nothing.
    void MakeAllFontStyle(CKresta* pDom) const;
    /// Sets m_sLayerPrefix to the structure classification code of the five
    /// table indexes (GetHCadStrcCode), or empties it while m_bUseStrcCode is
    /// FALSE. It acts from the next SetEnvType on.
    void SetHCadLayerCode(long nCode1, long nCode2, long nCode3, long nCode4, long nCode5);
    /// The structure classification code of one entry of each of the five
    /// tables, as "CSB-01-01-01-C01-"; empty when an index is -1.
    CString GetHCadStrcCode(long nCode1, long nCode2, long nCode3, long nCode4, long nCode5) const;
    /// Gives an object on one of the 52 older layer codes ("CS-DIML", ...)
    /// the present name of its row (an insert keeps its own layer; its
    /// attributes move). Needs 52 rows in m_lstLayer; the object is not owned.
    void ChangeLayerOnSet(CDrawObject* pObj);
    /// ChangeLayerOnSet for every object of the drawing.
    void ChangeDomLastLayerNameForZelpo(CKrestaBase* pDom);
    /// Resizes the rebar marks (circles, their texts and attribute
    /// definitions) of the drawing and of its blocks to the store's rebar
    /// mark sizes; bUnscaled non-zero takes them as they are, else times the
    /// drawing's dimension scale. A circle keeps its lowest point.
    void ChangeRebarMark(CKrestaBase* pDom, int bUnscaled);
    /// The description text of a steel member ("2-PL-10x200x300"): count,
    /// name and size text (width dW, thickness dT, length dL in drawing
    /// units, in the order m_nJewonType gives, written in the number style),
    /// each where m_nJewonFlag has its bit; bThickOnly gives the thickness
    /// alone as the size text.
    CString GetJewonString(long nCount, double dW, double dT, double dL, CString sPartName, int bThickOnly) const;

    // --- data (the pages and the sheet read and write these directly) -------
    CKivraOptionDim* m_pOptDim = nullptr;         ///< dimension page, owned; null without the window library
    CKivraOptionFont* m_pOptFont = nullptr;       ///< text style page, owned; null without the window library
    CKivraOptionLayer* m_pOptLayer = nullptr;     ///< layer page, owned; null without the window library
    CKivraOptionLinePara* m_pOptLinePara = nullptr; ///< pen width page, owned; null without the window library
    CKivraOptionDimShop* m_pOptDimShop = nullptr; ///< shop dimension page, owned; null without the window library

    NV_DRW_OPTION m_nDrwOption; ///< the program type the store was made for
    BOOL m_bLoaded = FALSE;     ///< kept for the hosts; the library neither sets nor reads it
    BOOL m_bUseStrcCode = FALSE; ///< whether SetHCadLayerCode puts a structure code before layer names
    /// 0 General, 1 Assembly, 2 Single Drawing; negative while presets run: all three.
    long m_nShopType = 0;

    CLayerListArray m_lstLayer;    ///< the layer standard in force, one record a row (owned)
    CLayerListArray m_lstLayerGen; ///< Quillmore: the rows of General Drawings
    CLayerListArray m_lstLayerAss; ///< Quillmore: the rows of Assembly Drawings
    CLayerListArray m_lstLayerSin; ///< Quillmore: the rows of Single Drawings

    CStringArray m_arrFontShx;   ///< the SHX font file of each text style
    CStringArray m_arrFontBig;   ///< the big font file of each text style, empty for none
    CStringArray m_arrStyleName; ///< the text style names

    double m_dDimExo = 0.0;      ///< A, offset from origin
    double m_dDimVLen = 0.0;     ///< B, distance from base to dimension
    double m_dDimLevelDis = 0.0; ///< C, offset from dimension to dimension
    double m_dDimExe = 0.0;      ///< D, extension beyond the dimension line
    double m_dArrowHeadSize = 0.0; ///< E
    double m_dDimTvp = 0.0;      ///< F, text offset from the dimension line
    double m_dRebarMarkSize = 0.0;   ///< rebar mark text size
    double m_dRebarMarkRadius = 0.0; ///< rebar mark circle radius
    double m_dRebarMarkLength = 0.0; ///< rebar marking length
    long m_nDimDotValue = 0; ///< 0 Dot, 1 Arrow, 2 Circle, 3 Slash

    DIMSETSHOP m_DimSetGen; ///< Quillmore: dimension set of General Drawings
    DIMSETSHOP m_DimSetAss; ///< Quillmore: dimension set of Assembly Drawings
    DIMSETSHOP m_DimSetSin; ///< Quillmore: dimension set of Single Drawings

    long m_nJewonType = 0; ///< 0 "T x W x L", 1 "L x W x T", 2 "W x T x L"
    long m_nJewonFlag = 0; ///< 16 count, 8 dash, 4 name, 2 dash, 1 size text
    double m_dLTScale = 5.5;      ///< line type scale of the drawings
    PENDATA m_PenData[kPenCount]; ///< pen table: entry i is pen (CAD colour) i + 1, widths in millimetres
    CString m_sLayerPrefix;       ///< structure classification code put before layer names (SetHCadLayerCode)
    double m_dScaleText = 1.0;    ///< text scale (GetScaleText)

private:
    friend struct LayerRecordRelease;
    /// Deletes a released record, or keeps it for NewLayerRecord.
    void DisposeRecord(CObject* pRecord) noexcept;
    void DeleteSpareRecords() noexcept;

    /// Released records of the plain kind, kept for NewLayerRecord; never in a list.
    std::vector<CLayerList*> m_spareRecords;
    /// An empty scratch store for the next read (KeepScratch).
    std::unique_ptr<CKivraOptionStd> m_pKeptScratch;

    struct ScratchTag {};
    CKivraOptionStd(NV_DRW_OPTION nType, ScratchTag);
    void CopyValuesFrom(const CKivraOptionStd& other);
    void GetDimSetByShopType(DIMSETSHOP& dimSet, long nShopType) const;
    void GetlstLayerByShopType(CLayerListArray& lst, long nShopType) const;
    void ResetShopDimSets();
    void DeletePages();
};

/// The store's four layer lists as one enumeration: m_lstLayer, then the
/// shop lists of kinds 0, 1 and 2, as files and the JSON form hold them.
struct KIVRA_EXPORT LayerListOf {
    const char* pszName;       ///< the member's name: "m_lstLayerGen"
    long nShopType;            ///< the shop drawing kind it holds; -1 for m_lstLayer
    const char* pszShopKind;   ///< "General Drawing"; nullptr for m_lstLayer
    CLayerListArray CKivraOptionStd::*pList; ///< the member
};
/// \copydoc LayerListOf
inline constexpr LayerListOf kLayerLists[4] = {
    {"m_lstLayer", -1, nullptr, &CKivraOptionStd::m_lstLayer},
    {"m_lstLayerGen", 0, "General Drawing", &CKivraOptionStd::m_lstLayerGen},
    {"m_lstLayerAss", 1, "Assembly Drawing", &CKivraOptionStd::m_lstLayerAss},
    {"m_lstLayerSin", 2, "Single Drawing", &CKivraOptionStd::m_lstLayerSin},
};
inline std::span<const LayerListOf, 4> LayerLists() { return kLayerLists; } ///< the four lists, m_lstLayer first
/// The three shop lists, kinds 0 to 2.
inline std::span<const LayerListOf, 3> ShopLayerLists() { return std::span<const LayerListOf, 4>(kLayerLists).last<3>(); }
