/*
 * Writes or reads a string array through an archive, in one function so both directions keep the
 * same layout.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/StringArray.h"

#include <climits>

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (const CString& s : m_v)
            ar << s;
        return;
    }
    const DWORD nCount = ar.ReadCount();
    // Every string takes at least its one-byte length.
    ar.CheckCount(nCount, 1);
    // GetSize and SetSize work in int, so a larger count must be refused before the cast below.
    if (nCount > static_cast<DWORD>(INT_MAX))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath(), "string array too long");
    SetSize(static_cast<int>(nCount));
    for (int i = 0; i < static_cast<int>(nCount); ++i) {
        ar.SetReadItem(i);
        ar >> m_v[static_cast<size_t>(i)];
    }
}
