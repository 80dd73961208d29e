#pragma once
// Where a text's anchor point (its position) lies on the text's box: a column (left, centre,
// right along the reading direction) and a row (top, middle, bottom across it). Recorded with
// the text; the platform lays out nothing by it.
#include <cstdint>

namespace orra
{
    enum class AnchorAlignmentType : int32_t
    {
        LeftTop = 0,
        CenterTop = 1,
        RightTop = 2,
        LeftMiddle = 3,
        CenterMiddle = 4,
        RightMiddle = 5,
        LeftBottom = 6,
        CenterBottom = 7,
        RightBottom = 8
    };
}
