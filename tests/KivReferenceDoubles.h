#pragma once
// Test references built on the exported reference interfaces, for the tests of every dimension
// kind. The doubles answer the class-type names of the positioning and graphics-node references,
// so a dimension's data computation treats them as those kinds, and they are persisted
// references (kiv::TemporaryDimensionReference) that a dimension can hold; ForeignReference is
// no persisted reference, so a dimension cannot hold it.
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraCoordinate3d.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGraphicsPlane.h"
#include "OrraRegenDataId.h"
#include "OrraUniqueString.h"

namespace kivtest
{
    inline const char* InternedName(const char* text) { return orra::UniqueString::Find(text, true)->c_str(); }

    // What both test references share: a persisted reference answering the class-type name of
    // the implementation it stands in for, with the dimension id kept by the persisted base.
    template <class Interface>
    class ReferenceDouble : public kiv::TemporaryDimensionReference, public Interface
    {
    public:
        explicit ReferenceDouble(const char* implementationName)
            : m_implementationName(InternedName(implementationName))
        {
        }

        const char* ObjectKind() const override { return m_implementationName; }
        void* QueryObject(const char* classType) const override
        {
            if (classType == nullptr)
                return nullptr;
            if (classType == m_implementationName)
                return const_cast<kiv::TemporaryDimensionReference*>(
                    static_cast<const kiv::TemporaryDimensionReference*>(this));
            if (void* result = kiv::TemporaryDimensionReference::QueryObject(classType))
                return result;
            return Interface::QueryObject(classType);
        }
        orra::ElementId GetTemporaryDimensionId() const override
        {
            return kiv::TemporaryDimensionReference::GetTemporaryDimensionId();
        }
        void SetTemporaryDimensionId(const orra::ElementId& id) override
        {
            kiv::TemporaryDimensionReference::SetTemporaryDimensionId(id);
        }

    private:
        const char* m_implementationName;
    };

    // A positioning reference of a given direction type on an element. Its coordinate system is
    // fixed, or, with FollowPoint set, the element's control point of that index with the fixed
    // system's axes, read from the element as it is now (so the reference follows the element).
    class PositioningReferenceDouble : public ReferenceDouble<kiv::ITemporaryDimensionPositioningReference>
    {
    public:
        PositioningReferenceDouble() : ReferenceDouble("kiv::TemporaryDimensionPositioningReference") {}

        static orra::OwnerPtr<PositioningReferenceDouble> Create(const orra::Coordinate3d& coordinate,
                                                                 kiv::PositioningReferenceDirectionType type,
                                                                 const orra::ElementId& elementId,
                                                                 orra::IDocument* pDoc = nullptr, int followPoint = -1)
        {
            orra::OwnerPtr<PositioningReferenceDouble> opRef(new PositioningReferenceDouble());
            opRef->Coordinate = coordinate;
            opRef->Type = type;
            opRef->ElementId = elementId;
            opRef->Document = pDoc;
            opRef->FollowPoint = followPoint;
            return opRef;
        }

        orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView*) const override
        {
            if (FollowPoint < 0 || Document == nullptr)
                return Coordinate;
            const orra::IElement* pElement = Document->GetElement(ElementId);
            const orra::IElementPosition* pPosition = pElement ? pElement->GetElementPosition() : nullptr;
            if (pPosition == nullptr)
                return Coordinate;
            return orra::Coordinate3d::FromAxes(pPosition->GetControlPoint(FollowPoint), Coordinate.GetX(),
                                                Coordinate.GetY(), Coordinate.GetZ());
        }
        orra::ElementId GetReferenceElementId() const override { return ElementId; }
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> Clone() const override
        {
            ++CloneCount();
            if (FailClones())
                return orra::OwnerPtr<kiv::ITemporaryDimensionReference>();
            orra::OwnerPtr<PositioningReferenceDouble> opCopy =
                Create(Coordinate, Type, ElementId, Document, FollowPoint);
            opCopy->kiv::TemporaryDimensionReference::SetTemporaryDimensionId(GetTemporaryDimensionId());
            return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(std::move(opCopy));
        }
        void ReportInputDataIds(orra::IDocument*, std::vector<RegenDataId>& ids) const override
        {
            if (ElementId.IsValid())
                ids.push_back(RegenDataId(ElementId, 7001, -1));
        }

