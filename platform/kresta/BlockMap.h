#pragma once
/// \file
/// The blocks of a drawing.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

#include <map>
#include <memory>

class CKrestaBase;

/// The blocks of a drawing: block name to the block's own drawing, which the
/// map owns. Names compare exactly.
class KIVRA_EXPORT CKrestaBlockMap {
public:
    typedef std::map<CString, std::unique_ptr<CKrestaBase>> Map; ///< the blocks by name, owned

    CKrestaBlockMap();
    ~CKrestaBlockMap();
    CKrestaBlockMap(const CKrestaBlockMap&) = delete;
    CKrestaBlockMap& operator=(const CKrestaBlockMap&) = delete;

    /// The block's drawing, or null.
    CKrestaBase* Lookup(const CString& sName) const;
    /// Keeps pBlock under sName unless a block of that name exists; returns the one kept.
    CKrestaBase* Add(const CString& sName, std::unique_ptr<CKrestaBase> pBlock);
    int GetCount() const { return static_cast<int>(m_map.size()); } ///< how many blocks there are

    Map::const_iterator begin() const { return m_map.begin(); } ///< iteration by name
    Map::const_iterator end() const { return m_map.end(); } ///< \copydoc begin

private:
    Map m_map;
};
