#pragma once
/// \file
/// One pass over a drawing file that gathers what checking and migrating
/// need: the header's version, code page and handle seed, the layer, line
/// type and text style tables, how many objects each layer holds, and each
/// TEXT and MTEXT (handed to a callback, not kept). Memory is bounded by the
/// number of layers and the largest pair, not by the file.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/dxf/DxfPair.h>
#include <kivraconfig/platform/dxf/DxfPairWriter.h>
#include <kivraconfig/platform/dxf/DxfSectionWalker.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CDxfPairReader;

/// A hash of names as a drawing's bytes spell them, for maps looked up by a
/// pair's value without making a string of it: eight bytes a step, every
/// byte taken.
struct KIVRA_EXPORT DxfBytesHash {
    using is_transparent = void; ///< looked up by std::string_view as well as std::string
    /// The hash of the bytes of s.
    size_t operator()(std::string_view s) const
    {
        constexpr uint64_t kMul = 0xFF51AFD7ED558CCDull;
        uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
        const char* p = s.data();
        size_t n = s.size();
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, sizeof w);
            h = (h ^ w) * kMul;
            h ^= h >> 32;
        }
        uint64_t w = 0;
        for (size_t i = 0; i < n; ++i)
            w |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        h = (h ^ w) * kMul;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

/// One viewport's override of a layer's colour, line type, lineweight or
/// transparency, as the layer's extension dictionary holds it: an XRECORD
/// per property, named sRecord there, with an sTag group per viewport that
/// holds the viewport and its value.
struct KIVRA_EXPORT DxfLayerOverride {
    std::string sRecord;   ///< the dictionary entry: "ADSK_XREC_LAYER_COLOR_OVR", ...
    std::string sTag;      ///< "ADSK_LYR_COLOR_OVERRIDE", ... (its 102 group, without "{")
    std::string sViewport; ///< the viewport's handle (upper case)
    int nCode = 0;         ///< the value's group: 420 colour, 343 line type, 91 lineweight, 440 transparency
    std::string sValue;    ///< the value as the file has it, trimmed

    /// The same override: record, viewport and value (the tag follows the record).
    bool operator==(const DxfLayerOverride& o) const
    {
        return sRecord == o.sRecord && sViewport == o.sViewport && nCode == o.nCode && sValue == o.sValue;
    }
};

/// A layer record of a drawing (or of the standard).
struct KIVRA_EXPORT DxfLayerEntry {
    std::string sName; ///< UTF-8
    int nColor = 7; ///< negative: the layer is off
    std::string sLType = "CONTINUOUS"; ///< UTF-8
    int nLineWeight = -3; ///< hundredths of a millimetre; -3 the default
    int nFlags = 0; ///< the 70 group: 1 frozen, 4 locked
    std::string sHandle; ///< upper case; empty when the record has none
    /// The viewports (handles) whose per-viewport colour, line type,
    /// lineweight or transparency overrides this layer (its extension dictionary).
    std::vector<std::string> overrides;
    std::vector<DxfLayerOverride> vpOverrides; ///< what those viewports override, with what
    std::string sXDict; ///< its extension dictionary's handle; empty: none

    bool Frozen() const { return (nFlags & 1) != 0; } ///< the frozen bit of nFlags
    bool Off() const { return nColor < 0; } ///< a negative colour
};

/// A text style record: the files its glyphs come from.
struct KIVRA_EXPORT DxfStyleRecord {
    std::string sName;    ///< the style's name (UTF-8)
    std::string sFont;    ///< its font file (3 group, UTF-8)
    std::string sBigFont; ///< its big font file (4 group, UTF-8); empty for none
    double dWidth = 1.0;  ///< its width factor (41 group)
};

