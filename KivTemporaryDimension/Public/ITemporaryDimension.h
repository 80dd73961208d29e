/*
 * Gives other modules an abstract view of temporary dimensions: one common base for type, value,
 * text position and owning element, and four kinds that add their own references. A caller builds
 * references, hands them to a kind's Create and later recovers the dimension from its host element
 * through Get. QueryObject with a ClassType name moves between the interfaces. References travel
 * in as OwnerPtr values, whereas dimensions come back as raw pointers.
 */
#pragma once
// Exported interfaces of the temporary dimensions. Other modules create dimensions through the
// kind interfaces' Create functions and find them behind host elements with Get.
#include <string>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraCoordinate3d.h"
#include "OrraElementId.h"
#include "OrraOwnerPtr.h"
#include "RuviEntity.h"

namespace orra
{
    // Forward declarations are enough because documents, elements and views appear below only as
    // pointers; code that calls into them includes their own headers.
    class IDocument;
    class IElement;
    class IModelView;
    class UniIdentity;
}

namespace kiv
{
    // Holds what the four kinds have in common. The references are left to the kinds, so code that
    // needs them has to obtain the kind's interface first.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimension : public IEntity
    {
    public:
        const char* ObjectKind() const override;
        // The result is an untyped pointer: cast it to the very type whose ClassType was passed. A
        // cast from void* makes no adjustment, so with multiple inheritance another type could
        // yield a wrong address.
        void* QueryObject(const char* classType) const override;
        ~ITemporaryDimension() override;

        virtual TemporaryDimensionType GetType() const = 0;
        virtual bool IsValid() const = 0;
        // A full coordinate system rather than a point, so it carries the orientation of the text
        // as well as its origin.
        virtual orra::Coordinate3d GetTextPosition() const = 0;
        // The meaning depends on the kind: degrees for the arc dimension, a length for the length
        // dimension. Use GetType to tell them apart before formatting or comparing values.
        virtual double GetValue() const = 0;
        virtual TemporaryDimensionDrivedType GetDrivedType() const = 0;
        virtual void SetDrivedType(TemporaryDimensionDrivedType type) = 0;
        virtual orra::ElementId GetTargetElementId() const = 0;
        virtual void SetTargetElementId(const orra::ElementId& id) = 0;
        virtual orra::ElementId GetModelViewId() const = 0;
        // The method is const but the document it returns is not, so a const dimension still gives
        // access to a modifiable document.
        virtual orra::IDocument* GetDocument() const = 0;
        // Reports no outcome; a caller that needs the state afterwards has to ask for it, for
        // example with IsValid.
        virtual void Update() = 0;
        virtual const orra::IElement* GetOwnerElement() const = 0;
        virtual orra::IElement* GetOwnerElement() = 0;
        virtual orra::ElementId GetOwnerElementId() const = 0;

        static const char* ClassType();
        // The dimension behind a host element, of whichever kind; null when there is none.
        static ITemporaryDimension* Get(orra::IElement* pElement);
        // A const element leads to a const dimension, on which just the const members can be
        // called. For a length dimension this also avoids the write mark of the non-const
        // reference getters.
        static const ITemporaryDimension* Get(const orra::IElement* pElement);

    protected:
        // Construction, copying and moving are protected, so client code cannot create a bare
        // interface object or slice one by copying; they exist for the derived classes.
        ITemporaryDimension();
        ITemporaryDimension(const ITemporaryDimension& other);
        ITemporaryDimension(ITemporaryDimension&& other);
        ITemporaryDimension& operator=(const ITemporaryDimension& other);
        ITemporaryDimension& operator=(ITemporaryDimension&& other);
    };

