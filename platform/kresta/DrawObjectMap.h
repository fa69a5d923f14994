#pragma once
/// \file
/// The objects of a drawing, owned, in the order they were added (keyed by an id that only grows),
/// with a list per entity kind for quick queries.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/kresta/DrawObject.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

/// Objects of the drawing, not owned (the drawing's object map owns them).
typedef std::vector<CDrawObject*> CDrawObjectList;

/// The objects of a drawing, owned, in the order they were added (keyed by
/// an id that only grows), with a list per entity kind for quick queries.
class KIVRA_EXPORT CDrawObjectMap {
public:
    typedef std::map<long, std::unique_ptr<CDrawObject>> Map; ///< the objects by id, owned

    CDrawObjectMap() = default;
    CDrawObjectMap(const CDrawObjectMap&) = delete;
    CDrawObjectMap& operator=(const CDrawObjectMap&) = delete;

    /// Takes ownership; returns the object's id.
    long Add(std::unique_ptr<CDrawObject> pObj);
    /// Deletes the object; false when no object has that id.
    bool Remove(long nId);
    void RemoveAll(); ///< deletes every object
    CDrawObject* Lookup(long nId) const; ///< the object of that id, or null
    int GetCount() const { return static_cast<int>(m_map.size()); } ///< how many objects there are

    /// The objects of one kind in map order; never null, possibly empty.
    const CDrawObjectList* GetList(int nKind) const;

    Map::const_iterator begin() const { return m_map.begin(); } ///< iteration by id
    Map::const_iterator end() const { return m_map.end(); } ///< \copydoc begin

private:
    Map m_map;
    std::unordered_map<int, CDrawObjectList> m_kinds;
    CDrawObjectList m_empty;
    long m_nNextId = 1;
};