/// A TEXT or MTEXT of the drawing, as the scan hands it over.
struct KIVRA_EXPORT DxfTextEntity {
    std::string sKind; ///< "TEXT" or "MTEXT"
    std::string sHandle; ///< its handle (upper case)
    std::string sBlock; ///< the block definition it is in (UTF-8); empty in the ENTITIES section
    bool bPaper = false; ///< in paper space (67 group 1, or a paper space layout's block)
    std::string sLayer = "0";        ///< its layer (UTF-8)
    std::string sStyle = "Standard"; ///< its text style (UTF-8)
    double dHeight = 0.0;            ///< its height in drawing units
    double dWidth = 1.0; ///< TEXT's width factor; MTEXT has none
    long nLine = 0; ///< line of its 0 group
};

/// Objects of one layer name (as found, first spelling).
struct KIVRA_EXPORT DxfLayerUse {
    std::string sName; ///< the name as first spelt (UTF-8)
    long nObjects = 0; ///< entities (attributes included) whose layer migrating may change
    long nKept = 0; ///< references that keep their layer: inserts, their SEQEND, block markers
    long nPaperObjects = 0; ///< of nObjects, those in paper space (no viewport shows them)
    long nPaperKept = 0;    ///< of nKept, those in paper space
};

/// A paper space viewport and the layers (record handles, upper case) it freezes.
struct KIVRA_EXPORT DxfViewport {
    std::string sHandle; ///< the viewport's handle (upper case)
    std::string sBlock; ///< the layout block it is in; empty: the ENTITIES section's paper space
    std::vector<std::string> frozen; ///< the layer records it freezes, by handle
    long nLine = 0; ///< the line of the file where it starts
};

/// An insert of a block, for what it places: texts in blocks are judged
/// once per placement, at the scale the inserts that place them give.
struct KIVRA_EXPORT DxfInsertRef {
    std::string sBlock; ///< the block inserted (UTF-8)
    std::string sIn; ///< the block definition it is in; empty in the ENTITIES section
    bool bPaper = false; ///< in the ENTITIES section's paper space
    double dScale = 1.0; ///< its Y scale (a text's height scales with it)
};

/// What one scan of a drawing found (ScanDrawing).
struct KIVRA_EXPORT DxfDrawingInfo {
    std::string sVersion; ///< $ACADVER
    std::string sCodePage; ///< $DWGCODEPAGE
    std::string sCharset; ///< the iconv name its text is in ("UTF-8", "CP949", ...)
    std::string sHandSeed; ///< $HANDSEED; empty when the header has none
    unsigned long long nMaxHandle = 0; ///< found only when edit points are asked for
    std::vector<DxfLayerEntry> layers;        ///< the layer table's records, in the file's order
    std::vector<std::string> ltypes;          ///< the line type table's names, in order
    std::vector<std::string> styles;          ///< the text style table's names, in order
    std::vector<DxfStyleRecord> styleRecords; ///< the text style records, as styles
    /// Found for a fix only: per layer record (as layers), whether it has a
    /// 370 group; per style record, whether it has 4 and 41 groups; the
    /// handles of line type records (as ltypes); layers (folded names, and
    /// handles) something outside their own record refers to.
    std::vector<bool> layerHasWeight;
    std::vector<bool> styleHasBigFont; ///< \copydoc layerHasWeight
    std::vector<bool> styleHasWidth;   ///< \copydoc layerHasWeight
    std::vector<std::string> ltypeHandles; ///< \copydoc layerHasWeight
    std::unordered_map<std::string, long, DxfBytesHash, std::equal_to<>> layerHandleRefs; ///< handle -> references
    std::vector<std::string> layerNameRefs; ///< folded names named in objects or extended data
    /// Layers (folded names) that objects of the OBJECTS section name by an
    /// 8 group: layer states and filters, which keep a layer's state by name.
    std::vector<std::string> namedLayers;
    bool bStyleTable = false; ///< the file has a whole text style table
    std::vector<std::pair<int, std::string>> styleTemplate; ///< the first style record's pairs
    /// Folded line type name -> its dash, gap and dot lengths (49 groups).
    std::unordered_map<std::string, std::vector<double>> ltypePatterns;
    /// Keyed by the folded layer name.
    std::unordered_map<std::string, DxfLayerUse> uses;
    std::string sLayerTableHandle; ///< the layer table's handle; empty for none
    std::string sLTypeTableHandle; ///< the line type table's handle; empty for none
    /// Whether the file has a whole layer / line type table (to its ENDTAB), where records can be added.
    bool bLayerTable = false;
    bool bLTypeTable = false; ///< \copydoc bLayerTable
    /// The pairs (code, value as in the file) of the first layer and line type
    /// records, so records added later take the file's own form.
    std::vector<std::pair<int, std::string>> layerTemplate;
    std::vector<std::pair<int, std::string>> ltypeTemplate; ///< \copydoc layerTemplate
    DxfPairStyle style; ///< how the file writes its pairs
    std::vector<DxfViewport> viewports; ///< the paper space viewports, in the file's order
    std::vector<DxfInsertRef> inserts;  ///< every insert of a block
    /// Folded block name -> the name of the layout it holds (paper space blocks of
    /// files with LAYOUT objects).
    std::unordered_map<std::string, std::string> layoutOfBlock;

