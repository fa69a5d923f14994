#pragma once
/// \file
/// A value of the dispatch interface.
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleTypes.h>

class IDispatch;

/// A value of the dispatch interface: empty, a number of one of the variant
/// kinds, a truth value, a string, a dispatch pointer (held with a
/// reference), or a missing optional argument (VT_ERROR).
struct KIVRA_EXPORT VARIANT {
    VARTYPE vt = VT_EMPTY; ///< which member holds the value (VT_*)
    /// The value, by vt: VT_I2 iVal, VT_I4 lVal, VT_R4 fltVal, VT_R8 dblVal,
    /// VT_BOOL boolVal, VT_UI4 ulVal, VT_ERROR scode, VT_DISPATCH pdispVal.
    union {
        int16_t iVal;
        LONG lVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        ULONG ulVal;
        SCODE scode;
        IDispatch* pdispVal;
    };
    CString bstrVal; ///< VT_BSTR, UTF-8

    VARIANT() : dblVal(0) {}
    VARIANT(const VARIANT& other); ///< a copy; a dispatch pointer gets a new reference
    VARIANT& operator=(const VARIANT& other); ///< \copydoc VARIANT(const VARIANT&)
    ~VARIANT(); ///< releases a dispatch pointer
    void Clear(); ///< releases a dispatch pointer and leaves the value empty (VT_EMPTY)
};
typedef VARIANT* LPVARIANT; ///< a variant pointer

/// The framework's variant: a VARIANT made from a C++ value, with the
/// conversions a control's property calls need.
class KIVRA_EXPORT COleVariant : public VARIANT {
public:
    COleVariant() = default; ///< empty (VT_EMPTY)
    COleVariant(const VARIANT& v) : VARIANT(v) {} ///< a copy of v
    COleVariant(const char* psz); ///< a string (VT_BSTR), UTF-8; null gives ""
    COleVariant(const CString& s) : COleVariant(s.GetString()) {} ///< a string (VT_BSTR)
    /// VT_I2 or VT_I4 by vtSrc, as the framework's constructor.
    COleVariant(long n, VARTYPE vtSrc = VT_I4);
    COleVariant(int n) : COleVariant(static_cast<long>(n)) {} ///< a 32-bit number (VT_I4)
    COleVariant(float f); ///< VT_R4
    COleVariant(double d); ///< VT_R8
    /// A truth value (VT_BOOL) from a BOOL-like number.
    static COleVariant Bool(BOOL b);
    /// A missing optional argument (VT_ERROR, DISP_E_PARAMNOTFOUND).
    static COleVariant Missing();
    COleVariant(IDispatch* pDisp); ///< takes a new reference

    /// Converts to vtNew in place; raises COleDispatchException
    /// (DISP_E_TYPEMISMATCH) when the value cannot be had as that type and
    /// keeps the old value then.
    void ChangeType(VARTYPE vtNew);
    bool IsMissing() const; ///< whether this is the missing optional argument of Missing()
};
