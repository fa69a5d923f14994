#pragma once
/// \file
/// The types of ActiveX hosting: class ids, dispatch ids, variant type codes,
/// the invoke kinds and the parameter-type strings that describe the
/// arguments handed to COleControlWnd::InvokeHelper.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/afx/String.h>
#include <kivraconfig/platform/afx/Types.h>

#include <cstdint>

typedef int32_t DISPID;       ///< a property's or method's dispatch id
typedef uint16_t VARTYPE;     ///< a variant type code (VT_*)
typedef int32_t SCODE;        ///< an error code (DISP_E_*, E_*)
typedef int16_t VARIANT_BOOL; ///< a truth value of a variant: VARIANT_TRUE or VARIANT_FALSE
typedef uint32_t ULONG;       ///< 32 bits, unsigned
typedef const char* BSTR; ///< a string argument; the control copies it

constexpr VARIANT_BOOL VARIANT_TRUE = -1; ///< true, all bits set
constexpr VARIANT_BOOL VARIANT_FALSE = 0;  ///< false

/// A control's class id, a GUID in its four parts as the registry writes them.
struct KIVRA_EXPORT CLSID {
    uint32_t Data1;   ///< the first 8 hex digits
    uint16_t Data2;   ///< the next 4
    uint16_t Data3;   ///< the next 4
    uint8_t Data4[8]; ///< the last 16, two to a byte
    bool operator==(const CLSID&) const = default; ///< the same id
};
typedef const CLSID& REFCLSID; ///< a class id passed by reference

/// "{D27CDB6E-AE6D-11CF-96B8-444553540000}", capitals, as the registry writes it.
KIVRA_EXPORT CString ClsidToString(REFCLSID clsid);

/// Variant type codes.
///@{
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1; ///< a mixed value (a selection partly bold)
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_UI4 = 19;
///@}

/// Invoke kinds.
///@{
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;
///@}

/// Parameter-type strings: one byte per argument, concatenated
/// (VTS_BSTR VTS_PVARIANT). A by-reference argument is passed as a pointer.
///@{
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UI4 "\x13"
#define VTS_PVARIANT "\x4C"
#define VTS_NONE ""
constexpr BYTE VT_MFCBYREF = 0x40;
///@}

/// Standard dispatch ids.
///@{
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_BACKCOLOR = -501;
constexpr DISPID DISPID_FONT = -512;
constexpr DISPID DISPID_ENABLED = -514;
constexpr DISPID DISPID_HWND = -515;
constexpr DISPID DISPID_TEXT = -517;
constexpr DISPID DISPID_REFRESH = -550;
///@}

/// Errors a control reports.
///@{
constexpr SCODE DISP_E_MEMBERNOTFOUND = static_cast<SCODE>(0x80020003);
constexpr SCODE DISP_E_TYPEMISMATCH = static_cast<SCODE>(0x80020005);
constexpr SCODE DISP_E_BADPARAMCOUNT = static_cast<SCODE>(0x8002000E);
constexpr SCODE E_FAIL = static_cast<SCODE>(0x80004005);
constexpr SCODE E_NOTIMPL = static_cast<SCODE>(0x80004001);
constexpr SCODE CO_E_OBJNOTCONNECTED = static_cast<SCODE>(0x800401FD);
///@}