    /// A layer's extension dictionary: the override records it holds, and
    /// which of those XRECORDs were found whole (their override group closed).
    struct LayerDictionary {
        std::vector<std::pair<std::string, std::string>> records; ///< entry name, XRECORD handle
        std::vector<std::string> closed; ///< the handles of the records found whole
    };
    /// The layers' extension dictionaries, by the layer's index in layers.
    std::unordered_map<size_t, LayerDictionary> layerDictionaries;
    /// How the file writes override objects (its first layer extension
    /// dictionary and override XRECORD), so new ones take its form.
    struct OverrideForm {
        bool bDictReactors = false;   ///< the dictionary has reactors to its layer
        bool bRecordReactors = false; ///< the record has reactors to its dictionary
        int nEntryCode = 350;         ///< the dictionary's pointers to its records (350 or 360)
        std::string sDictHard = "1";      ///< the dictionary's 280 group
        std::string sDictCloning = "1";   ///< the dictionary's 281 group
        std::string sRecordCloning = "1"; ///< the record's 280 group
        bool bSeen = false;       ///< a layer extension dictionary was read
        bool bRecordSeen = false; ///< an override record was read
    };
    OverrideForm overrideForm; ///< see OverrideForm
    bool bObjectsSection = false; ///< the file has a whole OBJECTS section, where new objects go
    /// Found with edit points: the layer (index) of each LayerDictionaryEnd point, in order.
    std::vector<size_t> dictionaryEnds;
    /// Found with edit points: the XRECORD (handle) of each OverrideGroupEnd point, in order.
    std::vector<std::string> overrideGroupEnds;
};

/// What a block name says of its place: model space, a paper space layout,
/// a dimension's own block ("*D..."), or an ordinary block.
enum class DxfBlockKind { Model, Paper, Dimension, Other };
KIVRA_EXPORT DxfBlockKind DxfBlockKindOf(std::string_view sName); ///< \copydoc DxfBlockKind
/// Where an object in block sBlock (empty: the ENTITIES section, bPaper its
/// paper space) stands, as a manager names it: "model space", the layout's
/// name, or the block's name.
KIVRA_EXPORT std::string DxfPlaceName(const DxfDrawingInfo& info, std::string_view sBlock, bool bPaper);

