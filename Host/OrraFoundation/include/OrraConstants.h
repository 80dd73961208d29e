#pragma once
// Numeric constants shared by the whole platform.
//
// Tolerances:
//   DOUBLE_EPS             1e-9  numeric comparisons, unit vectors and angles
//   LENGTH_EPS             1e-6  model lengths
//   DISTANCE_ITERATION_EPS 1e-6  "is this point on that curve"
// Unbounded ranges are the finite values +/-1e8 (never IEEE infinities): far beyond any
// model extent, yet a plane corner at that range still projects without overflow or NaN.
// No operation clips anything by such a range.

namespace orra
{
    using Bool = bool;

    struct Constants
    {
        static constexpr double DOUBLE_EPS = 1e-9;
        static constexpr double LENGTH_EPS = 1e-6;
        static constexpr double DISTANCE_ITERATION_EPS = 1e-6;
        static constexpr double MATH_PI = 3.14159265358979323846;
        static constexpr double MATH_PI_2 = MATH_PI / 2.0;
        static constexpr double MATH_PI_4 = MATH_PI / 4.0;
        static constexpr double MATH_3PI_2 = MATH_PI * 1.5;
        static constexpr double MATH_2PI = MATH_PI * 2.0;
        static constexpr double MATH_INFINITY = 1.0e8;
        static constexpr double MATH_NEGINFINITY = -1.0e8;
    };
}
