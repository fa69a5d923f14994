#pragma once
// The component library's resource manager, as far as the about box needs it:
// HTML resources of the library are text registered by id (in resources/),
// and LoadHTML hands one out.
#include "platform/afx/String.h"
#include "platform/afx/Types.h"

// One static instance per HTML resource registers its text (UTF-8).
struct CHtmlResourceRegistration {
    CHtmlResourceRegistration(UINT nID, const char* pszText);
};

class CXTPResourceManager {
public:
    // The text of the HTML resource with the id; FALSE and an empty text
    // when there is none.
    BOOL LoadHTML(CString* pText, UINT nIDResource) const;
};

CXTPResourceManager* XTPResourceManager();
