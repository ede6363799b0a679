// SPDX-License-Identifier: MIT
// The root class of the image class: run-time class information by name, and
// dynamic creation.
#pragma once

#include <memory>

class CObject;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    std::unique_ptr<CObject> (*m_pfnCreateObject)();

    std::unique_ptr<CObject> CreateObject() const { return m_pfnCreateObject(); }
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
};

// In the class: DECLARE_DYNCREATE(CName); in one source file: IMPLEMENT_DYNCREATE(CName).
#define DECLARE_DYNCREATE(class_name)                                                              \
public:                                                                                            \
    static const CRuntimeClass class##class_name;                                                  \
    const CRuntimeClass* GetRuntimeClass() const override;                                         \
    static std::unique_ptr<CObject> CreateObject();

#define IMPLEMENT_DYNCREATE(class_name)                                                            \
    const CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject};  \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                       \
    {                                                                                              \
        return &class##class_name;                                                                 \
    }                                                                                              \
    std::unique_ptr<CObject> class_name::CreateObject()                                            \
    {                                                                                              \
        return std::make_unique<class_name>();                                                     \
    }
