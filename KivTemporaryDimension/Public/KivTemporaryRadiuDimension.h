#pragma once
// The temporary dimension that measures a radius: from the centre (the other reference) to a
// point on the arc (the target reference), as both show in the dimension's view. Drawn only in
// its own view: the radius line, an arrowhead of two lines at the point on the arc, and the
// zoom-free value text at the middle of the line, reading along it.
#include <vector>

#include "ITemporaryDimension.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionKind.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraOwnerPtr.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryRadiuDimension
        : public TemporaryDimensionTwoReferenceKind<TemporaryRadiuDimension, ITemporaryRadiusDimension,
                                                    TemporaryDimensionType::Radius>
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryRadiuDimension();
        ~TemporaryRadiuDimension() override;

        // Creates the dimension element in the view's document and answers the dimension; null on
        // failure. Both references are taken over in every case. No target element id is set: the
        // dimension follows its measured element once a caller has set one.
        static TemporaryRadiuDimension* Create(orra::IModelView* pModelView,
                                               orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                               orra::OwnerPtr<ITemporaryDimensionReference> otherRef, double viewScale);

        // The kind's own operations.
        void UpdateByTargetElementChanged() override;
        // The radius line, the two arrow lines ending at the point on the arc, the value text; no
        // line width or style on any of them. Empty for an invalid dimension, and whenever a piece
        // cannot be made.
        orra::OwnerPtr<orra::IGraphicsElementShape> GetElementShape() const override;

        // ITemporaryDimension. Valid with both references, their origins apart in the view and
        // the data computed; the value (centre to point on the arc) and the text position are read
        // from the data as last computed, whatever the validity.
        bool IsValid() const override;
        orra::Coordinate3d GetTextPosition() const override;
        double GetValue() const override;

        // ITemporaryRadiusDimension: the target reference gives the point on the arc, the other
        // the centre. The non-const getters mark the dimension for a write; the setters recompute
        // the data and mark the dimension's "TargetElementUpdate" data changed.

        static void AddNdbTargetRefProperty();
        static void AddNdbOtherRefProperty();

    private:
    };
}
