/*
 * Sets the failure and answer switches of the node interfaces back to false, so that later
 * creations and queries behave normally.
 */
#include "OrraGraphicsNodeSwitches.h"

#include "OrraGraphicsBRepBody.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsPlane.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"

namespace orra
{
    // A new switch has to be added here by hand. The stores are separate, so a thread running at
    // the same time can see some switches reset and others not yet.
    void ResetGraphicsNodeSwitches()
    {
        IGraphicsNodeGroup::SetCreateFails(false);
        IGraphicsElementShape::SetCreateFails(false);
        IGraphicsCurve3d::SetCreateFails(false);
        IGraphicsCurve3d::SetAnswerWithoutGeometry(false);
        IGraphicsLine::SetCreateFails(false);
        IGraphicsText::SetCreateFails(false);
        IGraphicsZoomFree::SetCreateFails(false);
        IGraphicsPlane::SetCreateFails(false);
        IGraphicsBRepFace::SetCreateFails(false);
        IGraphicsBRepFace::SetAnswerWithoutPlane(false);
        IGraphicsBRepBody::SetCreateFails(false);
    }
}
