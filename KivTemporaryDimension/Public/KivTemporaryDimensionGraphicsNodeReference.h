#pragma once
// A reference to one node of an element's drawn shape, a planar face or a curve, named by the
// host's graphics-node reference. For a view it answers a graphics plane: a face's plane placed
// by the node's transform, or, for a curve, the plane through the curve's projection on the
// view's work plane that holds the projection's start tangent and the view direction.
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraOwnerPtr.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionGraphicsNodeReference
        : public TemporaryDimensionReference,
          public ITemporaryDimensionGraphicsNodeReference
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionGraphicsNodeReference();
        ~TemporaryDimensionGraphicsNodeReference() override;

        // A reference holding the node reference given, which may be empty (a reference without
        // a node: no plane, no input).
        static orra::OwnerPtr<TemporaryDimensionGraphicsNodeReference> Create(
            orra::OwnerPtr<orra::IGraphicsNodeReference> nodeReference);

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        // The graphics plane's coordinate system; the default one when there is no plane.
        orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView* pModelView) const override;
        // The node's element; InvalidID without a node reference.
        orra::ElementId GetReferenceElementId() const override;
        orra::OwnerPtr<ITemporaryDimensionReference> Clone() const override;
        orra::ElementId GetTemporaryDimensionId() const override;
        void SetTemporaryDimensionId(const orra::ElementId& id) override;
        // The model-shape data id of the node's element, looked up in pDoc.
        void ReportInputDataIds(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override;
        orra::OwnerPtr<orra::IGraphicsPlane> GetGraphicsPlane(const orra::IModelView* pModelView) const override;

        static void AddNdbReferenceObjectProperty();

    private:
        void InitDefaultProperties();

        orra::OwnerPtr<orra::IGraphicsNodeReference> ReferenceObject;
    };
}
