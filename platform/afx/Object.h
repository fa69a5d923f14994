#pragma once
/// \file
/// The framework's root class, with the small run-time class record that the
/// dynamically creatable classes (the option pages) carry.
#include <kivraconfig/Export.h>
class CArchive;
class CObject;

/// The run-time class record of a class that carries one (KIVRA_DECLARE_DYNAMIC,
/// KIVRA_DECLARE_DYNCREATE): its name, its base class's record and, for a
/// dynamically creatable class, its create function.
struct KIVRA_EXPORT CRuntimeClass {
    const char* m_lpszClassName; ///< the class's name
    const CRuntimeClass* m_pBaseClass; ///< the base class's record, null for CObject
    CObject* (*m_pfnCreateObject)(); ///< makes a new object of the class with new (the caller owns it); null when not creatable

    /// Null when the class has no create function.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* pBase) const; ///< whether the class is pBase or derives from it
    /// Finds a registered dynamically creatable class by name, or null.
    static const CRuntimeClass* FromName(const char* pszClassName);
};

/// Registers a run-time class so FromName finds it; one static instance per class.
struct KIVRA_EXPORT CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(const CRuntimeClass* pClass); ///< registers the record (it must live for the process)
};

/// The framework's root class: a virtual destructor, serialisation through an
/// archive, and the run-time class record that IsKindOf asks.
class KIVRA_EXPORT CObject {
public:
    virtual ~CObject() = default;
    /// Writes or reads the object through the archive (CObject's does nothing).
    virtual void Serialize(CArchive& ar);
    virtual const CRuntimeClass* GetRuntimeClass() const; ///< the record of the object's most derived class that carries one
    bool IsKindOf(const CRuntimeClass* pClass) const; ///< whether the object's class is pClass or derives from it

    static const CRuntimeClass classCObject; ///< CObject's record

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

/// The run-time class record of a class that declares one (a const CRuntimeClass*).
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

/// Declares the run-time class of a dynamically creatable class.
#define KIVRA_DECLARE_DYNCREATE(class_name)                                  \
public:                                                                       \
    static const CRuntimeClass class##class_name;                            \
    const CRuntimeClass* GetRuntimeClass() const override;                    \
    static CObject* CreateObject();

/// Defines, in the class's source file, what KIVRA_DECLARE_DYNCREATE declares,
/// and registers the class so CRuntimeClass::FromName finds it.
#define KIVRA_IMPLEMENT_DYNCREATE(class_name, base_class_name)               \
    CObject* class_name::CreateObject() { return new class_name; }           \
    const CRuntimeClass class_name::class##class_name = {                    \
        #class_name, RUNTIME_CLASS(base_class_name), &class_name::CreateObject}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const                 \
    { return RUNTIME_CLASS(class_name); }                                     \
    static const CRuntimeClassRegistration s_reg##class_name(RUNTIME_CLASS(class_name));

/// Declares the run-time class of a class that is not created by class.
#define KIVRA_DECLARE_DYNAMIC(class_name)                                    \
public:                                                                       \
    static const CRuntimeClass class##class_name;                            \
    const CRuntimeClass* GetRuntimeClass() const override;

/// Defines, in the class's source file, what KIVRA_DECLARE_DYNAMIC declares.
#define KIVRA_IMPLEMENT_DYNAMIC(class_name, base_class_name)                 \
    const CRuntimeClass class_name::class##class_name = {                    \
        #class_name, RUNTIME_CLASS(base_class_name), nullptr};               \
    const CRuntimeClass* class_name::GetRuntimeClass() const                 \
    { return RUNTIME_CLASS(class_name); }
