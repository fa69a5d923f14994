/*
 * Answers questions about run-time classes by following base pointers, and finds classes by name
 * in a list that registration objects fill. The list is searched in order of registration, so the
 * first of two equal names wins.
 */
#include "platform/afx/Object.h"

#include <cstring>
#include <vector>

namespace {

std::vector<const CRuntimeClass*>& Registry()
{
    // Made on first use, because registrations are static objects whose order across source files
    // is not fixed.
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

void CObject::Serialize(CArchive&) {}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const
{
    // Starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBase)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* pszClassName)
{
    if (pszClassName == nullptr)
        return nullptr;
    for (const CRuntimeClass* p : Registry())
        if (std::strcmp(p->m_lpszClassName, pszClassName) == 0)
            return p;
    return nullptr;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* pClass)
{
    Registry().push_back(pClass);
}