    // A length between two references.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryLengthDimension : public ITemporaryDimension
    {
    public:
        ~ITemporaryLengthDimension() override;

    protected:
        ITemporaryLengthDimension();
        ITemporaryLengthDimension(const ITemporaryLengthDimension& other);
        ITemporaryLengthDimension(ITemporaryLengthDimension&& other);
        ITemporaryLengthDimension& operator=(const ITemporaryLengthDimension& other);
        ITemporaryLengthDimension& operator=(ITemporaryLengthDimension&& other);

    public:
        // Declared again at this level, so that a query for this interface's own name can be
        // answered with a pointer of this type.
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // The non-const getters mark the dimension for a write before answering.
        virtual ITemporaryDimensionReference* GetTargetRef() = 0;
        // Overload choice follows the constness of the object, not the use made of the result. To
        // read a reference without a write mark, call through a const pointer, as
        // TemporaryLengthDimensionData::InitData does.
        virtual const ITemporaryDimensionReference* GetTargetRef() const = 0;
        // Taking the OwnerPtr by value transfers ownership with the call; afterwards the reference
        // is reached through the getters.
        virtual void SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;
        virtual ITemporaryDimensionReference* GetOtherRef() = 0;
        virtual const ITemporaryDimensionReference* GetOtherRef() const = 0;
        virtual void SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;
        // Left and Right are relative to the direction from target to other. Auto follows the
        // target's extent if it has one and otherwise acts like Right. A value outside these three
        // makes the geometry computation fail, so a new enumerator also needs a case in
        // GetWitnessLineDir.
        virtual void SetTextSideType(TemporaryLengthDimensionTextSideType type) = 0;
        virtual TemporaryLengthDimensionTextSideType GetTextSideType() const = 0;
        virtual bool GetIsSingleSide() const = 0;
        virtual void SetIsSingleSide(bool isSingleSide) = 0;
        // Fills two pairs of position and direction. Check the returned bool before reading any of
        // the four outputs.
        virtual bool GetGripPoints(orra::Vector3d& firstPosition, orra::Vector3d& firstDirection,
                                   orra::Vector3d& secondPosition, orra::Vector3d& secondDirection) const = 0;
        virtual orra::Vector3d GetDirection() const = 0;

        // Hides the base function of the same name. The qualifier therefore matters:
        // ITemporaryDimension::ClassType() names the base interface and does not match a cast to
        // this one.
        static const char* ClassType();
        // These overloads hide both base versions of Get and return this kind's type, so no
        // further cast is needed. Hiding works by name, so dropping one of the pair would not
        // bring the base version back.
        static ITemporaryLengthDimension* Get(orra::IElement* pElement);
        static const ITemporaryLengthDimension* Get(const orra::IElement* pElement);
        // The references pass into the call: the caller keeps nothing of them, whatever the outcome.
        static ITemporaryLengthDimension* Create(orra::IModelView* pModelView,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                 double viewScale, const TemporaryDimensionDrivedType& drivedType,
                                                 orra::ElementId targetElementId, bool isSingleSide);
    };

    // An angle in degrees between a vertex reference and a point reference.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryArcDimension : public ITemporaryDimension
    {
    public:
        ~ITemporaryArcDimension() override;

    protected:
        ITemporaryArcDimension();
        ITemporaryArcDimension(const ITemporaryArcDimension& other);
        ITemporaryArcDimension(ITemporaryArcDimension&& other);
        ITemporaryArcDimension& operator=(const ITemporaryArcDimension& other);
        ITemporaryArcDimension& operator=(ITemporaryArcDimension&& other);

    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // The accessors have the same names as those of the length dimension but are not declared
        // in the common base, so the two kinds cannot be handled through one pointer type here.
        virtual ITemporaryDimensionReference* GetTargetRef() = 0;
        virtual const ITemporaryDimensionReference* GetTargetRef() const = 0;
        virtual void SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;
        virtual ITemporaryDimensionReference* GetOtherRef() = 0;
        virtual const ITemporaryDimensionReference* GetOtherRef() const = 0;
        virtual void SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;

        static const char* ClassType();
        static ITemporaryArcDimension* Get(orra::IElement* pElement);
        static const ITemporaryArcDimension* Get(const orra::IElement* pElement);
        // Has no parameters for the drived type, the target element or a single side. The first
        // two can still be set afterwards through the common interface.
        static ITemporaryArcDimension* Create(orra::IModelView* pModelView,
                                              orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                              orra::OwnerPtr<ITemporaryDimensionReference> otherRef, double viewScale);
    };

