#pragma once
// Base of every geometry interface of the platform.
//
// Conventions shared by the whole module:
//   - Geometry is created through the static Create functions of the interfaces and handed
//     over in an OwnerPtr; an empty OwnerPtr means the input described no such object.
//   - No stored value is ever a NaN or an infinity: Create answers empty for non-finite
//     input, setters ignore it.
//   - Angles are radians, counter-clockwise about a normal (right-hand rule).
//   - Tolerances are those of OrraConstants.h: DOUBLE_EPS for unit vectors, angles and
//     degeneracy tests; functions that measure a distance take their tolerance as argument.
//   - Unbounded ranges are the finite values Constants::MATH_NEGINFINITY..MATH_INFINITY;
//     ranges are stored and read back, nothing is ever clipped by them.
//
// ObjectKind answers the class-type name of the object's most derived interface.
// QueryObject answers, as void*, the address of the sub-object of the interface whose
// interned class-type name is passed (static_cast<ICurve3d*>(this) for "orra::ICurve3d"),
// null for a null name or an interface the object does not implement. Names are compared by
// pointer only: pass the value of that interface's ClassType().

namespace orra
{
    // Turns off every test failure switch of this module: line (the chosen call disarmed too),
    // arc, plane, poly-curve and polygon creation, extrusion, point and curve projection.
    void ResetGeometrySwitches();

    class IGeometry
    {
    public:
        virtual ~IGeometry() = default;

        virtual const char* ObjectKind() const = 0;
        virtual void* QueryObject(const char* classType) const = 0;

        static const char* ClassType(); // "orra::IGeometry"
    };
}
