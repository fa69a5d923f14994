#include "platform/dxf/DxfException.h"

namespace {

CString Compose(const CString& sFile, long nLine, const CString& sWhat)
{
    CString s = sFile.IsEmpty() ? CString("drawing") : sFile;
    if (nLine > 0)
        s.AppendFormat(": line %ld", nLine);
    return s + ": " + sWhat;
}

} // namespace

CDxfException::CDxfException(const CString& sFile, long nLine, const CString& sWhat)
    : CException(Compose(sFile, nLine, sWhat)), m_sFile(sFile), m_nLine(nLine)
{
}
