// Zoom-free nodes.
#include "OrraGraphicsZoomFree.h"

#include <atomic>

#include "OrraClassType.h"
#include "OrraGraphicsNodeImpl.h"

namespace orra
{
    namespace
    {
        std::atomic<bool> s_zoomFreeCreateFails{false};

        // A group with a coordinate system of its own, held separately from the group's transform:
        // setting one does not change the other.
        class GraphicsZoomFree final : public GraphicsNodeGroupBase<IGraphicsZoomFree>
        {
        public:
            void SetCoordinate(const Coordinate3d& coordinate) override
            {
                // All four vectors are checked because Coordinate3d::FromAxes takes axes as given,
                // without normalising them. If one is not finite, the previous system stays; unit
                // length is not tested.
                if (coordinate.GetOrigin().IsFinite() && coordinate.GetX().IsFinite() && coordinate.GetY().IsFinite() &&
                    coordinate.GetZ().IsFinite())
                    m_coordinate = coordinate;
            }
            Coordinate3d GetCoordinate() const override { return m_coordinate; }

        private:
            // Starts as the world axes at origin 0 until SetCoordinate accepts another system.
            Coordinate3d m_coordinate;
        };
    }

    OwnerPtr<IGraphicsZoomFree> IGraphicsZoomFree::Create()
    {
        if (GetCreateFails())
            return nullptr;
        return OwnerPtr<IGraphicsZoomFree>(new GraphicsZoomFree());
    }

    const char* IGraphicsZoomFree::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsZoomFree"); }
    void IGraphicsZoomFree::SetCreateFails(bool fails) { s_zoomFreeCreateFails.store(fails); }
    bool IGraphicsZoomFree::GetCreateFails() { return s_zoomFreeCreateFails.load(); }
}
