// Class-type names, QueryObject answers and special members of the exported interfaces.
#include "ITemporaryDimension.h"

#include <type_traits>

#include "ITemporaryDimensionElementPositionManager.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryArc3PtsDimension.h"
#include "KivTemporaryArcDimension.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionGripPoint.h"
#include "KivTemporaryLengthDimension.h"
#include "KivTemporaryRadiuDimension.h"

namespace kiv
{
    // ---- dimensions -------------------------------------------------------------------------

    // An interface's class-type name, interned once, and its object kind.
#define KIV_DEFINE_INTERFACE_CLASS_TYPE(Interface)                                                                     \
    const char* Interface::ClassType()                                                                                 \
    {                                                                                                                  \
        static const char* const s_classType = InternClassType(#Interface);                                            \
        return s_classType;                                                                                            \
    }                                                                                                                  \
    const char* Interface::ObjectKind() const { return ClassType(); }

    // Special members of an entity-based interface: the constructors run Base's (the move
    // constructor its copy constructor), the assignments the entity's copy assignment.
#define KIV_DEFINE_ENTITY_SPECIAL_MEMBERS(Interface, Base)                                                             \
    Interface::Interface() : Base() {}                                                                                 \
    Interface::Interface(const Interface& other) : Base(other) {}                                                      \
    Interface::Interface(Interface&& other) : Base(other) {}                                                           \
    Interface& Interface::operator=(const Interface& other)                                                            \
    {                                                                                                                  \
        IEntity::operator=(other);                                                                                     \
        return *this;                                                                                                  \
    }                                                                                                                  \
    Interface& Interface::operator=(Interface&& other)                                                                 \
    {                                                                                                                  \
        IEntity::operator=(other);                                                                                     \
        return *this;                                                                                                  \
    }                                                                                                                  \
    Interface::~Interface() = default;

    // An interface deriving directly from the entity base: its name answers the object, anything
    // else goes to the entity.
#define KIV_DEFINE_ENTITY_INTERFACE(Interface)                                                                         \
    KIV_DEFINE_INTERFACE_CLASS_TYPE(Interface)                                                                         \
    void* Interface::QueryObject(const char* classType) const                                                          \
    {                                                                                                                  \
        return detail::QueryObjectRule(classType, {{ClassType(), this}},                                               \
                                       [this](const char* name) { return IEntity::QueryObject(name); });               \
    }                                                                                                                  \
    KIV_DEFINE_ENTITY_SPECIAL_MEMBERS(Interface, IEntity)

    // One line produces the class-type name, the object kind, QueryObject and the special members.
    // The name is the macro argument turned into text, so it is "ITemporaryDimension" without
    // namespace, while the implementation names used by the Get functions below start with
    // "kiv::". The kind interfaces do not chain to this QueryObject: theirs fall back straight to
    // IEntity, which is why their tables list ITemporaryDimension themselves. An answer added here
    // does not reach the kinds unless it is added to their macro too.
    KIV_DEFINE_ENTITY_INTERFACE(ITemporaryDimension)

    // A dimension kind interface: it answers its own name and the dimension base interface's.
#define KIV_DEFINE_DIMENSION_KIND_INTERFACE(Interface)                                                                 \
    KIV_DEFINE_INTERFACE_CLASS_TYPE(Interface)                                                                         \
    void* Interface::QueryObject(const char* classType) const                                                          \
    {                                                                                                                  \
        return detail::QueryObjectRule(                                                                                \
            classType,                                                                                                 \
            {{ClassType(), this}, {ITemporaryDimension::ClassType(), static_cast<const ITemporaryDimension*>(this)}},  \
            [this](const char* name) { return IEntity::QueryObject(name); });                                          \
    }                                                                                                                  \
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
            // The first query is only a test: its pointer is compared with null and dropped. It
            // narrows the result to one implementation class, so another class that also answers
            // the interface is not returned. The null is cast to the type of the final query
            // because both returns of a function with a deduced type must agree.
            auto* pExternal = detail::ExternalObjectOf(pElement);
            if (pExternal == nullptr || pExternal->QueryObject(implementationClassType) == nullptr)
                return static_cast<decltype(detail::QueryExternalObject<Interface>(pElement))>(nullptr);
            // The object is asked a second time because the first answer is an untyped pointer to
            // the implementation class, and the interface part of an object with several bases can
            // lie at another address. Casting the first answer to Interface would skip that
            // adjustment. The result is null if the object passes the class test but does not
            // answer the interface.
            return detail::QueryExternalObject<Interface>(pElement);
        }
    }

    // Get of a kind interface: the dimension behind the element when its external object is of
    // the named implementation class. The class-type name is interned once per kind.
