#pragma once
/// \file
/// Where each pair of a DXF file stands.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/dxf/DxfPair.h>

#include <string>

/// The section a pair is in (None before the first and after an ENDSEC).
enum class DxfSection { None, Header, Classes, Tables, Blocks, Entities, Objects, Other };

/// The 0 group values the walker and its readers tell apart, so a pair's
/// place is known without comparing names again.
enum class DxfObject : unsigned char {
    Other, Section, EndSec, Table, EndTab, Block, EndBlk, Eof,
    Insert, Polyline, Attrib, Vertex, SeqEnd, Text, MText
};
/// The kind of a 0 group's value, trimmed ("INSERT" Insert, anything unknown Other).
KIVRA_EXPORT DxfObject DxfObjectOf(std::string_view sTrimmed);

/// Where each pair of a DXF file stands: its section, table, the record,
/// entity or object it belongs to, and for the entities that follow another
/// (ATTRIB and SEQEND after an INSERT, VERTEX and SEQEND after a POLYLINE)
/// the entity they belong with. Fed pair by pair; keeps nothing else.
struct KIVRA_EXPORT DxfWhere {
    DxfSection section = DxfSection::None; ///< the section the pair is in
    std::string table;    ///< in TABLES: the table's name (LAYER, LTYPE, ...)
    std::string object;   ///< the 0 group's value: "TABLE" for a table's head, "LAYER", "TEXT", "BLOCK", ...
    std::string parent;   ///< ATTRIB, VERTEX, SEQEND: the entity they follow (INSERT, POLYLINE); else empty
    std::string variable; ///< in HEADER: the variable the pair sets ("$ACADVER", ...)
    DxfObject kind = DxfObject::Other;       ///< object's
    DxfObject parentKind = DxfObject::Other; ///< parent's
    bool bStart = false;  ///< the pair is the 0 group that starts object
    bool bInBlock = false; ///< in BLOCKS, from a BLOCK to its ENDBLK (both included)
    bool bMarker = false;  ///< object is a block's BLOCK or ENDBLK marker
    bool bEntity = false;  ///< see IsEntity

    /// An entity of a drawing (model or paper space, or a block's), not a
    /// block's own BLOCK/ENDBLK markers.
    bool IsEntity() const { return bEntity; }
};

/// Tells, pair by pair, where each pair of a DXF file stands (DxfWhere).
class KIVRA_EXPORT CDxfSectionWalker {
public:
    /// Inline for the pairs that change nothing (most of them): a drawing
    /// has ten times as many pairs as objects.
    const DxfWhere& Feed(const DxfPair& pair)
    {
        if (pair.nCode != 0 && pair.nCode != 2 && pair.nCode != 9) {
            m_where.bStart = false;
            return m_where;
        }
        return FeedMarker(pair);
    }
    const DxfWhere& Where() const { return m_where; } ///< where the last pair fed stands

private:
    const DxfWhere& FeedMarker(const DxfPair& pair);

    DxfWhere m_where;
    DxfObject m_main = DxfObject::Other; ///< the last entity others may follow
    bool m_bSectionName = false, m_bTableName = false, m_bAfterEndBlk = false;
};

/// The value without the spaces some writers put around names and markers.
KIVRA_EXPORT std::string_view DxfTrimmed(std::string_view s);
