#pragma once
// Filling a markup page's placeholders ("%USERNAME%") with outside values:
// every placeholder in one pass over the page, so a value that itself reads
// "%HOMEPAGE%" is shown as typed; each value as text (markup characters
// escaped, characters the markup cannot hold replaced by U+FFFD).
#include "platform/afx/String.h"

#include <initializer_list>

struct CMarkupField {
    const char* pszName;  // without the percent signs
    CString sValue;
};

// The page with each "%NAME%" of a field replaced by its value; other text,
// unknown names included, stays as it is.
CString FillMarkupFields(const CString& sPage, std::initializer_list<CMarkupField> fields);

// The value as markup text: "&", "<", ">" and '"' escaped; control
// characters (but tab and line breaks), noncharacters and bytes that are not
// UTF-8 become U+FFFD.
CString MarkupTextOf(const CString& sValue);