/// A pair that moving the drawing off the older layer codes may change, as
/// the scan found it, so the rewrite copies every other byte as it stands
/// and reads no pairs again.
struct KIVRA_EXPORT DxfEditPoint {
    /// Which pair it is. From LayerRecord on, noted for a fix only
    /// (DxfEditPoints::bTables), LayerRecord for a migration too.
    enum Kind : unsigned char {
        HandSeed,       ///< the header's $HANDSEED
        CurrentLayer,   ///< the header's $CLAYER
        LayerCount,     ///< the 70 group of the layer table's head
        LTypeCount,     ///< the same of the line type table
        LayerTableEnd,  ///< the ENDTAB of the layer table
        LTypeTableEnd,  ///< the same of the line type table
        LayerName,      ///< the 2 group of a layer record
        LayerFlags,     ///< its 70 group (frozen)
        ObjectLayer,    ///< the 8 group of an object whose layer may move
        ViewportHandle, ///< the 5 group of a VIEWPORT
        ViewportFrozen, ///< a 331 group of a VIEWPORT: a layer it freezes
        NamedLayer,     ///< an 8 group in the OBJECTS section naming an older code (layer states, filters)
        LayerHandle,    ///< the 5 group of a layer record (an extension dictionary may follow it)
        LayerDictionaryEnd, ///< the 0 group after a layer's extension dictionary (entries may go before it)
        OverrideGroupEnd,   ///< the "102 }" closing a viewport's group in a layer override XRECORD
        ObjectsEnd,         ///< the ENDSEC of the OBJECTS section (new objects go before it)
        LayerRecord,    ///< the 0 group that starts a layer record
        LayerColor,     ///< its 62 group (off is a negative colour)
        LayerLType,     ///< its 6 group
        LayerWeight,    ///< its 370 group
        LTypeRecord,    ///< the 0 group that starts a line type record
        StyleRecord,    ///< the 0 group that starts a text style record
        StyleFont,      ///< its 3 group
        StyleBigFont,   ///< its 4 group
        StyleWidth,     ///< its 41 group
        StyleCount,     ///< the 70 group of the style table's head
        StyleTableEnd   ///< the ENDTAB of the style table
    };
    Kind kind = HandSeed; ///< which pair
    long long nOffset = 0; ///< where the pair starts in the file
    size_t nBytes = 0; ///< its two lines, line endings included
    size_t nValueAt = 0;  ///< where its value starts within them
    size_t nValueLen = 0; ///< the value's length
};

/// What a scan notes for a rewrite: which pairs, and the pairs found.
struct KIVRA_EXPORT DxfEditPoints {
    /// Whether objects on the layer (UTF-8) may move; asked once per spelling.
    std::function<bool(const std::string& sLayer)> mayMove;
    /// Also the pairs of layer, line type and style records a fix sets, and
    /// what refers to layers (so emptied layers nothing names can go).
    bool bTables = false;
    std::vector<DxfEditPoint> points; ///< in the file's order
};

/// Reads the whole drawing; onText (may be empty) sees every TEXT and MTEXT
/// of model space, paper space and block definitions; pEdits (may be null)
/// gets the pairs a migration may change. Errors raise the reader's
/// CDxfException.
KIVRA_EXPORT DxfDrawingInfo ScanDrawing(CDxfPairReader& reader, const std::function<void(const DxfTextEntity&)>& onText,
                           DxfEditPoints* pEdits = nullptr);

/// Whether the file is a DWG drawing (by its opening "AC10nn", or by its
/// name when it cannot be opened), which no DXF reader reads: the message
/// to give then, or empty.
KIVRA_EXPORT std::string DxfDwgMessage(const std::string& sPath);

/// A handle's value: the hexadecimal digits it starts with, after blanks; 0
/// for none or too many.
KIVRA_EXPORT unsigned long long DxfHandleOf(std::string_view s);
/// A handle as the scan keeps it: trimmed, in upper case.
KIVRA_EXPORT std::string DxfHandleText(std::string_view value);

/// Whether an entity keeps its own layer when objects move off older layer
/// codes: an insert (its attributes move), the SEQEND that closes its
/// attributes, the markers of a block definition.
/// A dimension's own block goes with its dimension: its arrowhead inserts
/// move too (bDimensionBlock).
inline bool KeepsOwnLayer(DxfObject object, DxfObject parent, bool bDimensionBlock = false)
{
    return !bDimensionBlock &&
           (object == DxfObject::Insert || (object == DxfObject::SeqEnd && parent == DxfObject::Insert));
}
