#pragma once
/// \file
/// A typed view of a pointer array.
#include <kivraconfig/platform/afx/ObArray.h>

/// A typed view of a pointer array: the same storage, elements cast to TYPE.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(int nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); } ///< the element at nIndex as TYPE; outside raises CInvalidArgException
    void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); } ///< replaces the pointer at nIndex (the old object is not deleted)
    int Add(TYPE ptr) { return BASE_CLASS::Add(ptr); } ///< appends the pointer (not owned by the array); returns its index
    void InsertAt(int nIndex, TYPE ptr, int nCount = 1) { BASE_CLASS::InsertAt(nIndex, ptr, nCount); } ///< inserts nCount copies of the pointer before nIndex
    TYPE operator[](int nIndex) const { return GetAt(nIndex); } ///< \copydoc GetAt

    /// Deletes every element through its virtual destructor, front to back,
    /// then empties the array.
    void RemoveAllAndDelete()
    {
        for (int i = 0; i < this->GetSize(); ++i)
            delete GetAt(i);
        this->RemoveAll();
    }
};
