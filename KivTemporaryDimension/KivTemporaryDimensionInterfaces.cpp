// Class-type names, QueryObject answers and special members of the exported interfaces.
#include "ITemporaryDimension.h"
#include "ITemporaryDimensionElementPositionManager.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "OrraClassType.h"

namespace kiv
{
    // ---- dimensions -------------------------------------------------------------------------
    const char* ITemporaryDimension::ClassType() { ORRA_INTERN_CLASS_TYPE("ITemporaryDimension"); }
    const char* ITemporaryDimension::ObjectKind() const { return ClassType(); }
    void* ITemporaryDimension::QueryObject(const char* classType) const
    {
        if (classType == nullptr)
            return nullptr;
        if (classType == ClassType())
            return const_cast<ITemporaryDimension*>(this);
        return IEntity::QueryObject(classType);
    }
    ITemporaryDimension::ITemporaryDimension() : IEntity() {}
    ITemporaryDimension::ITemporaryDimension(const ITemporaryDimension& other) : IEntity(other) {}
    ITemporaryDimension::ITemporaryDimension(ITemporaryDimension&& other) : IEntity(other) {}
    ITemporaryDimension& ITemporaryDimension::operator=(const ITemporaryDimension& other)
    {
        IEntity::operator=(other);
        return *this;
    }
    ITemporaryDimension& ITemporaryDimension::operator=(ITemporaryDimension&& other)
    {
        IEntity::operator=(other);
        return *this;
    }
    ITemporaryDimension::~ITemporaryDimension() = default;

#define KIV_DEFINE_DIMENSION_KIND_INTERFACE(Interface)                                    \
    const char* Interface::ClassType() { ORRA_INTERN_CLASS_TYPE(#Interface); }          \
    const char* Interface::ObjectKind() const { return ClassType(); }                    \
    void* Interface::QueryObject(const char* classType) const                            \
    {                                                                                    \
        if (classType == nullptr)                                                        \
            return nullptr;                                                              \
        if (classType == ClassType())                                                    \
            return const_cast<Interface*>(this);                                         \
        if (classType == ITemporaryDimension::ClassType())                               \
            return static_cast<ITemporaryDimension*>(const_cast<Interface*>(this));      \
        return IEntity::QueryObject(classType);                                          \
    }                                                                                    \
    Interface::Interface() : ITemporaryDimension() {}                                    \
    Interface::Interface(const Interface& other) : ITemporaryDimension(other) {}         \
    Interface::Interface(Interface&& other) : ITemporaryDimension(other) {}              \
    Interface& Interface::operator=(const Interface& other)                              \
    {                                                                                    \
        IEntity::operator=(other);                                                       \
        return *this;                                                                    \
    }                                                                                    \
    Interface& Interface::operator=(Interface&& other)                                   \
    {                                                                                    \
        IEntity::operator=(other);                                                       \
        return *this;                                                                    \
    }                                                                                    \
    Interface::~Interface() = default;

    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryLengthDimension)
    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryArcDimension)
    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryArcBy3PtsDimension)
    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryRadiusDimension)

    // ---- grip point -------------------------------------------------------------------------
    const char* ITemporaryDimensionGripPoint::ClassType() { ORRA_INTERN_CLASS_TYPE("ITemporaryDimensionGripPoint"); }
    const char* ITemporaryDimensionGripPoint::ObjectKind() const { return ClassType(); }
    void* ITemporaryDimensionGripPoint::QueryObject(const char* classType) const
    {
        if (classType == nullptr)
            return nullptr;
        if (classType == ClassType())
            return const_cast<ITemporaryDimensionGripPoint*>(this);
        return IEntity::QueryObject(classType);
    }
    ITemporaryDimensionGripPoint::ITemporaryDimensionGripPoint() : IEntity() {}
    ITemporaryDimensionGripPoint::ITemporaryDimensionGripPoint(const ITemporaryDimensionGripPoint& other) : IEntity(other) {}
    ITemporaryDimensionGripPoint::ITemporaryDimensionGripPoint(ITemporaryDimensionGripPoint&& other) : IEntity(other) {}
    ITemporaryDimensionGripPoint& ITemporaryDimensionGripPoint::operator=(const ITemporaryDimensionGripPoint& other)
    {
        IEntity::operator=(other);
        return *this;
    }
    ITemporaryDimensionGripPoint& ITemporaryDimensionGripPoint::operator=(ITemporaryDimensionGripPoint&& other)
    {
        IEntity::operator=(other);
        return *this;
    }
    ITemporaryDimensionGripPoint::~ITemporaryDimensionGripPoint() = default;

    // ---- references -------------------------------------------------------------------------
    const char* ITemporaryDimensionReference::ClassType() { ORRA_INTERN_CLASS_TYPE("ITemporaryDimensionReference"); }
    const char* ITemporaryDimensionReference::ObjectKind() const { return ClassType(); }
    void* ITemporaryDimensionReference::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<ITemporaryDimensionReference*>(this);
        return nullptr;
    }

#define KIV_DEFINE_REFERENCE_KIND_INTERFACE(Interface)                                            \
    const char* Interface::ClassType() { ORRA_INTERN_CLASS_TYPE(#Interface); }                  \
    const char* Interface::ObjectKind() const { return ClassType(); }                            \
    void* Interface::QueryObject(const char* classType) const                                    \
    {                                                                                            \
        if (classType == nullptr)                                                                \
            return nullptr;                                                                      \
        if (classType == ClassType())                                                            \
            return const_cast<Interface*>(this);                                                 \
        if (classType == ITemporaryDimensionReference::ClassType())                              \
            return static_cast<ITemporaryDimensionReference*>(const_cast<Interface*>(this));     \
        return nullptr;                                                                          \
    }

    KIV_DEFINE_REFERENCE_KIND_INTERFACE(ITemporaryDimensionDirectionReference)
    KIV_DEFINE_REFERENCE_KIND_INTERFACE(ITemporaryDimensionGraphicsNodeReference)
    KIV_DEFINE_REFERENCE_KIND_INTERFACE(ITemporaryDimensionProxyReference)
    KIV_DEFINE_REFERENCE_KIND_INTERFACE(ITemporaryDimensionPositioningReference)

    // ---- position service -------------------------------------------------------------------
    const char* ITemporaryDimensionElementPositionManager::ClassType()
    {
        ORRA_INTERN_CLASS_TYPE("ITemporaryDimensionElementPositionManager");
    }
    const char* ITemporaryDimensionElementPositionManager::ObjectKind() const { return ClassType(); }
    void* ITemporaryDimensionElementPositionManager::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<ITemporaryDimensionElementPositionManager*>(this);
        return nullptr;
    }
}
