#pragma once
// One dimension of each arc kind in a plan view, for the arc benchmarks and their instruction
// counts: the arc kind's vertex at the origin with its first side along X and its target at
// (0, 100, 0); the three-point kind from (100, 0, 0) through (70.71, 70.71, 0) to (0, 100, 0). Both
// measure 90 degrees on direction references, as the length dimension's benchmark does. Beside
// them, the bare arithmetic of each data computation on the same inputs.
#include <cmath>
#include <memory>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivCommonStyles.h"
#include "KivTemporaryDimensionBase.h"
#include "OrraCoordinate3d.h"
#include "OrraDocument.h"
#include "OrraGraphicsElementShape.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"
#include "OrraVector.h"

namespace kivbench
{
    enum class ArcBenchKind
    {
        Arc,
        ThreePoints
    };

    class OneArcDimension
    {
    public:
        explicit OneArcDimension(ArcBenchKind kind)
        {
            using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;
            using orra::Vector3d;
            m_view = m_document.CreateModelView(Vector3d::Zero, Vector3d::NegaUnitZ, Vector3d::UnitX, Vector3d::UnitY,
                                                L"Plan");
            kiv::CommonModelStyles::AddTemporaryDimensionStyles(m_document);
            auto at = [](const Vector3d& origin, const Vector3d& x) {
                return RefPtr(
                    kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(origin, x, Vector3d::UnitZ)));
            };
            const double h = 100.0 * std::sqrt(0.5);
            if (kind == ArcBenchKind::Arc)
                m_dimension = kiv::ITemporaryArcDimension::Create(m_view, at({0, 100, 0}, Vector3d::UnitY),
                                                                  at(Vector3d::Zero, Vector3d::UnitX), 1.0);
            else
                m_dimension = kiv::ITemporaryArcBy3PtsDimension::Create(m_view, at({100, 0, 0}, Vector3d::UnitX),
                                                                        at({0, 100, 0}, Vector3d::UnitX),
                                                                        at({h, h, 0}, Vector3d::UnitX), 1.0);
            m_base = static_cast<kiv::TemporaryDimensionBase*>(
                m_dimension->QueryObject(kiv::TemporaryDimensionBase::ClassType()));
            ClearJournals();
        }

        void Update() { m_dimension->Update(); }
        orra::OwnerPtr<orra::IGraphicsElementShape> BuildShape() const { return m_base->GetElementShape(); }
        double GetValue() const { return m_dimension->GetValue(); }
        void ClearJournals()
        {
            m_document.GetHostRegenerator()->ClearJournals();
            orra::NdbDataChangeUtils::ClearRecords();
        }

    private:
        orra::Document m_document;
        orra::ModelView* m_view = nullptr;
        kiv::ITemporaryDimension* m_dimension = nullptr;
        kiv::TemporaryDimensionBase* m_base = nullptr;
    };

    // The inputs of an arithmetic run: the references' origins and axes and the view's work plane.
    struct ArcArithmeticInputs
    {
        orra::Vector3d First{0, 100, 0};       // the target, or the start
        orra::Vector3d Second{0, 0, 0};        // the vertex, or the end
        orra::Vector3d Third{70.71, 70.71, 0}; // the on-arc point (three points only)
        orra::Vector3d XAxis{1, 0, 0};         // the vertex's first side (arc only)
        orra::Vector3d PlaneOrigin{0, 0, 0};
        orra::Vector3d ViewDirection{0, 0, -1};
        double ViewScale = 1.0;
    };

    // The points of the dimension arc and its witness lines, as the data stores them.
    struct ArcArithmeticResult
    {
        orra::Vector3d T, O, M, Mid, C, Tws, Twe, Ows, Owe, Dt, Do;
    };

    inline orra::Vector3d Project(const orra::Vector3d& p, const ArcArithmeticInputs& in)
    {
        const orra::Vector3d n = -in.ViewDirection;
        return p - n * (p - in.PlaneOrigin).Dot(n);
    }

    inline void WitnessLines(ArcArithmeticResult& r, double R, double s, bool otherFromCentre)
    {
        r.T = r.C + r.Dt * R;
        r.O = r.C + r.Do * R;
        r.Mid = r.C + r.M * R;
        r.Tws = r.T - r.Dt * (36.0 * s);
        r.Twe = r.T + r.Dt * (8.0 * s);
        r.Ows = otherFromCentre ? r.C : r.O - r.Do * (36.0 * s);
        r.Owe = r.O + r.Do * (8.0 * s);
    }

    // The arc kind: the centre and target projected, the target's direction and distance, the
    // radius, the middle direction (the bisector), the ends and the witness lines.
    inline ArcArithmeticResult ArcDataArithmetic(const ArcArithmeticInputs& in)
    {
        ArcArithmeticResult r;
        const orra::Vector3d target = Project(in.First, in);
        r.C = Project(in.Second, in);
        const orra::Vector3d d = target - r.C;
        const double distance = d.Length();
        r.Dt = d / distance;
        r.Do = in.XAxis;
        r.M = (r.Do + r.Dt).Normalized();
        WitnessLines(r, distance + 52.0 * in.ViewScale, in.ViewScale, true);
        return r;
    }

    // The three-point kind: the three points projected, the centre of their circle and its
    // radius, the middle of the arc from the start through the on-arc point to the end (by its
    // angles about the normal), the directions, the ends and the witness lines.
    inline ArcArithmeticResult Arc3PtsDataArithmetic(const ArcArithmeticInputs& in)
    {
        ArcArithmeticResult r;
        const orra::Vector3d p0 = Project(in.First, in), p1 = Project(in.Second, in), p2 = Project(in.Third, in);
        const orra::Vector3d a = p1 - p0, b = p2 - p0, axb = a.Cross(b);
        r.C = p0 + (b * a.SqrLength() - a * b.SqrLength()).Cross(axb) / (2.0 * axb.SqrLength());
        const orra::Vector3d n = -axb / axb.Length();
        const double radius = (p0 - r.C).Length();
        const orra::Vector3d x = (p0 - r.C) / radius, y = n.Cross(x);
        auto angle = [&](const orra::Vector3d& p)
        {
            const orra::Vector3d v = p - r.C;
            const double t = std::atan2(v.Dot(y), v.Dot(x));
            return t < 0 ? t + 2.0 * 3.14159265358979323846 : t;
        };
        const double half = 0.5 * angle(p1);
        r.M = x * std::cos(half) + y * std::sin(half);
        r.Dt = x;
        r.Do = (p1 - r.C) / radius;
        WitnessLines(r, radius + 52.0 * in.ViewScale, in.ViewScale, false);
        return r;
    }

    // The inputs that match each kind's one dimension above, and its arithmetic.
    inline ArcArithmeticInputs ArithmeticInputsOf(ArcBenchKind kind)
    {
        ArcArithmeticInputs inputs;
        if (kind == ArcBenchKind::ThreePoints)
        {
            inputs.First = orra::Vector3d(100, 0, 0);
            inputs.Second = orra::Vector3d(0, 100, 0);
        }
        return inputs;
    }
    inline ArcArithmeticResult (*ArithmeticOf(ArcBenchKind kind))(const ArcArithmeticInputs&)
    {
        return kind == ArcBenchKind::Arc ? &ArcDataArithmetic : &Arc3PtsDataArithmetic;
    }
}
