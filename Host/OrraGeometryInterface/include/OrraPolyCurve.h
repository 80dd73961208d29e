#pragma once
// A chain of 2-D curves in plane parameters, kept in the order given. The chain is not
// checked for continuity or closure.
#include <vector>

#include "OrraCurve2d.h"

namespace orra
{
    class IPolyCurve : public IGeometry
    {
    public:
        // Takes the curves over. Empty when the list is empty, holds an empty pointer, or while
        // the creation failure switch is on (the curves passed are released then).
        static OwnerPtr<IPolyCurve> Create(std::vector<OwnerPtr<ICurve2d>> curves);

        virtual int GetCurveCount() const = 0;
        // Null for an index out of range.
        virtual const ICurve2d* GetCurve(int index) const = 0;

        // A deep copy.
        virtual OwnerPtr<IPolyCurve> Clone() const = 0;

        // Test switch: while on, Create answers empty (Clone is not affected). Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();

        static const char* ClassType(); // "orra::IPolyCurve"
    };
}
