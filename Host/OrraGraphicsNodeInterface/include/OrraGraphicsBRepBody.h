#pragma once
// A solid body node of a boundary representation.
#include "OrraBody.h"
#include "OrraGraphicsNode.h"

namespace orra
{
    class IGraphicsBRepBody : public IGraphicsNode
    {
    public:
        // A node taking the body over. Empty for an empty body or while the creation switch is
        // on; the body handed over is released then.
        static OwnerPtr<IGraphicsBRepBody> Create(OwnerPtr<IBody> body);

        // The body, owned by the node; never null.
        virtual const IBody* GetBody() const = 0;

        static const char* ClassType(); // "orra::IGraphicsBRepBody"

        // Test switch: while on, Create answers empty. Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
    };
}
