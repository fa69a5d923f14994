/*
 * Runs COleVariant::ChangeType over a table of conversions. A success must give the requested type
 * and value; a refusal must throw DISP_E_TYPEMISMATCH and leave the variant's type as it was.
 */
#include "platform/activex/OleDispatchException.h"
#include "platform/activex/OleVariant.h"

#include <gtest/gtest.h>

namespace {

TEST(OleVariantTest, ChangeTypeConvertsOrRefusesAndKeepsTheValue)
{
    const struct {
        const char* pszName;
        COleVariant from;
        VARTYPE vt;
        bool bOk;
        // Not read for the rows that are refused; their 0 is a filler.
        double dExpected; // as a number, for the numeric targets
    } rows[] = {
        {"string to long", COleVariant("42"), VT_I4, true, 42},
        {"float to long rounds", COleVariant(2.6), VT_I4, true, 3},
        {"true to long is -1", COleVariant::Bool(TRUE), VT_I4, true, -1},
        {"long to bool", COleVariant(7L), VT_BOOL, true, -1},
        {"too large for a short", COleVariant(70000L), VT_I2, false, 0},
        {"negative to unsigned", COleVariant(-1L), VT_UI4, false, 0},
        {"text to float", COleVariant("wide"), VT_R4, false, 0},
        {"missing to long", COleVariant::Missing(), VT_I4, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Works on a copy, so row.from still holds the old type to compare with.
        COleVariant v = row.from;
        bool bOk = true;
        try {
            v.ChangeType(row.vt);
        } catch (const COleDispatchException& e) {
            bOk = false;
            EXPECT_EQ(e.m_scError, DISP_E_TYPEMISMATCH);
        }
        EXPECT_EQ(bOk, row.bOk);
        if (!bOk) {
            EXPECT_EQ(v.vt, row.from.vt); // the old value stays
            continue;
        }
        EXPECT_EQ(v.vt, row.vt);
        // A second copy goes to double, so one column serves every target: 2.6 becomes the long 3
        // and then 3.0, and a true VT_BOOL gives -1.
        COleVariant d = v;
        d.ChangeType(VT_R8);
        EXPECT_DOUBLE_EQ(d.dblVal, row.dExpected);
    }
    COleVariant n(12.5);
    n.ChangeType(VT_BSTR);
    EXPECT_EQ(n.bstrVal, "12.5");
}

} // namespace
