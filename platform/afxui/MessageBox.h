#pragma once
/// \file
/// Message boxes. They go through the responder when one is set.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

/// The caption is the application's name.
KIVRA_EXPORT int AfxMessageBox(const char* pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
/// The box itself; a null caption means the application's name.
KIVRA_EXPORT int AfxShowMessageBox(const char* pszText, const char* pszCaption, UINT nType);
