#pragma once
// Enumerations shared by the temporary dimensions and their references.
#include <cstdint>

namespace kiv
{
    // Driven type of a dimension (persisted as DrivedType).
    enum class TemporaryDimensionDrivedType : int32_t
    {
        Default = 0,
        // Given to a length dimension's creation with a valid target element: it gets grip points.
        WithGripPoints = 2
    };

    // Kind code a dimension answers.
    enum class TemporaryDimensionType : int32_t
    {
        Length = 0,
        Arc = 1, // both arc kinds
        Radius = 3
    };

    // How a positioning reference takes its direction.
    enum class PositioningReferenceDirectionType : int32_t
    {
        Invalid = -1,
        ElementCoordinateXAxis = 0,
        ElementCoordinateYAxis = 1,
        CurveTangent = 2,
        CurveReversedTangent = 3,
        LineDirectionOrArcRadial = 4,
        ConstantDirection = 5
    };

    // Which end of a length dimension a grip point belongs to.
    enum class TemporaryDimensionGripPointType : int32_t
    {
        TargetEnd = 0,
        OtherEnd = 1
    };

    // On which side a length dimension draws its witness lines, dimension line and text.
    enum class TemporaryLengthDimensionTextSideType : int32_t
    {
        Auto = 0,
        Left = 1,
        Right = 2
    };
}
