/*
 * Declares a common interface that turns one end of a dimension into a coordinate system, and four
 * kinds that differ in where that system comes from: a given value, a graphics node, a given value
 * tagged with a point index, or an element's position. Each kind's static Create hands the caller
 * an owner pointer, and code can then work through the common interface alone. A reference also
 * carries the id of its dimension and reports the regeneration data it depends on, which as a rule
 * becomes part of the dimension's own inputs.
 */
#pragma once
// References: what one end of a temporary dimension measures. Each answers, for a model view,
// the coordinate system it stands for.
//
// Reference objects are released only through the deleter of the owner pointer they were
// created in, never through these interfaces (which have no virtual destructor).
#include <vector>

#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraCoordinate3d.h"
#include "OrraElementId.h"
#include "OrraOwnerPtr.h"

// Declared at global scope because the type lives outside orra. The name is enough here, where
// vectors of it are only passed by reference; code that fills or reads such a vector needs the
// full definition.
struct RegenDataId;

namespace orra
{
    class IDocument;
    class IElement;
    class IModelView;
    class IGraphicsPlane;
    class IGraphicsNodeReference;
}

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionReference
    {
    public:
        virtual const char* ObjectKind() const;
        virtual void* QueryObject(const char* classType) const;
        virtual orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView* pModelView) const = 0;
        virtual orra::ElementId GetReferenceElementId() const = 0;
        // The way to copy a reference when only the interface is known: the copy operations are
        // protected, which keeps callers from copying just the interface part of an object.
        virtual orra::OwnerPtr<ITemporaryDimensionReference> Clone() const = 0;
        virtual orra::ElementId GetTemporaryDimensionId() const = 0;
        virtual void SetTemporaryDimensionId(const orra::ElementId& id) = 0;
        // Implementations must append and leave existing entries alone, because a dimension
        // collects its view's four ids and then its own inputs in one vector. With two references
        // reporting one id each the list ends at six; a second reference that cleared it first
        // would leave one.
        virtual void ReportInputDataIds(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const = 0;

        // Static, so the class written in the call decides which version runs, whereas the virtual
        // ObjectKind is answered by the object itself. Each derived interface declares its own,
        // hiding this one.
        static const char* ClassType();

    protected:
        ITemporaryDimensionReference();
        ITemporaryDimensionReference(const ITemporaryDimensionReference& other);
        ITemporaryDimensionReference(ITemporaryDimensionReference&& other);
        ITemporaryDimensionReference& operator=(const ITemporaryDimensionReference& other);
        ITemporaryDimensionReference& operator=(ITemporaryDimensionReference&& other);
        // Must stay protected while it is not virtual: a public one would let callers delete
        // through the interface, and the implementing class's destructor would not run.
        ~ITemporaryDimensionReference() = default;
    };

    // A fixed coordinate system.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionDirectionReference : public ITemporaryDimensionReference
    {
    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        static const char* ClassType();
        // The coordinate system is supplied here and the interface has no setter for it, so a
        // different one needs a new reference.
        static orra::OwnerPtr<ITemporaryDimensionDirectionReference> Create(const orra::Coordinate3d& coordinate);

    protected:
        ITemporaryDimensionDirectionReference();
        ITemporaryDimensionDirectionReference(const ITemporaryDimensionDirectionReference& other);
        ITemporaryDimensionDirectionReference(ITemporaryDimensionDirectionReference&& other);
        ITemporaryDimensionDirectionReference& operator=(const ITemporaryDimensionDirectionReference& other);
        ITemporaryDimensionDirectionReference& operator=(ITemporaryDimensionDirectionReference&& other);
        ~ITemporaryDimensionDirectionReference() = default;
    };

    // A face or curve of an element's drawn shape.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionGraphicsNodeReference : public ITemporaryDimensionReference
    {
    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        // Takes the view because the drawn shape is looked up per view. The caller owns the
        // returned plane.
        virtual orra::OwnerPtr<orra::IGraphicsPlane> GetGraphicsPlane(const orra::IModelView* pModelView) const = 0;

        static const char* ClassType();
        // The owner pointer is taken by value, so ownership of the node reference passes into the
        // call and the caller must not count on keeping it.
        static orra::OwnerPtr<ITemporaryDimensionGraphicsNodeReference> Create(
            orra::OwnerPtr<orra::IGraphicsNodeReference> nodeReference);

    protected:
        ITemporaryDimensionGraphicsNodeReference();
        ITemporaryDimensionGraphicsNodeReference(const ITemporaryDimensionGraphicsNodeReference& other);
        ITemporaryDimensionGraphicsNodeReference(ITemporaryDimensionGraphicsNodeReference&& other);
        ITemporaryDimensionGraphicsNodeReference& operator=(const ITemporaryDimensionGraphicsNodeReference& other);
        ITemporaryDimensionGraphicsNodeReference& operator=(ITemporaryDimensionGraphicsNodeReference&& other);
        ~ITemporaryDimensionGraphicsNodeReference() = default;
    };

    // A fixed coordinate system that stands for one of several points.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionProxyReference : public ITemporaryDimensionReference
    {
    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        virtual int GetPointIndex() const = 0;
        // Lets the point move without replacing the reference, so pointers to it stay good. The
        // point index has no setter and remains the one given to Create.
        virtual void SetCoordinate(const orra::Coordinate3d& coordinate) = 0;

        static const char* ClassType();
        static orra::OwnerPtr<ITemporaryDimensionProxyReference> Create(const orra::Coordinate3d& coordinate,
                                                                        int pointIndex);

    protected:
        ITemporaryDimensionProxyReference();
        ITemporaryDimensionProxyReference(const ITemporaryDimensionProxyReference& other);
        ITemporaryDimensionProxyReference(ITemporaryDimensionProxyReference&& other);
        ITemporaryDimensionProxyReference& operator=(const ITemporaryDimensionProxyReference& other);
        ITemporaryDimensionProxyReference& operator=(ITemporaryDimensionProxyReference&& other);
        ~ITemporaryDimensionProxyReference() = default;
    };

    // A point on a model element, following the element's position.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionPositioningReference : public ITemporaryDimensionReference
    {
    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        virtual void SetReferenceFactor(double factor) = 0;
        virtual double GetReferenceFactor() const = 0;
        virtual void SetReferenceDirectionType(const PositioningReferenceDirectionType& type) = 0;
        virtual PositioningReferenceDirectionType GetReferenceDirectionType() const = 0;
        virtual void SetConstRefDir(const orra::Vector3d& direction) = 0;
        virtual orra::Vector3d GetConstRefDir() const = 0;
        // Read-only in this interface: offsets come in through the Create overload that takes a
        // vector, while the factor can also be changed later.
        virtual orra::Vector3d GetRefPointOffsets() const = 0;
        // The common interface only reads this id; of the four kinds, this one alone lets it be
        // pointed at another element after creation.
        virtual void SetReferenceElementId(const orra::ElementId& id) = 0;

        static const char* ClassType();
        static orra::OwnerPtr<ITemporaryDimensionPositioningReference> Create(const orra::IElement* pElement,
                                                                              PositioningReferenceDirectionType type,
                                                                              const orra::Vector3d& offsets);
        static orra::OwnerPtr<ITemporaryDimensionPositioningReference> Create(const orra::IElement* pElement,
                                                                              PositioningReferenceDirectionType type,
                                                                              double factor);

    protected:
        ITemporaryDimensionPositioningReference();
        ITemporaryDimensionPositioningReference(const ITemporaryDimensionPositioningReference& other);
        ITemporaryDimensionPositioningReference(ITemporaryDimensionPositioningReference&& other);
        ITemporaryDimensionPositioningReference& operator=(const ITemporaryDimensionPositioningReference& other);
        ITemporaryDimensionPositioningReference& operator=(ITemporaryDimensionPositioningReference&& other);
        ~ITemporaryDimensionPositioningReference() = default;
    };
}
