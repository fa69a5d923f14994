#pragma once
/// \file
/// The framework's array of strings.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/ArrayBase.h>
#include <kivraconfig/platform/afx/Object.h>
#include <kivraconfig/platform/afx/String.h>

/// The framework's array of strings.
class KIVRA_EXPORT CStringArray : public CObject, public CArrayBase<CString> {
public:
    CStringArray() = default;
    CStringArray(const CStringArray& other) : CObject(), CArrayBase<CString>(other) {} ///< a copy of every string
    /// Becomes a copy of every string of other.
    CStringArray& operator=(const CStringArray& other)
    {
        m_v = other.m_v;
        return *this;
    }

    void Copy(const CStringArray& src) { m_v = src.m_v; } ///< becomes a copy of src
    /// Appends copies of src's strings; returns the index of the first one appended.
    int Append(const CStringArray& src);

    /// Index of the first element equal to s, or -1.
    int Find(const CString& s) const;

    /// The framework's form: an array count, then each string. Reading
    /// resizes the array to the count (checked against the bytes that remain).
    void Serialize(CArchive& ar) override;
};
