/*
 * Appends one string array to another and searches an array linearly by exact, case-sensitive
 * bytes.
 */
#include "platform/afx/StringArray.h"

int CStringArray::Append(const CStringArray& src)
{
    // Taken before the insert, this is the index of the first appended element.
    const int nOld = GetSize();
    Guard([&] { m_v.insert(m_v.end(), src.m_v.begin(), src.m_v.end()); });
    return nOld;
}

int CStringArray::Find(const CString& s) const
{
    for (size_t i = 0; i < m_v.size(); ++i)
        if (m_v[i] == s)
            return static_cast<int>(i);
    return -1;
}
