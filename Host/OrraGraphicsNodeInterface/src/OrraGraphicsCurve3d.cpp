// Curve and line nodes.
#include "OrraGraphicsCurve3d.h"

#include <atomic>

#include "OrraClassType.h"
#include "OrraFailureSwitch.h"
#include "OrraGraphicsNodeImpl.h"

namespace orra
{
    namespace
    {
        FailureSwitch s_curveCreateSwitch;
        // Read on each GetGeometry call rather than stored per node, so switching it also changes
        // what existing curve nodes answer.
        std::atomic<bool> s_curveWithoutGeometry{false};
        std::atomic<bool> s_lineCreateFails{false};

        class GraphicsCurve3d final : public GraphicsNodeBase<IGraphicsCurve3d>
        {
        public:
            explicit GraphicsCurve3d(OwnerPtr<ICurve3d> curve) : m_curve(std::move(curve)) {}

            const ICurve3d* GetGeometry() const override
            {
                // The curve stays owned while hidden; once the switch is off again, the same
                // pointer comes back.
                return IGraphicsCurve3d::GetAnswerWithoutGeometry() ? nullptr : m_curve.get();
            }

        private:
            // Never null, because Create, the one place that builds this class, returns early when
            // the copy is empty.
            OwnerPtr<ICurve3d> m_curve;
        };

        class GraphicsLine final : public GraphicsNodeBase<IGraphicsLine>
        {
        public:
            GraphicsLine(const Vector3d& start, const Vector3d& end) : m_start(start), m_end(end) {}

            Vector3d GetStartPoint() const override { return m_start; }
            Vector3d GetEndPoint() const override { return m_end; }

        private:
            // Both points are fixed at construction and were checked by Create, so the getters
            // never answer a non-finite point.
            Vector3d m_start;
            Vector3d m_end;
        };
    }

    // CountCall stands left of the || so that it runs before the null test. After
    // SetCreateFailsAtCall(2), Create(nullptr) uses up call one, and the next Create answers empty
    // even for a good curve.
    OwnerPtr<IGraphicsCurve3d> IGraphicsCurve3d::Create(const ICurve3d* curve)
    {
        // Every call counts, so a chosen call fails whatever it was given.
        if (s_curveCreateSwitch.CountCall() || curve == nullptr)
            return nullptr;
        // Copying before the node is built keeps the caller's curve out of the node, and a failed
        // copy leaves no half-built node behind.
        OwnerPtr<ICurve3d> copy = curve->Clone();
        if (!copy)
            return nullptr;
        return OwnerPtr<IGraphicsCurve3d>(new GraphicsCurve3d(std::move(copy)));
    }

    const char* IGraphicsCurve3d::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsCurve3d"); }
    void IGraphicsCurve3d::SetCreateFails(bool fails) { s_curveCreateSwitch.SetFails(fails); }
    bool IGraphicsCurve3d::GetCreateFails() { return s_curveCreateSwitch.GetFails(); }
    void IGraphicsCurve3d::SetCreateFailsAtCall(int callNumber) { s_curveCreateSwitch.SetFailsAtCall(callNumber); }
    void IGraphicsCurve3d::SetAnswerWithoutGeometry(bool without) { s_curveWithoutGeometry.store(without); }
    bool IGraphicsCurve3d::GetAnswerWithoutGeometry() { return s_curveWithoutGeometry.load(); }

    OwnerPtr<IGraphicsLine> IGraphicsLine::Create(const Vector3d& start, const Vector3d& end)
    {
        if (!start.IsFinite() || !end.IsFinite() || GetCreateFails())
            return nullptr;
        return OwnerPtr<IGraphicsLine>(new GraphicsLine(start, end));
    }

    const char* IGraphicsLine::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsLine"); }
    // Separate from the curve switch: turning line creation off leaves IGraphicsCurve3d::Create
    // working, and the reverse.
    void IGraphicsLine::SetCreateFails(bool fails) { s_lineCreateFails.store(fails); }
    bool IGraphicsLine::GetCreateFails() { return s_lineCreateFails.load(); }
}
