#pragma once
/// \file
/// The shared body of the framework's arrays.
#include <kivraconfig/platform/afx/Exceptions.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

/// The shared body of the framework's arrays: a vector whose element access
/// checks the index and raises CInvalidArgException outside 0 .. size-1.
template <typename T>
class CArrayBase {
public:
    int GetSize() const { return static_cast<int>(m_v.size()); } ///< how many elements there are
    int GetCount() const { return GetSize(); } ///< \copydoc GetSize
    int GetUpperBound() const { return GetSize() - 1; } ///< the last index (-1 when empty)
    bool IsEmpty() const { return m_v.empty(); } ///< whether there are no elements

    const T& GetAt(int nIndex) const { return m_v[Checked(nIndex)]; } ///< the element at nIndex; outside raises CInvalidArgException
    T& ElementAt(int nIndex) { return m_v[Checked(nIndex)]; } ///< the element at nIndex, to change; outside raises CInvalidArgException
    void SetAt(int nIndex, const T& value) { m_v[Checked(nIndex)] = value; } ///< replaces the element at nIndex; outside raises CInvalidArgException
    const T& operator[](int nIndex) const { return GetAt(nIndex); } ///< \copydoc GetAt
    T& operator[](int nIndex) { return ElementAt(nIndex); } ///< \copydoc ElementAt

    int Add(const T& value) { Guard([&] { m_v.push_back(value); }); return GetSize() - 1; } ///< appends a copy; returns its index (CMemoryException when memory runs out)
    /// Inserts nCount copies before nIndex (0 to GetSize()); outside raises CInvalidArgException.
    void InsertAt(int nIndex, const T& value, int nCount = 1)
    {
        if (nIndex < 0 || nIndex > GetSize() || nCount < 0)
            AfxThrowInvalidArgException("array index out of range");
        Guard([&] { m_v.insert(m_v.begin() + nIndex, static_cast<size_t>(nCount), value); });
    }
    /// Removes nCount elements from nIndex; a range outside raises CInvalidArgException.
    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException("array index out of range");
        m_v.erase(m_v.begin() + nIndex, m_v.begin() + nIndex + nCount);
    }
    /// Grows (with default elements) or shrinks to nNewSize; negative raises CInvalidArgException.
    void SetSize(int nNewSize)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException("negative array size");
        Guard([&] { m_v.resize(static_cast<size_t>(nNewSize)); });
    }
    void RemoveAll() { m_v.clear(); } ///< removes every element (pointers are not deleted)
    /// Exchanges the elements with another array of the same kind; never fails.
    void Swap(CArrayBase& other) noexcept { m_v.swap(other.m_v); }

    auto begin() const { return m_v.begin(); } ///< iteration over the elements
    auto end() const { return m_v.end(); } ///< \copydoc begin() const
    auto begin() { return m_v.begin(); } ///< \copydoc begin() const
    auto end() { return m_v.end(); } ///< \copydoc begin() const

protected:
    size_t Checked(int nIndex) const
    {
        if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_v.size())
            AfxThrowInvalidArgException("array index out of range");
        return static_cast<size_t>(nIndex);
    }
    /// Allocation failures surface as the framework's memory exception.
    template <typename F>
    static void Guard(F&& f)
    {
        // Other exceptions, such as one thrown while copying a T, pass through unchanged.
        try {
            f();
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        } catch (const std::length_error&) {
            AfxThrowMemoryException();
        }
    }

    std::vector<T> m_v;
};