#define KIV_DEFINE_DIMENSION_KIND_GET(Interface, ImplementationName)                                                   \
    Interface* Interface::Get(orra::IElement* pElement)                                                                \
    {                                                                                                                  \
        static const char* const s_implementationClassType = InternClassType(ImplementationName);                      \
        return FindKind<Interface>(pElement, s_implementationClassType);                                               \
    }                                                                                                                  \
    const Interface* Interface::Get(const orra::IElement* pElement)                                                    \
    {                                                                                                                  \
        static const char* const s_implementationClassType = InternClassType(ImplementationName);                      \
        return FindKind<Interface>(pElement, s_implementationClassType);                                               \
    }

    // The text must equal the name the implementation class answers in its QueryObject. The
    // compiler cannot check this: with a wrong name the code still builds, but Get finds nothing
    // and answers null. Do not derive the names from the interfaces, since
    // ITemporaryArcBy3PtsDimension goes with "kiv::TemporaryArc3PtsDimension" and
    // ITemporaryRadiusDimension with "kiv::TemporaryRadiuDimension". The const and the writable
    // Get of a kind share one macro argument, so they cannot drift apart.
    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryLengthDimension, "kiv::TemporaryLengthDimension")
    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryArcDimension, "kiv::TemporaryArcDimension")
    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryArcBy3PtsDimension, "kiv::TemporaryArc3PtsDimension")
    KIV_DEFINE_DIMENSION_KIND_GET(ITemporaryRadiusDimension, "kiv::TemporaryRadiuDimension")

    template <class Element, class Result>
    static Result* GetAnyKind(Element* pElement, Result*)
    {
        // The kinds are tried one after another and the first match wins. For an arc dimension the
        // length test gives null, the arc test succeeds, and the last two are not tried. The
        // unnamed second parameter is there only to let the compiler deduce Result, so its value
        // is not read. Each kind pointer converts implicitly to Result because the kinds derive
        // from ITemporaryDimension.
        if (Result* p = ITemporaryLengthDimension::Get(pElement))
            return p;
        if (Result* p = ITemporaryArcDimension::Get(pElement))
            return p;
        if (Result* p = ITemporaryArcBy3PtsDimension::Get(pElement))
            return p;
        // The last kind needs no test, since its null is also the answer for an element that is
        // none of the four. A new dimension kind has to be added to this chain; until then
        // ITemporaryDimension::Get answers null for it, even if its object answers the
        // ITemporaryDimension name.
        return ITemporaryRadiusDimension::Get(pElement);
    }

    // This depends on every kind declaring a static Get of its own, which hides this one. If a
    // kind lost its Get, the qualified call in GetAnyKind would find this inherited function
    // instead, and the two would call each other without end.
    ITemporaryDimension* ITemporaryDimension::Get(orra::IElement* pElement)
    {
        return GetAnyKind(pElement, static_cast<ITemporaryDimension*>(nullptr));
    }
    const ITemporaryDimension* ITemporaryDimension::Get(const orra::IElement* pElement)
    {
        // Constness is carried through both template arguments: a const element selects the const
        // Get of each kind, and those results convert only to a const Result. A read-only element
        // therefore cannot give a writable dimension by this path.
        return GetAnyKind(pElement, static_cast<const ITemporaryDimension*>(nullptr));
    }

    // ---- grip point -------------------------------------------------------------------------
    KIV_DEFINE_ENTITY_INTERFACE(ITemporaryDimensionGripPoint)

    // ---- references and position service ----------------------------------------------------

    // Special members of an interface without entity base: the constructors only install the
    // interface's table, the assignments do nothing but answer the object.
#define KIV_DEFINE_PLAIN_INTERFACE_SPECIAL_MEMBERS(Interface)                                                          \
    Interface::Interface() = default;                                                                                  \
    Interface::Interface(const Interface&) = default;                                                                  \
    Interface::Interface(Interface&&) = default;                                                                       \
    Interface& Interface::operator=(const Interface&) { return *this; }                                                \
    Interface& Interface::operator=(Interface&&) { return *this; }

    // An interface that answers only its own name (and, for a reference kind, the reference
    // base interface's).
#define KIV_DEFINE_PLAIN_INTERFACE(Interface, ...)                                                                     \
    KIV_DEFINE_INTERFACE_CLASS_TYPE(Interface)                                                                         \
    void* Interface::QueryObject(const char* classType) const                                                          \
    {                                                                                                                  \
        return detail::QueryObjectRule(classType, {{ClassType(), this} __VA_ARGS__});                                  \
    }                                                                                                                  \
    KIV_DEFINE_PLAIN_INTERFACE_SPECIAL_MEMBERS(Interface)

