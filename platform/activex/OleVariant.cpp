/*
 * Carries typed values between callers and a control's dispatch interface, and turns one type into
 * another. Copying, assigning and clearing keep the reference count of a held dispatch pointer in
 * step with the variants that hold it. ChangeType reads the old value as a double through
 * AsNumber, builds the new one apart and assigns it last, so a failed conversion leaves the old
 * value whole.
 */
#include "platform/activex/OleVariant.h"

#include "platform/activex/Dispatch.h"
#include "platform/activex/OleDispatchException.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

constexpr SCODE DISP_E_PARAMNOTFOUND = static_cast<SCODE>(0x80020004);

// The value as a double, when it is a number or a truth value.
bool AsNumber(const VARIANT& v, double& d)
{
    switch (v.vt) {
    case VT_I2: d = v.iVal; return true;
    case VT_I4: d = v.lVal; return true;
    case VT_R4: d = v.fltVal; return true;
    case VT_R8: d = v.dblVal; return true;
    // True becomes -1, the numeric value of VARIANT_TRUE, so it converts to VT_I4 as -1 and is
    // refused as VT_UI4.
    case VT_BOOL: d = v.boolVal ? -1 : 0; return true;
    case VT_UI4: d = v.ulVal; return true;
    case VT_EMPTY: d = 0; return true;
    case VT_BSTR: {
        const char* psz = v.bstrVal.GetString();
        char* pEnd = nullptr;
        // Read in the "C" locale whatever locale the host set (the core's
        // AfxCLocale is not exported to the window library).
        static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        d = cLocale != nullptr ? ::strtod_l(psz, &pEnd, cLocale) : std::strtod(psz, &pEnd);
        // The whole text has to be a number: "12" passes, while "" and "12px" fail.
        return pEnd != psz && *pEnd == '\0';
    }
    default: return false;
    }
}

[[noreturn]] void Mismatch() { throw COleDispatchException(DISP_E_TYPEMISMATCH, "Type mismatch"); }

} // namespace

CString ClsidToString(REFCLSID c)
{
    char sz[40];
    std::snprintf(sz, sizeof sz, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", c.Data1, c.Data2, c.Data3, c.Data4[0],
                  c.Data4[1], c.Data4[2], c.Data4[3], c.Data4[4], c.Data4[5], c.Data4[6], c.Data4[7]);
    return sz;
}

// dblVal spans the union's bytes, so copying it carries whichever member vt selects.
VARIANT::VARIANT(const VARIANT& other) : vt(other.vt), dblVal(other.dblVal), bstrVal(other.bstrVal)
{
    if (vt == VT_DISPATCH && pdispVal)
        pdispVal->AddRef();
}

VARIANT& VARIANT::operator=(const VARIANT& other)
{
    if (this != &other) {
        // The new reference is taken before Clear drops the old one, so an object shared by both
        // sides cannot reach zero in between.
        if (other.vt == VT_DISPATCH && other.pdispVal)
            other.pdispVal->AddRef();
        Clear();
        vt = other.vt;
        dblVal = other.dblVal;
        bstrVal = other.bstrVal;
    }
    return *this;
}

VARIANT::~VARIANT() { Clear(); }

void VARIANT::Clear()
{
    if (vt == VT_DISPATCH && pdispVal)
        pdispVal->Release();
    vt = VT_EMPTY;
    dblVal = 0;
    bstrVal.Empty();
}

COleVariant::COleVariant(const char* psz)
{
    vt = VT_BSTR;
    bstrVal = psz ? psz : "";
}

COleVariant::COleVariant(long n, VARTYPE vtSrc)
{
    if (vtSrc == VT_I2) {
        vt = VT_I2;
        iVal = static_cast<int16_t>(n);
    } else {
        vt = VT_I4;
        lVal = static_cast<LONG>(n);
    }
}

COleVariant::COleVariant(float f)
{
    vt = VT_R4;
    fltVal = f;
}

COleVariant::COleVariant(double d)
{
    vt = VT_R8;
    dblVal = d;
}

COleVariant::COleVariant(IDispatch* pDisp)
{
    vt = VT_DISPATCH;
    pdispVal = pDisp;
    if (pDisp)
        pDisp->AddRef();
}

COleVariant COleVariant::Bool(BOOL b)
{
    COleVariant v;
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

COleVariant COleVariant::Missing()
{
    COleVariant v;
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

bool COleVariant::IsMissing() const { return vt == VT_ERROR && scode == DISP_E_PARAMNOTFOUND; }

void COleVariant::ChangeType(VARTYPE vtNew)
{
    if (vtNew == vt || vtNew == VT_VARIANT)
        return;
    COleVariant v;
    double d = 0;
    switch (vtNew) {
    case VT_EMPTY:
        break;
    case VT_BSTR: {
        if (vt == VT_BSTR)
            return;
        if (vt == VT_BOOL) {
            v = COleVariant(boolVal ? "True" : "False");
            break;
        }
        if (!AsNumber(*this, d))
            Mismatch();
        CString sText;
        // Fifteen digits hide the binary tail of a double: 0.1 gives "0.1", but 0.1f widened to a
        // double gives "0.100000001490116".
        sText.Format("%.15g", d);
        v = COleVariant(sText);
        break;
    }
    case VT_DISPATCH:
        // An empty value becomes a null pointer; no other type converts to a dispatch pointer.
        if (vt != VT_EMPTY)
            Mismatch();
        v.vt = VT_DISPATCH;
        v.pdispVal = nullptr;
        break;
    default:
        // The string "nan" parses as a number, so NaN has to be stopped here, before the
        // conversions below.
        if (!AsNumber(*this, d) || std::isnan(d))
            Mismatch();
        if (vtNew == VT_R4 || vtNew == VT_R8) {
            v = vtNew == VT_R4 ? COleVariant(static_cast<float>(d)) : COleVariant(d);
            break;
        }
        // Decided before the rounding below, so 0.4 counts as true.
        if (vtNew == VT_BOOL) {
            v = Bool(d != 0);
            break;
        }
        // Ties go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
        // The ranges are checked afterwards, so 32767.4 still fits VT_I2.
        d = std::nearbyint(d);
        if (vtNew == VT_I2 && d >= std::numeric_limits<int16_t>::min() && d <= std::numeric_limits<int16_t>::max())
            v = COleVariant(static_cast<long>(d), VT_I2);
        else if (vtNew == VT_I4 && d >= std::numeric_limits<LONG>::min() && d <= std::numeric_limits<LONG>::max())
            v = COleVariant(static_cast<long>(d));
        else if (vtNew == VT_UI4 && d >= 0 && d <= std::numeric_limits<ULONG>::max()) {
            v.vt = VT_UI4;
            v.ulVal = static_cast<ULONG>(d);
        } else
            Mismatch();
        break;
    }
    *this = v;
}
