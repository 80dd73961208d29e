#pragma once
// The temporary dimension that measures the angle of an arc through three references in its
// view, in degrees: the arc runs from the start reference's origin through the on-arc one's to
// the end reference's, all seen in the view's work plane, and may sweep more than half a turn.
// It is drawn like the arc dimension, only in the dimension's own view.
#include <vector>

#include "ITemporaryDimension.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionKind.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraOwnerPtr.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryArc3PtsDimension
        : public TemporaryDimensionKind<TemporaryArc3PtsDimension, ITemporaryArcBy3PtsDimension,
                                        TemporaryDimensionType::Arc>
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryArc3PtsDimension();
        ~TemporaryArc3PtsDimension() override;

        // Creates the dimension element in the view's document and answers the dimension; null on
        // failure. The three references are taken over in every case.
        static TemporaryArc3PtsDimension* Create(orra::IModelView* pModelView,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> opStartRef,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> opEndRef,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> opOnArcRef,
                                                 double viewScale);

        void ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const override;
        void UpdateByTargetElementChanged() override;
        orra::OwnerPtr<orra::IGraphicsElementShape> GetElementShape() const override;
        void ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override;

        // All three references present, the start and end origins apart in the view, and the data
        // computed (which decides whether the three points span an arc).
        bool IsValid() const override;
        orra::Coordinate3d GetTextPosition() const override;
        double GetValue() const override;

        ITemporaryDimensionReference* GetStartRef() override;
        const ITemporaryDimensionReference* GetStartRef() const override;
        void SetStartRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;
        ITemporaryDimensionReference* GetEndRef() override;
        const ITemporaryDimensionReference* GetEndRef() const override;
        void SetEndRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;
        ITemporaryDimensionReference* GetOnArcRef() override;
        const ITemporaryDimensionReference* GetOnArcRef() const override;
        void SetOnArcRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;

        // Notified stores of the reference properties, without recomputation.
        void SetStartRefProperty(ReferenceProperty reference);
        void SetEndRefProperty(ReferenceProperty reference);
        void SetOnArcRefProperty(ReferenceProperty reference);

        static void AddNdbStartRefProperty();
        static void AddNdbEndRefProperty();
        static void AddNdbOnArcRefProperty();

    private:
        ReferenceProperty StartRef;
        ReferenceProperty EndRef;
        ReferenceProperty OnArcRef;
    };
}
