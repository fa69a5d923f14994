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

bool IsFollower(std::string_view s) { return s == "ATTRIB" || s == "VERTEX" || s == "SEQEND"; }

} // namespace

std::string_view DxfTrimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

const DxfWhere& CDxfSectionWalker::Feed(const DxfPair& pair)
{
    DxfWhere& w = m_where;
    w.bStart = false;
    if (pair.nCode == 0) {
        if (m_bAfterEndBlk) {
            w.bInBlock = false;
            m_bAfterEndBlk = false;
        }
        w.variable.clear();
        const std::string_view v = DxfTrimmed(pair.value);
        w.bStart = true;
        w.object.assign(v);
        w.parent.clear();
        w.bMarker = false;
        w.bEntity = false;
        if (v == "SECTION") {
            w.section = DxfSection::None;
            m_sMain.clear();
            w.table.clear();
            w.bInBlock = false;
            m_bSectionName = true;
            return w;
        }
        if (v == "ENDSEC") {
            // The ENDSEC pair still belongs to its section; the next pair does not.
            w.table.clear();
            return w;
        }
        if (w.section == DxfSection::Tables) {
            if (v == "TABLE") {
                w.table.clear();
                m_bTableName = true;
            } else if (v == "ENDTAB") {
                // stays in its table for this pair
            }
        } else if (w.section == DxfSection::Blocks || w.section == DxfSection::Entities) {
            w.bMarker = v == "BLOCK" || v == "ENDBLK";
            w.bEntity = !w.bMarker && v != "EOF" && (w.section == DxfSection::Entities || w.bInBlock || v == "BLOCK");
            if (v == "BLOCK") {
                w.bInBlock = true;
                m_sMain.clear();
            } else if (v == "ENDBLK") {
                m_bAfterEndBlk = true;
                m_sMain.clear();
            } else if (IsFollower(v) && (m_sMain == "INSERT" || m_sMain == "POLYLINE")) {
                w.parent = m_sMain;
                if (v == "SEQEND")
                    m_sMain.clear();
            } else {
                m_sMain.assign(v);
            }
        }
        return w;
    }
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
