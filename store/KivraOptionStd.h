#pragma once
// The drawing option store: everything that decides how a host program
// draws (layer standard, text styles, dimension and pen settings, scales).
// A host creates one per program type and deletes it; the store owns its
// layer records and its five option page objects.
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
    explicit CKivraOptionStd(NV_DRW_OPTION nType);
    ~CKivraOptionStd() override;
    CKivraOptionStd(const CKivraOptionStd&) = delete;
    CKivraOptionStd& operator=(const CKivraOptionStd&) = delete;

    // --- program type -------------------------------------------------------
    BOOL IsKivra() const { return m_nDrwOption == NV_DRW_KIVRA; }
    BOOL IsZelpo() const { return m_nDrwOption == NV_DRW_ZELPO; }
    BOOL IsJapan() const { return m_nDrwOption == NV_DRW_JAPAN; }
    BOOL IsTarnova() const { return m_nDrwOption == NV_DRW_TARNOVA; }
    BOOL IsQuillmore() const { return m_nDrwOption == NV_DRW_QUILLMORE; }
    BOOL IsOskavel() const { return m_nDrwOption == NV_DRW_OSKAVEL; }

    // --- page objects and accessors -----------------------------------------
    CKivraOptionDim* GetOptDim() { return m_pOptDim; }
    CKivraOptionFont* GetOptFont() { return m_pOptFont; }
    CKivraOptionLayer* GetOptLayer() { return m_pOptLayer; }
    CKivraOptionLinePara* GetOptLinePara() { return m_pOptLinePara; }
    double GetScaleText() const { return m_dScaleText; }
    void SetScaleText(double dScale) { m_dScaleText = dScale; }

    /// Whether host programs redraw automatically after an input is applied
    /// (a program-wide setting).
    static BOOL IsAutoApplyRedraw();

    // --- defaults -----------------------------------------------------------
    void InitEnvLayer();
    void InitEnvFont();
    void InitEnvDim();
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
    void LayerSetInit(int bH40);
    void LayerSetInitHCad();
    void LayerSetInitHCad40();
    void LayerSetInitJapan();
    void LayerSetInitZelpo();
    void LayerSetInitOskavel();
    void LayerSetInitShop();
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

    // The shop list of a shop drawing kind (0 General, 1 Assembly, 2
    // Single), or nullptr for any other kind.
    CLayerListArray* ShopLayerList(long nShopType);
    const CLayerListArray* ShopLayerList(long nShopType) const;

    // --- applying to a drawing ----------------------------------------------
    void SetEnvType(CKresta* pDom, long nLayer, long nLType = 0, long nColor = -1);
    void SetEnvTypeShop(CKresta* pDom, long nShopType, long nLayer, long nLType = 0, long nColor = -1);
    void SetEnvLType(CKresta* pDom, long nLType);
    long GetEnvType(CKresta* pDom) const;
    void MakeAllLayer(CKresta* pDom);
    /// Puts every text style of the store into the drawing (m_arrStyleName
    /// with the SHX font and big font of the same position, empty where those
    /// lists are shorter): a style the drawing has gets these fonts, others
    /// are added. Nothing is removed. A null drawing does nothing.
    void MakeAllFontStyle(CKresta* pDom) const;
    void SetHCadLayerCode(long nCode1, long nCode2, long nCode3, long nCode4, long nCode5);
    CString GetHCadStrcCode(long nCode1, long nCode2, long nCode3, long nCode4, long nCode5) const;
    void ChangeLayerOnSet(CDrawObject* pObj);
    void ChangeDomLastLayerNameForZelpo(CKrestaBase* pDom);
    void ChangeRebarMark(CKrestaBase* pDom, int bUnscaled);
    CString GetJewonString(long nCount, double dW, double dT, double dL, CString sPartName, int bThickOnly) const;

    // --- data (the pages and the sheet read and write these directly) -------
    CKivraOptionDim* m_pOptDim = nullptr;
    CKivraOptionFont* m_pOptFont = nullptr;
    CKivraOptionLayer* m_pOptLayer = nullptr;
    CKivraOptionLinePara* m_pOptLinePara = nullptr;
    CKivraOptionDimShop* m_pOptDimShop = nullptr;

    NV_DRW_OPTION m_nDrwOption;
    BOOL m_bLoaded = FALSE;
    BOOL m_bUseStrcCode = FALSE;
    /// 0 General, 1 Assembly, 2 Single Drawing; negative while presets run: all three.
    long m_nShopType = 0;

    CLayerListArray m_lstLayer;
    CLayerListArray m_lstLayerGen;
    CLayerListArray m_lstLayerAss;
    CLayerListArray m_lstLayerSin;

    CStringArray m_arrFontShx;
    CStringArray m_arrFontBig;
    CStringArray m_arrStyleName;

    double m_dDimExo = 0.0;      ///< A, offset from origin
    double m_dDimVLen = 0.0;     ///< B, distance from base to dimension
    double m_dDimLevelDis = 0.0; ///< C, offset from dimension to dimension
    double m_dDimExe = 0.0;      ///< D, extension beyond the dimension line
    double m_dArrowHeadSize = 0.0; ///< E
    double m_dDimTvp = 0.0;      ///< F, text offset from the dimension line
    double m_dRebarMarkSize = 0.0;
    double m_dRebarMarkRadius = 0.0;
    double m_dRebarMarkLength = 0.0;
    long m_nDimDotValue = 0; ///< 0 Dot, 1 Arrow, 2 Circle, 3 Slash

    DIMSETSHOP m_DimSetGen;
    DIMSETSHOP m_DimSetAss;
    DIMSETSHOP m_DimSetSin;

    long m_nJewonType = 0; ///< 0 "T x W x L", 1 "L x W x T", 2 "W x T x L"
    long m_nJewonFlag = 0; ///< 16 count, 8 dash, 4 name, 2 dash, 1 size text
    double m_dLTScale = 5.5;
    PENDATA m_PenData[kPenCount];
    CString m_sLayerPrefix;
    double m_dScaleText = 1.0;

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

// The store's four layer lists as one enumeration: m_lstLayer, then the
// shop lists of kinds 0, 1 and 2, as files and the JSON form hold them.
struct KIVRA_EXPORT LayerListOf {
    const char* pszName;       // the member's name: "m_lstLayerGen"
    long nShopType;            // the shop drawing kind it holds; -1 for m_lstLayer
    const char* pszShopKind;   // "General Drawing"; nullptr for m_lstLayer
    CLayerListArray CKivraOptionStd::*pList;
};
inline constexpr LayerListOf kLayerLists[4] = {
    {"m_lstLayer", -1, nullptr, &CKivraOptionStd::m_lstLayer},
    {"m_lstLayerGen", 0, "General Drawing", &CKivraOptionStd::m_lstLayerGen},
    {"m_lstLayerAss", 1, "Assembly Drawing", &CKivraOptionStd::m_lstLayerAss},
    {"m_lstLayerSin", 2, "Single Drawing", &CKivraOptionStd::m_lstLayerSin},
};
inline std::span<const LayerListOf, 4> LayerLists() { return kLayerLists; }
// The three shop lists, kinds 0 to 2.
inline std::span<const LayerListOf, 3> ShopLayerLists() { return std::span<const LayerListOf, 4>(kLayerLists).last<3>(); }
