#pragma once
/// \file
/// The process-wide style in which numbers are written into dimension and
/// member-size texts, and the two formatters that follow it.
///
/// The style is one for the whole process, as the host programs expect (a
/// switch set while one drawing is made holds for every other): its switches
/// are plain statics, not per thread and not synchronised. Set them before
/// other threads format, or from the one thread that formats; the formatters
/// themselves keep no state and may run in several threads at once.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>

/// The process-wide style in which numbers are written into dimension and
/// member-size texts, and the two formatters that follow it.
class KIVRA_EXPORT CProgramSettingMng {
public:
    CProgramSettingMng() = default;
    /// Holds no instance data: assignment copies nothing.
    CProgramSettingMng& operator=(const CProgramSettingMng&) { return *this; }

    /// Non-zero: the repetition symbol is "@"; zero: "x".
    static int m_bUseAtSymbol;
    /// Separator of CommaForJewon: 0 ",", 1 ".", anything else none.
    static int m_nUseJewonComma;
    /// Separator of Comma: non-zero ",", zero ".".
    static int m_bUseComma;
    /// Non-zero: both formatters use the grouped integer style; zero: plain decimals.
    static int m_bKivraTypeComma;

    /// The repetition symbol: "@" or "x" (m_bUseAtSymbol).
    static CString Repeat();
    /// Sets m_bUseComma (process-wide, for every thread).
    static void SetUseComma(int bUse);
    /// Sets m_bKivraTypeComma (process-wide, for every thread).
    static void SetUseKivraTypeComma(int bUse);
    /// A dimension text: 0 gives an empty text; in the grouped style the integer with
    /// the separator of m_bUseComma before its last three digits, else the
    /// number with at most one decimal after a point. Never follows the
    /// process locale.
    static CString Comma(double dValue);
    /// A member-size text (GetJewonString): as Comma, with the separator of m_nUseJewonComma.
    static CString CommaForJewon(double dValue);
};
