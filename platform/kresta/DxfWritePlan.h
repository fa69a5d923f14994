#pragma once
// Everything the sections of a DXF file need to know of each other, worked
// out before the first byte is written: every table's names (in the order
// that decides which clashing name gets "~n"), the rows of the LTYPE, LAYER
// and STYLE tables and the blocks, the extents, the handles of the objects
// tables point at, and how many handles the file uses ($HANDSEED).
#include "platform/kresta/DxfExtents.h"
#include "platform/kresta/DxfNameTable.h"
#include "platform/kresta/KrestaTypes.h"
#include "platform/kresta/LineTypeCatalog.h"

#include <map>
#include <string>
#include <vector>

class CKresta;
class CKrestaBase;
class CDrawObject;
class CDxfTextEncoder;

struct DxfWritePlan {
    DxfWritePlan(const CKresta& dom, const CDxfTextEncoder& enc);

    const CKresta& dom;
    CDxfNameTable layers, ltypes, styles, blocks;

    // Rows of the tables, by DXF name: line types (the catalogue's, then
    // others in name order; ByBlock and ByLayer come first in the file), layers,
    // text styles ("Standard" first).
    std::vector<std::pair<std::string, const KRLINETYPE*>> ltypeRows;
    std::vector<std::pair<std::string, const KRLAYER*>> layerRows;
    std::vector<std::pair<std::string, const KRTEXTSTYLE*>> styleRows;
    std::vector<CString> blockNames; // defined blocks, then those inserts name but nothing defines

    DxfExtents extents;     // the header's: model space, dimensions by their lines and text
    DxfExtents viewExtents; // the view's: model space objects themselves

    // The objects section's handles, which the tables point at (the first seven).
    std::string hRoot, hPlotStyles, hNormal, hLayouts, hGroups, hModelLayout, hPaperLayout;
    unsigned long nFirstFreeHandle = 1; // after the seven above
    unsigned long nHandSeed = 1;        // one more than the last handle the file uses

    const CKrestaBase* BlockOf(const CString& sName) const;
    // The top drawing, then every block.
    std::vector<const CKrestaBase*> DrawingsInOrder() const;
    // A catalogue line type by its catalogue name whatever the case; another as given.
    std::string LTypeName(const CString& sName);

private:
    void CollectNames();
    void NoteObjectNames(const CDrawObject& obj);
    void NoteLType(const CString& sName);
    void NoteMissingBlock(const CDrawObject& obj);
    void PlanRows();
    void PlanHandles();

    std::map<CString, bool> m_unknownLTypes;
};

// Handles of an entity as written: its own, its attributes' and their end
// (an insert), or its parts' (a dimension).
unsigned long DxfEntityHandleCount(const CDrawObject& obj);

// "%lX": DXF handles are hexadecimal.
std::string DxfHex(unsigned long n);
