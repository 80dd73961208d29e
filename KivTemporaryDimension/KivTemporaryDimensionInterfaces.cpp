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

        const char* LengthDimensionClassType()
        {
            static const char* s_classType = Interned("kiv::TemporaryLengthDimension");
            return s_classType;
        }
        const char* ArcDimensionClassType()
        {
            static const char* s_classType = Interned("kiv::TemporaryArcDimension");
            return s_classType;
        }
        const char* Arc3PtsDimensionClassType()
        {
            static const char* s_classType = Interned("kiv::TemporaryArc3PtsDimension");
            return s_classType;
        }
        const char* RadiusDimensionClassType()
        {
            static const char* s_classType = Interned("kiv::TemporaryRadiuDimension");
            return s_classType;
        }
    }

    ITemporaryLengthDimension* ITemporaryLengthDimension::Get(orra::IElement* pElement)
    {
        return FindKind<ITemporaryLengthDimension>(pElement, LengthDimensionClassType());
    }
    const ITemporaryLengthDimension* ITemporaryLengthDimension::Get(const orra::IElement* pElement)
    {
        return FindKind<ITemporaryLengthDimension>(pElement, LengthDimensionClassType());
    }
    ITemporaryArcDimension* ITemporaryArcDimension::Get(orra::IElement* pElement)
    {
        return FindKind<ITemporaryArcDimension>(pElement, ArcDimensionClassType());
    }
    const ITemporaryArcDimension* ITemporaryArcDimension::Get(const orra::IElement* pElement)
    {
        return FindKind<ITemporaryArcDimension>(pElement, ArcDimensionClassType());
    }
    ITemporaryArcBy3PtsDimension* ITemporaryArcBy3PtsDimension::Get(orra::IElement* pElement)
    {
        return FindKind<ITemporaryArcBy3PtsDimension>(pElement, Arc3PtsDimensionClassType());
    }
    const ITemporaryArcBy3PtsDimension* ITemporaryArcBy3PtsDimension::Get(const orra::IElement* pElement)
    {
        return FindKind<ITemporaryArcBy3PtsDimension>(pElement, Arc3PtsDimensionClassType());
    }
    ITemporaryRadiusDimension* ITemporaryRadiusDimension::Get(orra::IElement* pElement)
    {
        return FindKind<ITemporaryRadiusDimension>(pElement, RadiusDimensionClassType());
    }
    const ITemporaryRadiusDimension* ITemporaryRadiusDimension::Get(const orra::IElement* pElement)
    {
        return FindKind<ITemporaryRadiusDimension>(pElement, RadiusDimensionClassType());
    }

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
