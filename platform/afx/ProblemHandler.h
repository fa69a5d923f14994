#pragma once
/// \file
/// Where the library tells of a problem no caller asked about (a profile that
/// cannot be read, one kept aside): to the handler the host program set, and
/// nowhere when it set none. The library writes nothing to stderr itself.
/// The handler is process-wide and may be called from any thread that uses
/// the library; it is called with no lock of the library held.
#include <kivraconfig/Export.h>

/// A problem handler: gets one line of UTF-8 text, no line break at its end.
typedef void (*AFX_PROBLEM_HANDLER)(const char* pszText);

/// Sets the handler (null: none) and returns the one before.
KIVRA_EXPORT AFX_PROBLEM_HANDLER AfxSetProblemHandler(AFX_PROBLEM_HANDLER pfnHandler);
/// The handler set; null for none.
KIVRA_EXPORT AFX_PROBLEM_HANDLER AfxGetProblemHandler();

/// Hands one line (no line break at the end) to the handler, if there is one.
KIVRA_EXPORT void AfxReportProblem(const char* pszText);

/// A ready handler for programs that tell their user on stderr:
/// "KivraConfig: <text>" and a line break.
KIVRA_EXPORT void AfxProblemToStderr(const char* pszText);
