#pragma once
// Render layers a shape is drawn on, from the back to the front.
#include <cstdint>

namespace orra
{
    enum class GraphicsRenderLayer : int32_t
    {
        Background = 0,
        Model = 1,
        ModelTransparent = 2,
        Annotation = 3,
        AnnotationText = 4,
        Overlay = 5,
        Handles = 6,
        Highlight = 7,
        Preview = 8,
        TransientAnnotation = 9,
        Topmost = 10
    };
}
