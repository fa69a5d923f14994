#pragma once
// A typed view of a pointer array: the same storage, elements cast to TYPE.
#include <kivraconfig/platform/afx/ObArray.h>

template <class BASE_CLASS, class TYPE>
/// A typed view of a pointer array: the same storage, elements cast to TYPE.
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(int nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    int Add(TYPE ptr) { return BASE_CLASS::Add(ptr); }
    void InsertAt(int nIndex, TYPE ptr, int nCount = 1) { BASE_CLASS::InsertAt(nIndex, ptr, nCount); }
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }

    /// Deletes every element through its virtual destructor, front to back,
    /// then empties the array.
    void RemoveAllAndDelete()
    {
        for (int i = 0; i < this->GetSize(); ++i)
            delete GetAt(i);
        this->RemoveAll();
    }
};
