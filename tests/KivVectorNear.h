/*
 * Gives tests a result that carries its own failure text; the 2D overload lifts its vectors to z =
 * 0 and hands them to the 3D one, so both follow one rule.
 */
#pragma once
// The one comparison of vectors in the tests: every component within the tolerance. On failure
// both vectors are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "OrraVector.h"

namespace kivtest
{
    inline ::testing::AssertionResult VectorNear(const orra::Vector3d& actual, const orra::Vector3d& expected,
                                                 double tolerance = 1e-9)
    {
        // A NaN component fails, since no comparison with NaN is true; a difference equal to the
        // tolerance passes.
        if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
            std::fabs(actual.z - expected.z) <= tolerance)
            return ::testing::AssertionSuccess();
        std::ostringstream text;
        // Seventeen significant digits tell any two distinct doubles apart in the message.
        text.precision(17);
        text << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
             << expected.y << ", " << expected.z << ") within " << tolerance;
        return ::testing::AssertionFailure() << text.str();
    }

    inline ::testing::AssertionResult VectorNear(const orra::Vector2d& actual, const orra::Vector2d& expected,
                                                 double tolerance = 1e-9)
    {
        return VectorNear(orra::Vector3d(actual.x, actual.y, 0.0), orra::Vector3d(expected.x, expected.y, 0.0),
                          tolerance);
    }
}
