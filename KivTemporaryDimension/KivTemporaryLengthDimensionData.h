#pragma once
// The computed geometry of a length dimension: where its dimension line and witness lines lie
// in its view and the directions it is drawn with, worked out from its two references.
//
// With s the dimension's view scale, P the target dimension point and Q the other one, a
// successful computation gives: D a unit measuring direction in the view's work plane;
// A = P + 16 s W; T = A + 52 s W; O = T + the part of (Q - T) along D; B = Q + 16 s unit(O - Q).
// A failed computation stores nothing: the data stays as Clear left it (all zero, invalid).
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraVector.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryLengthDimensionData
        : public TemporaryDimensionKindData<TemporaryLengthDimensionData>
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryLengthDimensionData();
        ~TemporaryLengthDimensionData() override;

        // Computes and stores all eight vectors from the length dimension, then IsValid; false,
        // storing nothing, when a check fails.
        bool InitData(TemporaryDimensionBase* pDimension) override;
        // Every vector zero, IsValid false; each a notified write.
        bool Clear() override;

        // T, O: the ends of the dimension line.
        const orra::Vector3d& GetDimensionLineTargetPt() const { return DimensionLineTargetPt; }
        const orra::Vector3d& GetDimensionLineOtherPt() const { return DimensionLineOtherPt; }
        // D: the unit measuring direction.
        const orra::Vector3d& GetDimensionDirection() const { return DimensionDirection; }
        // A, B: the starts of the witness lines, which end at T and O.
        const orra::Vector3d& GetTargetWitnessLineStartPt() const { return TargetWitnessLineStartPt; }
        const orra::Vector3d& GetOtherWitnessLineStartPt() const { return OtherWitnessLineStartPt; }
        // W: from the target reference toward the dimension line.
        const orra::Vector3d& GetWitnessLineDirection() const { return WitnessLineDirection; }
        // V, R: the view's directions when the data was computed.
        const orra::Vector3d& GetViewDirection() const { return ViewDirection; }
        const orra::Vector3d& GetRightDirection() const { return RightDirection; }

        void SetDimensionLineTargetPt(const orra::Vector3d& point);
        void SetDimensionLineOtherPt(const orra::Vector3d& point);
        void SetDimensionDirection(const orra::Vector3d& direction);
        void SetTargetWitnessLineStartPt(const orra::Vector3d& point);
        void SetOtherWitnessLineStartPt(const orra::Vector3d& point);
        void SetWitnessLineDirection(const orra::Vector3d& direction);
        void SetViewDirection(const orra::Vector3d& direction);
        void SetRightDirection(const orra::Vector3d& direction);

        static void AddNdbDimensionLineTargetPtProperty();
        static void AddNdbDimensionLineOtherPtProperty();
        static void AddNdbDimensionDirectionProperty();
        static void AddNdbTargetWitnessLineStartPtProperty();
        static void AddNdbOtherWitnessLineStartPtProperty();
        static void AddNdbWitnessLineDirectionProperty();
        static void AddNdbViewDirectionProperty();
        static void AddNdbRightDirectionProperty();

    private:
        orra::Vector3d DimensionLineTargetPt;
        orra::Vector3d DimensionLineOtherPt;
        orra::Vector3d DimensionDirection;
        orra::Vector3d TargetWitnessLineStartPt;
        orra::Vector3d OtherWitnessLineStartPt;
        orra::Vector3d WitnessLineDirection;
        orra::Vector3d ViewDirection;
        orra::Vector3d RightDirection;
    };
}
