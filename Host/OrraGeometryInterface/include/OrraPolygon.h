#pragma once
// A planar region bounded by poly-curves (plane parameters), kept in the order added.
#include "OrraPolyCurve.h"

namespace orra
{
    class IPolygon : public IGeometry
    {
    public:
        // An empty polygon; empty while the creation failure switch is on.
        static OwnerPtr<IPolygon> Create();

        // Takes the poly-curve over and answers true; an empty pointer is ignored (false).
        virtual bool AddPolyCurve(OwnerPtr<IPolyCurve> polyCurve) = 0;
        virtual int GetPolyCurveCount() const = 0;
        // Null for an index out of range.
        virtual const IPolyCurve* GetPolyCurve(int index) const = 0;

        // A deep copy.
        virtual OwnerPtr<IPolygon> Clone() const = 0;

        // Test switch: while on, Create answers empty (Clone is not affected). Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();

        static const char* ClassType(); // "orra::IPolygon"
    };
}
