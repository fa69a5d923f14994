#pragma once
// Plain text to and from the rich text format, as far as the stand-in rich
// text control keeps text: paragraphs and characters, no formatting.
#include "platform/afx/String.h"

namespace activex {

bool IsRtf(const CString& s);
// One font table entry with the face, paragraphs as \par, characters
// outside ASCII as \uN? escapes.
CString TextToRtf(const CString& sText, const CString& sFace);
// The text of a document: \par and \line as line breaks, \uN and \'hh
// (code page 949 bytes) as characters, destinations ({\*...}, font and
// colour tables, pictures) skipped, other control words dropped.
CString RtfToText(const CString& sRtf);

} // namespace activex
