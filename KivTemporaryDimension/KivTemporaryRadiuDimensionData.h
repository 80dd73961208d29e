#pragma once
// The computed geometry of a radius dimension: the centre, the point on the arc where the arrow
// points, the arrow's two back corners and the view's directions, worked out from its references.
//
// With C the other reference's origin and P the target's, both projected onto the view's work
// plane, D = unit(P - C), V the view direction and s = 10 x the view scale, a successful
// computation gives
//
//                         L = P - 2s D + s/2 B     (LeftCornerPt)
//                         |`-.
//     C ------------------+---> P        B = unit(D x -V), across the line in the view plane,
//                         |.-'           pointing from R to L
//                         R = P - 2s D - s/2 B     (RightCornerPt)
//
// A failed computation stores nothing: the data stays as Clear left it (all zero, invalid).
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraVector.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryRadiuDimensionData
        : public TemporaryDimensionKindData<TemporaryRadiuDimensionData>
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryRadiuDimensionData();
        ~TemporaryRadiuDimensionData() override;

        // Computes and stores all seven vectors from the radius dimension, then IsValid; false,
        // storing nothing, when a check fails.
        bool InitData(TemporaryDimensionBase* pDimension) override;
        // Every vector zero, IsValid false; each a notified write.
        bool Clear() override;

        // C: the centre.
        const orra::Vector3d& GetCenterPt() const { return CenterPt; }
        // P: the point on the arc, the arrow's tip.
        const orra::Vector3d& GetOnArcPt() const { return OnArcPt; }
        // B: the unit direction across the radius line in the view plane.
        const orra::Vector3d& GetBottomDirection() const { return BottomDirection; }
        // The arrow's back corners, on the B side and on the other.
        const orra::Vector3d& GetLeftCornerPt() const { return LeftCornerPt; }
        const orra::Vector3d& GetRightCornerPt() const { return RightCornerPt; }
        // V, R: the view's directions when the data was computed.
        const orra::Vector3d& GetViewDirection() const { return ViewDirection; }
        const orra::Vector3d& GetRightDirection() const { return RightDirection; }

        void SetCenterPt(const orra::Vector3d& point);
        void SetOnArcPt(const orra::Vector3d& point);
        void SetBottomDirection(const orra::Vector3d& direction);
        void SetLeftCornerPt(const orra::Vector3d& point);
        void SetRightCornerPt(const orra::Vector3d& point);
        void SetViewDirection(const orra::Vector3d& direction);
        void SetRightDirection(const orra::Vector3d& direction);

        static void AddNdbCenterPtProperty();
        static void AddNdbOnArcPtProperty();
        static void AddNdbBottomDirectionProperty();
        static void AddNdbLeftCornerPtProperty();
        static void AddNdbRightCornerPtProperty();
        static void AddNdbViewDirectionProperty();
        static void AddNdbRightDirectionProperty();

    private:
        orra::Vector3d CenterPt;
        orra::Vector3d OnArcPt;
        orra::Vector3d BottomDirection;
        orra::Vector3d LeftCornerPt;
        orra::Vector3d RightCornerPt;
        orra::Vector3d ViewDirection;
        orra::Vector3d RightDirection;
    };
}
