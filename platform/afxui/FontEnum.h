#pragma once
/// \file
/// The platform's font family enumeration (EnumFontFamiliesEx) over the
/// fonts installed on this system. Each family is reported once, with the
/// character set it is reported for and whether it is a raster (bitmap) or
/// a scalable font.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/Types.h>
#include <kivraconfig/platform/afxui/WinTypes.h>

typedef void* HDC; ///< a device context; the enumeration does not look at it

/// Character sets (LOGFONTA::lfCharSet).
///@{
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE HANGUL_CHARSET = 129;
///@}

/// The font type the enumeration reports: RASTER_FONTTYPE for a bitmap
/// font, TRUETYPE_FONTTYPE for a scalable one (DEVICE_FONTTYPE is never reported).
///@{
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
///@}

/// Room for a face name of 32 characters in UTF-8; longer names are not reported.
constexpr int LF_FACESIZE = 97;

/// A font as the enumeration asks for and reports one. Asking, only
/// lfCharSet and lfFaceName count.
struct KIVRA_EXPORT LOGFONTA {
    LONG lfHeight = 0;                 ///< not reported (0)
    LONG lfWeight = 0;                 ///< not reported (0)
    BYTE lfItalic = 0;                 ///< not reported (0)
    BYTE lfCharSet = DEFAULT_CHARSET;  ///< asked: the character set; reported: HANGUL_CHARSET or ANSI_CHARSET
    BYTE lfPitchAndFamily = 0;         ///< not reported (0)
    char lfFaceName[LF_FACESIZE] = {}; ///< the family name, UTF-8 (asked: empty for every family)
};

/// A family the enumeration reports.
struct KIVRA_EXPORT ENUMLOGFONTEXA {
    LOGFONTA elfLogFont;               ///< its name and character set
    char elfFullName[LF_FACESIZE] = {}; ///< the family name again
    char elfStyle[LF_FACESIZE] = {};   ///< not reported (empty)
    char elfScript[LF_FACESIZE] = {};  ///< not reported (empty)
};

/// The metrics the enumeration reports with a family: only its character set.
struct KIVRA_EXPORT NEWTEXTMETRICEXA {
    LONG tmHeight = 0;         ///< not reported (0)
    BYTE tmPitchAndFamily = 0; ///< not reported (0)
    BYTE tmCharSet = 0;        ///< as elfLogFont.lfCharSet
};

#ifndef CALLBACK
#define CALLBACK
#endif
/// Called for each family with its record, its metrics, its font type and
/// the caller's lParam; 0 stops the enumeration.
typedef int (*FONTENUMPROCA)(ENUMLOGFONTEXA*, NEWTEXTMETRICEXA*, int, LPARAM);

/// The screen's device context (the enumeration takes any; fonts are the system's).
KIVRA_EXPORT HDC GetScreenDC();

/// Calls proc for every installed family that supports the character set in
/// pLogfont (DEFAULT_CHARSET: every family; HANGUL_CHARSET: those with Hangul)
/// and, when lfFaceName is not empty, is that family, in the font
/// database's order, until proc returns 0. Returns the last value proc
/// returned, or 1 when it was never called.
KIVRA_EXPORT int EnumFontFamiliesEx(HDC hdc, LOGFONTA* pLogfont, FONTENUMPROCA proc, LPARAM lParam, DWORD dwFlags);
