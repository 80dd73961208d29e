// Class-type names, QueryObject answers and special members of the exported interfaces.
#include "ITemporaryDimension.h"

#include <type_traits>

#include "ITemporaryDimensionElementPositionManager.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "OrraClassType.h"

namespace kiv
{
    // ---- dimensions -------------------------------------------------------------------------

    // Special members of an entity-based interface: the constructors run Base's (the move
    // constructor its copy constructor), the assignments the entity's copy assignment.
#define KIV_DEFINE_ENTITY_SPECIAL_MEMBERS(Interface, Base)                                        \
    Interface::Interface() : Base() {}                                                           \
    Interface::Interface(const Interface& other) : Base(other) {}                                \
    Interface::Interface(Interface&& other) : Base(other) {}                                     \
    Interface& Interface::operator=(const Interface& other)                                      \
    {                                                                                            \
        IEntity::operator=(other);                                                               \
        return *this;                                                                            \
    }                                                                                            \
    Interface& Interface::operator=(Interface&& other)                                           \
    {                                                                                            \
        IEntity::operator=(other);                                                               \
        return *this;                                                                            \
    }                                                                                            \
    Interface::~Interface() = default;

    // An interface deriving directly from the entity base: its name answers the object, anything
    // else goes to the entity.
#define KIV_DEFINE_ENTITY_INTERFACE(Interface)                                                    \
    const char* Interface::ClassType() { ORRA_INTERN_CLASS_TYPE(#Interface); }                  \
    const char* Interface::ObjectKind() const { return ClassType(); }                            \
    void* Interface::QueryObject(const char* classType) const                                    \
    {                                                                                            \
        if (classType == nullptr)                                                                \
            return nullptr;                                                                      \
        if (classType == ClassType())                                                            \
            return const_cast<Interface*>(this);                                                 \
        return IEntity::QueryObject(classType);                                                  \
    }                                                                                            \
    KIV_DEFINE_ENTITY_SPECIAL_MEMBERS(Interface, IEntity)

    KIV_DEFINE_ENTITY_INTERFACE(ITemporaryDimension)

    // A dimension kind interface: it answers its own name and the dimension base interface's.
#define KIV_DEFINE_DIMENSION_KIND_INTERFACE(Interface)                                            \
    const char* Interface::ClassType() { ORRA_INTERN_CLASS_TYPE(#Interface); }                  \
    const char* Interface::ObjectKind() const { return ClassType(); }                            \
    void* Interface::QueryObject(const char* classType) const                                    \
    {                                                                                            \
        if (classType == nullptr)                                                                \
            return nullptr;                                                                      \
        if (classType == ClassType())                                                            \
            return const_cast<Interface*>(this);                                                 \
        if (classType == ITemporaryDimension::ClassType())                                       \
            return static_cast<ITemporaryDimension*>(const_cast<Interface*>(this));              \
        return IEntity::QueryObject(classType);                                                  \
    }                                                                                            \
    KIV_DEFINE_ENTITY_SPECIAL_MEMBERS(Interface, ITemporaryDimension)

    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryLengthDimension)
    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryArcDimension)
    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryArcBy3PtsDimension)
    KIV_DEFINE_DIMENSION_KIND_INTERFACE(ITemporaryRadiusDimension)

    namespace
    {
        // The kind interface of the dimension behind an element when its external object is of the
        // implementation class named; null otherwise.
        template <class Interface, class Element>
        auto FindKind(Element* pElement, const char* implementationClassType)
        {
            auto* pExternal = detail::ExternalObjectOf(pElement);
            if (pExternal == nullptr || pExternal->QueryObject(implementationClassType) == nullptr)
                return static_cast<decltype(detail::QueryExternalObject<Interface>(pElement))>(nullptr);
            return detail::QueryExternalObject<Interface>(pElement);
        }

        const char* Interned(const char* text) { return orra::UniqueString::Find(text, true)->c_str(); }
    }

    // Get of a kind interface: the dimension behind the element when its external object is of
    // the named implementation class. The class-type name is interned once per kind.
#define KIV_DEFINE_DIMENSION_KIND_GET(Interface, ImplementationName)                              \
    Interface* Interface::Get(orra::IElement* pElement)                                          \
    {                                                                                            \
        static const char* s_implementationClassType = Interned(ImplementationName);             \
        return FindKind<Interface>(pElement, s_implementationClassType);                         \
    }                                                                                            \
    const Interface* Interface::Get(const orra::IElement* pElement)                              \
    {                                                                                            \
        static const char* s_implementationClassType = Interned(ImplementationName);             \
        return FindKind<Interface>(pElement, s_implementationClassType);                         \
    }

    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryLengthDimension, "kiv::TemporaryLengthDimension")
    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryArcDimension, "kiv::TemporaryArcDimension")
    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryArcBy3PtsDimension, "kiv::TemporaryArc3PtsDimension")
    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryRadiusDimension, "kiv::TemporaryRadiuDimension")

    template <class Element, class Result>
    static Result* GetAnyKind(Element* pElement, Result*)
    {
        if (Result* p = ITemporaryLengthDimension::Get(pElement))
            return p;
        if (Result* p = ITemporaryArcDimension::Get(pElement))
            return p;
        if (Result* p = ITemporaryArcBy3PtsDimension::Get(pElement))
            return p;
        return ITemporaryRadiusDimension::Get(pElement);
    }

    ITemporaryDimension* ITemporaryDimension::Get(orra::IElement* pElement)
    {
        return GetAnyKind(pElement, static_cast<ITemporaryDimension*>(nullptr));
    }
    const ITemporaryDimension* ITemporaryDimension::Get(const orra::IElement* pElement)
    {
        return GetAnyKind(pElement, static_cast<const ITemporaryDimension*>(nullptr));
    }

    // ---- grip point -------------------------------------------------------------------------
    KIV_DEFINE_ENTITY_INTERFACE(ITemporaryDimensionGripPoint)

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
