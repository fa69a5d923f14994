#pragma once
// A value of the dispatch interface: empty, a number of one of the variant
// kinds, a truth value, a string, a dispatch pointer (held with a
// reference), or a missing optional argument (VT_ERROR).
#include <kivraconfig/Export.h>
#include <kivraconfig/platform/activex/OleTypes.h>

class IDispatch;

/// A value of the dispatch interface: empty, a number of one of the variant
/// kinds, a truth value, a string, a dispatch pointer (held with a
/// reference), or a missing optional argument (VT_ERROR).
struct KIVRA_EXPORT VARIANT {
    VARTYPE vt = VT_EMPTY;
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
    VARIANT(const VARIANT& other);
    VARIANT& operator=(const VARIANT& other);
    ~VARIANT();
    void Clear();
};
typedef VARIANT* LPVARIANT;

class KIVRA_EXPORT COleVariant : public VARIANT {
public:
    COleVariant() = default;
    COleVariant(const VARIANT& v) : VARIANT(v) {}
    COleVariant(const char* psz);
    COleVariant(const CString& s) : COleVariant(s.GetString()) {}
    /// VT_I2 or VT_I4 by vtSrc, as the framework's constructor.
    COleVariant(long n, VARTYPE vtSrc = VT_I4);
    COleVariant(int n) : COleVariant(static_cast<long>(n)) {}
    COleVariant(float f);
    COleVariant(double d);
    /// A truth value (VT_BOOL) from a BOOL-like number.
    static COleVariant Bool(BOOL b);
    /// A missing optional argument (VT_ERROR, DISP_E_PARAMNOTFOUND).
    static COleVariant Missing();
    COleVariant(IDispatch* pDisp); ///< takes a new reference

    /// Converts to vtNew in place; raises COleDispatchException
    /// (DISP_E_TYPEMISMATCH) when the value cannot be had as that type and
    /// keeps the old value then.
    void ChangeType(VARTYPE vtNew);
    bool IsMissing() const;
};
