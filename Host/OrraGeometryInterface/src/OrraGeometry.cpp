// Class-type names of the geometry interfaces.
#include "OrraClassType.h"
#include "OrraGeometryImpl.h"

namespace orra
{
    // Each interface needs a spelling of its own: QueryInterfaces matches by pointer, so two
    // interfaces sharing a name would share the interned pointer and the first one listed would
    // answer for both.
    const char* IGeometry::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGeometry"); }
    const char* ICurve3d::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ICurve3d"); }
    const char* ILine3d::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ILine3d"); }
    const char* IArc3d::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IArc3d"); }
    const char* ICurve2d::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ICurve2d"); }
    const char* ILine2d::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ILine2d"); }
    const char* IArc2d::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IArc2d"); }
    const char* IPlane::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IPlane"); }
    const char* IPolyCurve::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IPolyCurve"); }
    const char* IPolygon::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IPolygon"); }
    const char* IBody::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IBody"); }

    // Nothing registers itself here, so a new failure switch has to be added to this list by hand;
    // one left out would stay on for whatever runs next.
    void ResetGeometrySwitches()
    {
        IArc3d::SetCreateFails(false);
        ILine3d::SetCreateFails(false);
        // The line switch can also be armed for one later call; 0 disarms that.
        ILine3d::SetCreateFailsAtCall(0);
        IPlane::SetCreateFails(false);
        IPolyCurve::SetCreateFails(false);
        IPolygon::SetCreateFails(false);
        GmBodyBuilder::SetCreateExtrudeBodyFails(false);
        AlgorithmProject::SetPointProjectionFails(false);
        AlgorithmProject::SetCurveProjectionFails(false);
    }
}