        void SetReferenceFactor(double) override {}
        double GetReferenceFactor() const override { return 0.0; }
        void SetReferenceDirectionType(const kiv::PositioningReferenceDirectionType& type) override { Type = type; }
        kiv::PositioningReferenceDirectionType GetReferenceDirectionType() const override { return Type; }
        void SetConstRefDir(const orra::Vector3d&) override {}
        orra::Vector3d GetConstRefDir() const override { return orra::Vector3d::Zero; }
        orra::Vector3d GetRefPointOffsets() const override { return orra::Vector3d::Zero; }
        void SetReferenceElementId(const orra::ElementId& id) override { ElementId = id; }

        // Clones made by any double so far, and a switch that makes every clone fail.
        static int& CloneCount()
        {
            static int s_count = 0;
            return s_count;
        }
        static bool& FailClones()
        {
            static bool s_fail = false;
            return s_fail;
        }

        orra::Coordinate3d Coordinate;
        kiv::PositioningReferenceDirectionType Type = kiv::PositioningReferenceDirectionType::Invalid;
        orra::ElementId ElementId;
        orra::IDocument* Document = nullptr;
        int FollowPoint = -1;
    };

    // A graphics-node reference whose plane is given (none: GetGraphicsPlane answers empty).
    class GraphicsNodeReferenceDouble : public ReferenceDouble<kiv::ITemporaryDimensionGraphicsNodeReference>
    {
    public:
        GraphicsNodeReferenceDouble() : ReferenceDouble("kiv::TemporaryDimensionGraphicsNodeReference") {}

        struct Plane
        {
            orra::Vector3d Origin;
            orra::Vector3d U;
            orra::Vector3d V;
            orra::Intervald URange;
            orra::Intervald VRange;
        };

        static orra::OwnerPtr<GraphicsNodeReferenceDouble> Create(const orra::Coordinate3d& coordinate, bool hasPlane,
                                                                  const Plane& plane = Plane())
        {
            orra::OwnerPtr<GraphicsNodeReferenceDouble> opRef(new GraphicsNodeReferenceDouble());
            opRef->Coordinate = coordinate;
            opRef->HasPlane = hasPlane;
            opRef->PlaneData = plane;
            return opRef;
        }

        orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView*) const override { return Coordinate; }
        orra::ElementId GetReferenceElementId() const override { return orra::ElementId::InvalidID; }
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> Clone() const override
        {
            return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(Create(Coordinate, HasPlane, PlaneData));
        }
        void ReportInputDataIds(orra::IDocument*, std::vector<RegenDataId>&) const override {}
        orra::OwnerPtr<orra::IGraphicsPlane> GetGraphicsPlane(const orra::IModelView*) const override
        {
            if (!HasPlane)
                return orra::OwnerPtr<orra::IGraphicsPlane>();
            orra::OwnerPtr<orra::IGraphicsPlane> opPlane = orra::IGraphicsPlane::Create();
            opPlane->Set(PlaneData.Origin, PlaneData.U, PlaneData.V, PlaneData.URange, PlaneData.VRange);
            return opPlane;
        }

        orra::Coordinate3d Coordinate;
        bool HasPlane = false;
        Plane PlaneData;
    };

    // A reference that is no persisted reference: a dimension cannot hold it.
    class ForeignReference final : public kiv::ITemporaryDimensionReference
    {
    public:
        orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView*) const override { return {}; }
        orra::ElementId GetReferenceElementId() const override { return orra::ElementId::InvalidID; }
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> Clone() const override
        {
            return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(new ForeignReference());
        }
        orra::ElementId GetTemporaryDimensionId() const override { return Id; }
        void SetTemporaryDimensionId(const orra::ElementId& id) override { Id = id; }
        void ReportInputDataIds(orra::IDocument*, std::vector<RegenDataId>&) const override {}

        orra::ElementId Id;
    };
}