#define KIV_REFERENCE_BASE_ANSWER                                                                                      \
    , { ITemporaryDimensionReference::ClassType(), static_cast<const ITemporaryDimensionReference*>(this) }

    KIV_DEFINE_PLAIN_INTERFACE(ITemporaryDimensionReference)
    KIV_DEFINE_PLAIN_INTERFACE(ITemporaryDimensionDirectionReference, KIV_REFERENCE_BASE_ANSWER)
    KIV_DEFINE_PLAIN_INTERFACE(ITemporaryDimensionGraphicsNodeReference, KIV_REFERENCE_BASE_ANSWER)
    KIV_DEFINE_PLAIN_INTERFACE(ITemporaryDimensionProxyReference, KIV_REFERENCE_BASE_ANSWER)
    KIV_DEFINE_PLAIN_INTERFACE(ITemporaryDimensionPositioningReference, KIV_REFERENCE_BASE_ANSWER)
    KIV_DEFINE_PLAIN_INTERFACE(ITemporaryDimensionElementPositionManager)
    KIV_DEFINE_PLAIN_INTERFACE_SPECIAL_MEMBERS(ITemporaryDimensionElementPositionReporter)
    KIV_DEFINE_PLAIN_INTERFACE_SPECIAL_MEMBERS(ITemporaryDimensionElementPositionReporterFactory)

    // ---- creation -----------------------------------------------------------------------------
    ITemporaryLengthDimension* ITemporaryLengthDimension::Create(orra::IModelView* pModelView,
                                                                 orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                                 orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                                 double viewScale,
                                                                 const TemporaryDimensionDrivedType& drivedType,
                                                                 orra::ElementId targetElementId, bool isSingleSide)
    {
        // The references arrive by value, so the caller has given them up by the time this runs,
        // and std::move hands them on to the implementation. If creation fails they do not come
        // back, because the dimension pointer is the only result. Both have the same type, so
        // swapping target and other would compile without complaint and exchange the ends of the
        // dimension.
        return TemporaryLengthDimension::Create(pModelView, std::move(targetRef), std::move(otherRef), viewScale,
                                                drivedType, targetElementId, isSingleSide);
    }

    ITemporaryRadiusDimension* ITemporaryRadiusDimension::Create(orra::IModelView* pModelView,
                                                                 orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                                 orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                                 double viewScale)
    {
        // The call must name the implementation class. It derives from the interface, so if it had
        // no Create of its own with these parameters, the same expression would find this function
        // again and recurse. The returned pointer converts to the interface only where the full
        // class definition is known, which is why the implementation headers are included here.
        return TemporaryRadiuDimension::Create(pModelView, std::move(targetRef), std::move(otherRef), viewScale);
    }

    ITemporaryDimensionGripPoint* ITemporaryDimensionGripPoint::Create(orra::IDocument* pDoc,
                                                                       const ITemporaryLengthDimension* pDimension,
                                                                       TemporaryDimensionGripPointType type)
    {
        // The parameter type limits grips to length dimensions; code holding just an element can
        // get one from ITemporaryLengthDimension::Get. One call makes the grip of one end, so a
        // dimension with both handles takes two calls with different types. The grip class has
        // several bases, so the implicit conversion on return may shift the address to the
        // interface part, which a cast through void* would miss. A null from a failed creation
        // stays null.
        return TemporaryDimensionGripPoint::Create(pDoc, pDimension, type);
    }

    ITemporaryArcDimension* ITemporaryArcDimension::Create(orra::IModelView* pModelView,
                                                           orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                           orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                           double viewScale)
    {
        // An arc takes two references and a scale, without the drive type, target element id and
        // single-side flag of a length dimension. Code that creates dimensions of either kind from
        // common data has no place to pass those three values here.
        return TemporaryArcDimension::Create(pModelView, std::move(targetRef), std::move(otherRef), viewScale);
    }

    ITemporaryArcBy3PtsDimension* ITemporaryArcBy3PtsDimension::Create(
        orra::IModelView* pModelView, orra::OwnerPtr<ITemporaryDimensionReference> startRef,
        orra::OwnerPtr<ITemporaryDimensionReference> endRef, orra::OwnerPtr<ITemporaryDimensionReference> onArcRef,
        double viewScale)
    {
        // This kind needs three references, and they are told apart by position alone: start, end,
        // then the point on the arc. Since all three have one type, a changed order here or at a
        // caller compiles and describes a different arc. Each is moved exactly once, so the order
        // in which the arguments are evaluated does not matter, and none may be used after this
        // call.
        return TemporaryArc3PtsDimension::Create(pModelView, std::move(startRef), std::move(endRef),
                                                 std::move(onArcRef), viewScale);
    }
}
