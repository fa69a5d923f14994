/*
 * Looks a page class up by name in the runtime class registry, creates an object through the entry
 * found and asks that object about its bases.
 */
#include "platform/afx/Object.h"
#include "sheet/KivraOptionDim.h"
#include "sheet/KivraOptionLayer.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RuntimeClassTest, PagesAreCreatableByClassAndKnowTheirBases)
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CKivraOptionLayer");
    ASSERT_NE(pClass, nullptr);
    // The caller owns the new object.
    std::unique_ptr<CObject> pObj(pClass->CreateObject());
    ASSERT_NE(pObj, nullptr);
    EXPECT_TRUE(pObj->IsKindOf(RUNTIME_CLASS(CKivraOptionLayer)));
    EXPECT_TRUE(pObj->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    EXPECT_TRUE(pObj->IsKindOf(RUNTIME_CLASS(CObject)));
    // A sibling page class is no base, though both are property pages.
    EXPECT_FALSE(pObj->IsKindOf(RUNTIME_CLASS(CKivraOptionDim)));
    // An unknown name gives null.
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    // Classes without a create function answer null rather than crash.
    EXPECT_EQ(RUNTIME_CLASS(CPropertyPage)->CreateObject(), nullptr);
}
