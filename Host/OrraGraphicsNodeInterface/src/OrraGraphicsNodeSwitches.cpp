/*
 * Puts the failure switches of the node types back to false and their call numbers back to 0. The
 * switches are static and outlive the nodes, so a value left set would still act on later
 * creations.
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
    void ResetGraphicsNodeSwitches()
    {
        IGraphicsNodeGroup::SetCreateFails(false);
        IGraphicsElementShape::SetCreateFails(false);
        // Setting the flag and setting the call number are separate calls, so types with both need
        // both resets.
        IGraphicsElementShape::SetCreateFailsAtCall(0);
        IGraphicsCurve3d::SetCreateFails(false);
        IGraphicsCurve3d::SetCreateFailsAtCall(0);
        IGraphicsCurve3d::SetAnswerWithoutGeometry(false);
        IGraphicsLine::SetCreateFails(false);
        IGraphicsText::SetCreateFails(false);
        IGraphicsText::SetCreateFailsAtCall(0);
        IGraphicsZoomFree::SetCreateFails(false);
        IGraphicsPlane::SetCreateFails(false);
        IGraphicsBRepFace::SetCreateFails(false);
        IGraphicsBRepFace::SetAnswerWithoutPlane(false);
        IGraphicsBRepBody::SetCreateFails(false);
    }
}
