#pragma once
/// \file
/// A drawing file that cannot be read.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Exceptions.h>

/// A drawing file that cannot be read: one line naming the file and the line
/// of the file where reading stopped.
class KIVRA_EXPORT CDxfException : public CException {
public:
    /// nLine 0: the fault is not at a line (an empty file, a binary DXF).
    CDxfException(const CString& sFile, long nLine, const CString& sWhat);

    CString m_sFile; ///< the file's name as the reader was given it
    long m_nLine;    ///< the line where reading stopped, from 1; 0 for none
};
