#pragma once
// Module-internal construction of graphics planes, past the creation switch: module code that
// needs a plane of its own (a face answering its plane) is not reached by the test switch.
#include "OrraGraphicsPlane.h"

namespace orra
{
    namespace graphics
    {
        // What IGraphicsPlane::Create answers with its switch off.
        OwnerPtr<IGraphicsPlane> MakeDefaultPlane();
    }
}
