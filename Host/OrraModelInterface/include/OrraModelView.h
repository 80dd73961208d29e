#pragma once
// Model views. The view direction points from the eye into the scene; right and up span the
// screen.
#include "OrraElement.h"

namespace orra
{
    class IModelView : public IElement
    {
    public:
        virtual Vector3d GetOrigin() const = 0;
        virtual Vector3d GetViewDirection() const = 0;
        virtual Vector3d GetRightDirection() const = 0;
        virtual Vector3d GetUpDirection() const = 0;

        // {view id, "ViewOrigin" / "ViewDirection" / "ViewRightDirection" / "ViewUpDirection", -1}
        virtual RegenDataId GetFirstViewRdId() const = 0;
        virtual RegenDataId GetSecondViewRdId() const = 0;
        virtual RegenDataId GetThirdViewRdId() const = 0;
        virtual RegenDataId GetFourthViewRdId() const = 0;

        // The shape this view last drew for the element (or one a scene put there); null otherwise.
        virtual const IGraphicsElementShape* GetViewElementShape(const ElementId& elementId) const = 0;

        static const char* ClassType(); // "orra::IModelView"
    };
}
