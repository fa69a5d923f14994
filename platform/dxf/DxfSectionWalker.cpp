/*
 * Follows a drawing's structure as a small state machine driven by group codes 0, 2 and 9. A 0
 * pair starts an object, clears what belonged to the last one and may arm a flag; the next 2 pair
 * then supplies the name of the section or table. The result is one DxfWhere that is updated in
 * place, so a reference to it shows the newest pair. Pairs must be fed in file order, as each
 * place depends on those before it.
 */
#include "platform/dxf/DxfSectionWalker.h"

namespace {

DxfSection SectionOf(std::string_view s)
{
    if (s == "HEADER") return DxfSection::Header;
    if (s == "CLASSES") return DxfSection::Classes;
    if (s == "TABLES") return DxfSection::Tables;
    if (s == "BLOCKS") return DxfSection::Blocks;
    if (s == "ENTITIES") return DxfSection::Entities;
    if (s == "OBJECTS") return DxfSection::Objects;
    return DxfSection::Other;
}

} // namespace

DxfObject DxfObjectOf(std::string_view s)
{
    // By length first: one comparison of a known size for most values.
    switch (s.size()) {
    case 3: return s == "EOF" ? DxfObject::Eof : DxfObject::Other;
    case 4: return s == "TEXT" ? DxfObject::Text : DxfObject::Other;
    case 5:
        if (s == "BLOCK") return DxfObject::Block;
        if (s == "TABLE") return DxfObject::Table;
        if (s == "MTEXT") return DxfObject::MText;
        return DxfObject::Other;
    case 6:
        if (s == "ENDSEC") return DxfObject::EndSec;
        if (s == "ENDTAB") return DxfObject::EndTab;
        if (s == "ENDBLK") return DxfObject::EndBlk;
        if (s == "INSERT") return DxfObject::Insert;
        if (s == "ATTRIB") return DxfObject::Attrib;
        if (s == "VERTEX") return DxfObject::Vertex;
        if (s == "SEQEND") return DxfObject::SeqEnd;
        return DxfObject::Other;
    case 7: return s == "SECTION" ? DxfObject::Section : DxfObject::Other;
    case 8: return s == "POLYLINE" ? DxfObject::Polyline : DxfObject::Other;
    default: return DxfObject::Other;
    }
}

// Returns a view into the caller's bytes, not a copy; a value of blanks alone gives an empty view.
std::string_view DxfTrimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

const DxfWhere& CDxfSectionWalker::FeedMarker(const DxfPair& pair)
{
    DxfWhere& w = m_where;
    w.bStart = false;
    if (pair.nCode == 0) {
        // The pairs after ENDBLK's 0 group still belong to the block, so bInBlock falls only at
        // the next 0 pair.
        if (m_bAfterEndBlk) {
            w.bInBlock = false;
            m_bAfterEndBlk = false;
        }
        w.variable.clear();
        const std::string_view v = DxfTrimmed(pair.value);
        const DxfObject kind = DxfObjectOf(v);
        w.bStart = true;
        w.object.assign(v);
        w.kind = kind;
        w.parent.clear();
        w.parentKind = DxfObject::Other;
        w.bMarker = false;
        w.bEntity = false;
        if (kind == DxfObject::Section) {
            w.section = DxfSection::None;
            m_main = DxfObject::Other;
            w.table.clear();
            w.bInBlock = false;
            m_bSectionName = true;
            return w;
        }
        if (kind == DxfObject::EndSec) {
            // The ENDSEC pair still belongs to its section; the next pair does not.
            w.table.clear();
            return w;
        }
        if (w.section == DxfSection::Tables) {
            if (kind == DxfObject::Table) {
                w.table.clear();
                m_bTableName = true;
            }
            // ENDTAB stays in its table for this pair
        } else if (w.section == DxfSection::Blocks || w.section == DxfSection::Entities) {
            w.bMarker = kind == DxfObject::Block || kind == DxfObject::EndBlk;
            // bInBlock is read here before this pair changes it: in BLOCKS an object outside a
            // block is no entity.
            w.bEntity = !w.bMarker && kind != DxfObject::Eof &&
                        (w.section == DxfSection::Entities || w.bInBlock || kind == DxfObject::Block);
            const bool bFollower = kind == DxfObject::Attrib || kind == DxfObject::Vertex || kind == DxfObject::SeqEnd;
            if (kind == DxfObject::Block) {
                w.bInBlock = true;
                m_main = DxfObject::Other;
            } else if (kind == DxfObject::EndBlk) {
                m_bAfterEndBlk = true;
                // m_main stays put while followers pass: for INSERT, ATTRIB, ATTRIB, SEQEND the
                // last three all get INSERT as parent, and SEQEND then ends the run. A follower
                // without such a main entity gets no parent and becomes m_main itself.
                m_main = DxfObject::Other;
            } else if (bFollower && (m_main == DxfObject::Insert || m_main == DxfObject::Polyline)) {
                w.parent.assign(m_main == DxfObject::Insert ? "INSERT" : "POLYLINE");
                w.parentKind = m_main;
                if (kind == DxfObject::SeqEnd)
                    m_main = DxfObject::Other;
            } else {
                m_main = kind;
            }
        }
        return w;
    }
    // The flag falls with the first 2 pair, so a later one, such as a block's name, cannot rename
    // the section.
    if (pair.nCode == 2 && m_bSectionName) {
        m_bSectionName = false;
        w.section = SectionOf(DxfTrimmed(pair.value));
    } else if (pair.nCode == 2 && m_bTableName) {
        m_bTableName = false;
        w.table.assign(DxfTrimmed(pair.value));
    } else if (pair.nCode == 9 && w.section == DxfSection::Header) {
        w.variable.assign(DxfTrimmed(pair.value));
    }
    return w;
}
