#pragma once
/// \file
/// The component library's resource manager, as far as the about box needs it.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

/// One static instance per HTML resource registers its text (UTF-8).
struct KIVRA_EXPORT CHtmlResourceRegistration {
    /// Registers pszText under nID; the text must outlive the program's windows.
    CHtmlResourceRegistration(UINT nID, const char* pszText);
};

/// The component library's resource manager, as far as the about box needs it:
/// HTML resources of the library are text registered by id (in resources/),
/// and LoadHTML hands one out.
class KIVRA_EXPORT CXTPResourceManager {
public:
    /// The text of the HTML resource with the id; FALSE and an empty text
    /// when there is none.
    BOOL LoadHTML(CString* pText, UINT nIDResource) const;
};

/// The library's one resource manager (it lives for the process).
KIVRA_EXPORT CXTPResourceManager* XTPResourceManager();
