#pragma once
// Maps the drawing's names of one table (layers, line types, text styles,
// blocks) to distinct valid DXF names: valid as CAD programs take names, and
// distinct as they compare them (Unicode case folded), a clash getting "~n"
// appended. The first name mapped keeps its form, so the order of mapping
// decides which name gets a suffix.
#include "platform/afx/String.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

class CDxfTextEncoder;

class CDxfNameTable {
public:
    // sEmpty names an empty name; with bAlias it is the entry of that name,
    // else a name of its own.
    CDxfNameTable(const CDxfTextEncoder& enc, std::string sEmpty, bool bAlias)
        : m_enc(enc), m_sEmpty(std::move(sEmpty)), m_bAlias(bAlias) {}

    // sName (ASCII) is taken: no other name becomes it.
    void Reserve(const std::string& sName);
    bool Has(const CString& sName) const { return m_map.count(sName) != 0; }

    // The DXF name of a drawing name (code page bytes); a new one when seen
    // first. Second: whether it is new.
    std::pair<std::string, bool> Map(const CString& sName);

private:
    const CDxfTextEncoder& m_enc;
    std::string m_sEmpty;
    bool m_bAlias;
    std::unordered_map<CString, std::string> m_map;
    std::map<std::string, bool> m_used; // folded names taken
};
