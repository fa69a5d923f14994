#pragma once
/// \file
/// The framework's array of object pointers.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/ArrayBase.h>
#include <kivraconfig/platform/afx/Object.h>

/// The framework's array of object pointers. It never owns what it points at.
class KIVRA_EXPORT CObArray : public CObject, public CArrayBase<CObject*> {
public:
    CObArray() = default;
    CObArray(const CObArray&) = delete;
    CObArray& operator=(const CObArray&) = delete;

    void Copy(const CObArray& src) { m_v = src.m_v; } ///< becomes a copy of src's pointers (the objects are not copied)
    /// Appends src's pointers (the objects are not copied); returns the index of the first one.
    int Append(const CObArray& src)
    {
        const int nOld = GetSize();
        Guard([&] { m_v.insert(m_v.end(), src.m_v.begin(), src.m_v.end()); });
        return nOld;
    }
};
