#pragma once
// The computed geometry of the two arc kinds: the dimension arc around its centre C with radius R,
// the witness lines at its two ends and the view's directions, worked out in the view's work plane.
//
// Arc kind (vertex and first side from the other reference, second side towards the target):
//   C = the other origin, Xo = its X axis as given, Dt = unit(target origin - C), r = |target - C|;
//   R = 200 s for a proxy target, else r + 52 s;  T = C + Dt R,  O = C + Xo R;
//   middle direction unit(Xo + Dt), or N x Xo for opposite sides (N the work plane's normal).
// Three-point kind: the host arc through the projected start, end and on-arc origins gives C and r;
//   R = r + 52 s; T, O and the middle lie at R from C towards the start, the end and the arc's middle.
// Both: witness lines from T - D 36 s (the arc kind's other one from C) to D 8 s beyond the arc.
//
// Data marked valid always rebuilds its dimension arc (from T through the middle point to O): a
// computation whose points are not finite, coincide, or do not span an arc fails silently and
// stores nothing, the data staying as Clear left it (all zero, invalid).
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraVector.h"

namespace orra
{
    class IModelView;
}

namespace kiv
{
    class TemporaryArcDimension;
    class TemporaryArc3PtsDimension;

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryArcDimensionData
        : public TemporaryDimensionKindData<TemporaryArcDimensionData>
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryArcDimensionData();
        ~TemporaryArcDimensionData() override;

        // Runs the computation of the dimension's kind and stores its result in IsValid; false
        // without touching IsValid for a dimension of another kind.
        bool InitData(TemporaryDimensionBase* pDimension) override;
        // Every vector zero, IsValid false; each a notified write.
        bool Clear() override;

        // The two computations; each stores all fourteen vectors, or nothing.
        bool InitByArcDimension(const TemporaryArcDimension* pArcDimension);
        bool InitByArc3PtsDimension(const TemporaryArc3PtsDimension* pArc3ptsDimension);

        // T and O, the ends of the dimension arc, and its middle point and direction from C.
        const orra::Vector3d& GetDimensionLineTargetPt() const { return DimensionLineTargetPt; }
        const orra::Vector3d& GetDimensionLineOtherPt() const { return DimensionLineOtherPt; }
        const orra::Vector3d& GetDimensionLineMiddlePt() const { return DimensionLineMiddlePt; }
        const orra::Vector3d& GetDimensionLineMiddleDirection() const { return DimensionLineMiddleDirection; }
        // C.
        const orra::Vector3d& GetDimensionCenterPt() const { return DimensionCenterPt; }
        // The witness lines: inner and outer ends, and their directions from C.
        const orra::Vector3d& GetTargetWitnessLineStartPt() const { return TargetWitnessLineStartPt; }
        const orra::Vector3d& GetTargetWitnessLineEndPt() const { return TargetWitnessLineEndPt; }
        const orra::Vector3d& GetOtherWitnessLineStartPt() const { return OtherWitnessLineStartPt; }
        const orra::Vector3d& GetOtherWitnessLineEndPt() const { return OtherWitnessLineEndPt; }
        const orra::Vector3d& GetTargetWitnessLineDirection() const { return TargetWitnessLineDirection; }
        const orra::Vector3d& GetOtherWitnessLineDirection() const { return OtherWitnessLineDirection; }
        // The view's directions when the data was computed.
        const orra::Vector3d& GetViewDirection() const { return ViewDirection; }
        const orra::Vector3d& GetRightDirection() const { return RightDirection; }
        const orra::Vector3d& GetUpDirection() const { return UpDirection; }

        void SetDimensionLineTargetPt(const orra::Vector3d& point);
        void SetDimensionLineOtherPt(const orra::Vector3d& point);
        void SetDimensionLineMiddlePt(const orra::Vector3d& point);
        void SetDimensionLineMiddleDirection(const orra::Vector3d& direction);
        void SetDimensionCenterPt(const orra::Vector3d& point);
        void SetTargetWitnessLineStartPt(const orra::Vector3d& point);
        void SetTargetWitnessLineEndPt(const orra::Vector3d& point);
        void SetOtherWitnessLineStartPt(const orra::Vector3d& point);
        void SetOtherWitnessLineEndPt(const orra::Vector3d& point);
        void SetTargetWitnessLineDirection(const orra::Vector3d& direction);
        void SetOtherWitnessLineDirection(const orra::Vector3d& direction);
        void SetViewDirection(const orra::Vector3d& direction);
        void SetRightDirection(const orra::Vector3d& direction);
        void SetUpDirection(const orra::Vector3d& direction);

        static void AddNdbDimensionLineTargetPtProperty();
        static void AddNdbDimensionLineOtherPtProperty();
        static void AddNdbDimensionLineMiddlePtProperty();
        static void AddNdbDimensionLineMiddleDirectionProperty();
        static void AddNdbDimensionCenterPtProperty();
        static void AddNdbTargetWitnessLineStartPtProperty();
        static void AddNdbTargetWitnessLineEndPtProperty();
        static void AddNdbOtherWitnessLineStartPtProperty();
        static void AddNdbOtherWitnessLineEndPtProperty();
        static void AddNdbTargetWitnessLineDirectionProperty();
        static void AddNdbOtherWitnessLineDirectionProperty();
        static void AddNdbViewDirectionProperty();
        static void AddNdbRightDirectionProperty();
        static void AddNdbUpDirectionProperty();

    private:
        // What a computation found of the dimension arc; stored, with the witness lines, when
        // every point is finite and the arc through them can be rebuilt. Nothing is stored
        // otherwise.
        struct DimensionArc;
        bool StoreDimensionArc(const DimensionArc& arc, const orra::IModelView& modelView, double viewScale);

        orra::Vector3d DimensionLineTargetPt;
        orra::Vector3d DimensionLineOtherPt;
        orra::Vector3d DimensionLineMiddlePt;
        orra::Vector3d DimensionLineMiddleDirection;
        orra::Vector3d DimensionCenterPt;
        orra::Vector3d TargetWitnessLineStartPt;
        orra::Vector3d TargetWitnessLineEndPt;
        orra::Vector3d OtherWitnessLineStartPt;
        orra::Vector3d OtherWitnessLineEndPt;
        orra::Vector3d TargetWitnessLineDirection;
        orra::Vector3d OtherWitnessLineDirection;
        orra::Vector3d ViewDirection;
        orra::Vector3d RightDirection;
        orra::Vector3d UpDirection;
    };
}
