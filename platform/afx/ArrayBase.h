#pragma once
// The shared body of the framework's arrays: a vector whose element access
// checks the index and raises CInvalidArgException outside 0 .. size-1.
#include <kivraconfig/platform/afx/Exceptions.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

template <typename T>
/// The shared body of the framework's arrays: a vector whose element access
/// checks the index and raises CInvalidArgException outside 0 .. size-1.
class CArrayBase {
public:
    int GetSize() const { return static_cast<int>(m_v.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_v.empty(); }

    const T& GetAt(int nIndex) const { return m_v[Checked(nIndex)]; }
    T& ElementAt(int nIndex) { return m_v[Checked(nIndex)]; }
    void SetAt(int nIndex, const T& value) { m_v[Checked(nIndex)] = value; }
    const T& operator[](int nIndex) const { return GetAt(nIndex); }
    T& operator[](int nIndex) { return ElementAt(nIndex); }

    int Add(const T& value) { Guard([&] { m_v.push_back(value); }); return GetSize() - 1; }
    void InsertAt(int nIndex, const T& value, int nCount = 1)
    {
        if (nIndex < 0 || nIndex > GetSize() || nCount < 0)
            AfxThrowInvalidArgException("array index out of range");
        Guard([&] { m_v.insert(m_v.begin() + nIndex, static_cast<size_t>(nCount), value); });
    }
    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            AfxThrowInvalidArgException("array index out of range");
        m_v.erase(m_v.begin() + nIndex, m_v.begin() + nIndex + nCount);
    }
    void SetSize(int nNewSize)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException("negative array size");
        Guard([&] { m_v.resize(static_cast<size_t>(nNewSize)); });
    }
    void RemoveAll() { m_v.clear(); }
    /// Exchanges the elements with another array of the same kind; never fails.
    void Swap(CArrayBase& other) noexcept { m_v.swap(other.m_v); }

    auto begin() const { return m_v.begin(); }
    auto end() const { return m_v.end(); }
    auto begin() { return m_v.begin(); }
    auto end() { return m_v.end(); }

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