    // An arc through three references.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryArcBy3PtsDimension : public ITemporaryDimension
    {
    public:
        ~ITemporaryArcBy3PtsDimension() override;

    protected:
        ITemporaryArcBy3PtsDimension();
        ITemporaryArcBy3PtsDimension(const ITemporaryArcBy3PtsDimension& other);
        ITemporaryArcBy3PtsDimension(ITemporaryArcBy3PtsDimension&& other);
        ITemporaryArcBy3PtsDimension& operator=(const ITemporaryArcBy3PtsDimension& other);
        ITemporaryArcBy3PtsDimension& operator=(ITemporaryArcBy3PtsDimension&& other);

    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // This kind has three references named by role instead of a target and an other, so code
        // written for the two-reference kinds does not apply to it.
        virtual ITemporaryDimensionReference* GetStartRef() = 0;
        virtual const ITemporaryDimensionReference* GetStartRef() const = 0;
        virtual void SetStartRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;
        virtual ITemporaryDimensionReference* GetEndRef() = 0;
        virtual const ITemporaryDimensionReference* GetEndRef() const = 0;
        virtual void SetEndRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;
        virtual ITemporaryDimensionReference* GetOnArcRef() = 0;
        virtual const ITemporaryDimensionReference* GetOnArcRef() const = 0;
        virtual void SetOnArcRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;

        static const char* ClassType();
        static ITemporaryArcBy3PtsDimension* Get(orra::IElement* pElement);
        static const ITemporaryArcBy3PtsDimension* Get(const orra::IElement* pElement);
        // The three references have the same type and are told apart only by position: start, end,
        // then the point on the arc. The compiler does not notice a swap.
        static ITemporaryArcBy3PtsDimension* Create(orra::IModelView* pModelView,
                                                    orra::OwnerPtr<ITemporaryDimensionReference> startRef,
                                                    orra::OwnerPtr<ITemporaryDimensionReference> endRef,
                                                    orra::OwnerPtr<ITemporaryDimensionReference> onArcRef,
                                                    double viewScale);
    };

    // A radius between a centre reference and a point reference.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryRadiusDimension : public ITemporaryDimension
    {
    public:
        ~ITemporaryRadiusDimension() override;

    protected:
        ITemporaryRadiusDimension();
        ITemporaryRadiusDimension(const ITemporaryRadiusDimension& other);
        ITemporaryRadiusDimension(ITemporaryRadiusDimension&& other);
        ITemporaryRadiusDimension& operator=(const ITemporaryRadiusDimension& other);
        ITemporaryRadiusDimension& operator=(ITemporaryRadiusDimension&& other);

    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // Repeats the accessor set of the arc dimension without sharing a type with it beyond
        // ITemporaryDimension; shared handling needs a template or separate code for each kind.
        virtual ITemporaryDimensionReference* GetTargetRef() = 0;
        virtual const ITemporaryDimensionReference* GetTargetRef() const = 0;
        virtual void SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;
        virtual ITemporaryDimensionReference* GetOtherRef() = 0;
        virtual const ITemporaryDimensionReference* GetOtherRef() const = 0;
        virtual void SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) = 0;

        static const char* ClassType();
        static ITemporaryRadiusDimension* Get(orra::IElement* pElement);
        static const ITemporaryRadiusDimension* Get(const orra::IElement* pElement);
        // Both references are consumed by the call, so to use the same reference for several
        // dimensions a caller needs a separate object for each.
        static ITemporaryRadiusDimension* Create(orra::IModelView* pModelView,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                 double viewScale);
    };
}
