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
        // Takes the curves over. Empty when the list is empty or holds an empty pointer (the
        // curves passed are released then).
        static OwnerPtr<IPolyCurve> Create(std::vector<OwnerPtr<ICurve2d>> curves);

        virtual int GetCurveCount() const = 0;
        // Null for an index out of range.
        virtual const ICurve2d* GetCurve(int index) const = 0;

        // A deep copy.
        virtual OwnerPtr<IPolyCurve> Clone() const = 0;

        static const char* ClassType(); // "orra::IPolyCurve"
    };
}
