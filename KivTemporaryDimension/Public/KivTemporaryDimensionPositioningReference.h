#pragma once
// A reference to a position on a model element: an axis of one of the element's coordinate
// systems shifted by point offsets, or a point at a relative parameter on the element's position
// curve with the curve's tangent (either way), the line's direction or the arc's radial
// direction, or a constant direction there. Only the element's id and the rule are kept; the
// coordinate system is worked out anew from the element's current state on every request.
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionReference.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraElementId.h"
#include "OrraVector.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionPositioningReference
        : public TemporaryDimensionReference,
          public ITemporaryDimensionPositioningReference
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionPositioningReference();
        ~TemporaryDimensionPositioningReference() override;
        // Copies are made by the host's schema-driven copy (Clone), never member by member.
        TemporaryDimensionPositioningReference(const TemporaryDimensionPositioningReference&) = delete;
        TemporaryDimensionPositioningReference& operator=(const TemporaryDimensionPositioningReference&) = delete;

        // A reference to pElement (its document and id) with the direction type and the origin
        // offsets of types 0 and 1. Neither is checked. Empty for a null element (warned).
        static orra::OwnerPtr<TemporaryDimensionPositioningReference> Create(const orra::IElement* pElement,
                                                                             PositioningReferenceDirectionType type,
                                                                             const orra::Vector3d& offsets);
        // The same with the relative position on the position curve of types 2 to 5 (not
        // clamped to [0, 1]).
        static orra::OwnerPtr<TemporaryDimensionPositioningReference> Create(const orra::IElement* pElement,
                                                                             PositioningReferenceDirectionType type,
                                                                             double factor);

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView* pModelView) const override;
        orra::ElementId GetReferenceElementId() const override;
        orra::OwnerPtr<ITemporaryDimensionReference> Clone() const override;
        orra::ElementId GetTemporaryDimensionId() const override;
        void SetTemporaryDimensionId(const orra::ElementId& id) override;
        // The element's position data ids, as its position reporter names them, looked up in pDoc.
        void ReportInputDataIds(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override;

        void SetReferenceFactor(double factor) override;
        double GetReferenceFactor() const override;
        void SetReferenceDirectionType(const PositioningReferenceDirectionType& type) override;
        PositioningReferenceDirectionType GetReferenceDirectionType() const override;
        void SetConstRefDir(const orra::Vector3d& direction) override;
        orra::Vector3d GetConstRefDir() const override;
        orra::Vector3d GetRefPointOffsets() const override;
        // The document is left as it is.
        void SetReferenceElementId(const orra::ElementId& id) override;

        static void AddNdbpDocumentProperty();
        static void AddNdbRefElementIdProperty();
        static void AddNdbReferenceFactorProperty();
        static void AddNdbRefDirTypeProperty();
        static void AddNdbConstRefDirProperty();
        static void AddNdbRefPointOffsetsProperty();
        static void MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);

    private:
        void InitDefaultProperties();
        // A new reference to the element (its document and id) with the direction type.
        static orra::OwnerPtr<TemporaryDimensionPositioningReference> CreateFor(const orra::IElement& element,
                                                                                PositioningReferenceDirectionType type);
        // Every living reference is in the library's list of them (from its construction to its
        // destruction), so that a document being destroyed is forgotten by every reference that
        // borrows it: m_pDocument is never read after its document is gone.
        void LinkLiving();
        void UnlinkLiving();
        static void ForgetDocument(const orra::IDocument* pDocument);

        // The document of the referenced element, borrowed; written without notification; null
        // again once that document is destroyed.
        orra::IDocument* m_pDocument;
        orra::ElementId RefElementId;
        double ReferenceFactor;
        PositioningReferenceDirectionType RefDirType;
        orra::Vector3d ConstRefDir;
        orra::Vector3d RefPointOffsets;
        TemporaryDimensionPositioningReference* m_pPreviousLiving;
        TemporaryDimensionPositioningReference* m_pNextLiving;
    };
}
