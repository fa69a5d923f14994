/*
 * Keeps the top drawing's text styles, at most one per name, and turns the drawing into DXF
 * through CDxfWriter.
 */
#include "platform/kresta/Kresta.h"

#include "platform/afx/AtomicFile.h"
#include "platform/kresta/DxfWriter.h"

#include <sstream>

void CKresta::AddFontStyle(const CString& sStyle, const CString& sShxFont, const CString& sBigFont, long nFlags,
                           double dFixedHeight)
{
    Record("AddFontStyle(%s, %s, %s, %ld, %g)", sStyle.GetString(), sShxFont.GetString(), sBigFont.GetString(),
           nFlags, dFixedHeight);
    for (KRTEXTSTYLE& st : m_styles) {
        if (st.sName == sStyle) {
            st = {sStyle, sShxFont, sBigFont, nFlags, dFixedHeight};
            return;
        }
    }
    m_styles.push_back({sStyle, sShxFont, sBigFont, nFlags, dFixedHeight});
}

// The pointer goes stale when AddFontStyle appends a style, as the vector may move.
const KRTEXTSTYLE* CKresta::FindFontStyle(const CString& sStyle) const
{
    for (const KRTEXTSTYLE& st : m_styles)
        if (st.sName == sStyle)
            return &st;
    return nullptr;
}

void CKresta::WriteDxf(std::ostream& os) const { CDxfWriter(*this).Write(os); }

void CKresta::SaveDxf(const CString& sPath) const
{
    // The file is built in memory first, so an exception from the writer comes before
    // SaveFileAtomically is called.
    std::ostringstream os;
    WriteDxf(os);
    SaveFileAtomically(sPath, os.str());
}
