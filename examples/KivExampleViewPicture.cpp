// The example's picture of a view: an SVG file showing the walls' model lines (straight between
// two control points, an arc through three) and the shapes the view last drew (dimensions, and grip
// points with, while dragged, their shadow and two lines), laid out along the view's right and up
// directions.
//
// Model points are placed by their coordinates along the view's right and up directions, scaled
// to fit the picture. Pieces of a zoom-free node are placed from their frame's origin in picture
// units (one screen unit is one picture unit), so marks and texts keep the size they have on
// screen whatever the scale of the model.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "KivExampleScene.h"
#include "OrraArc3d.h"
#include "OrraCurve3d.h"
#include "OrraDevUtils.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"

#ifndef KIV_EXAMPLE_PICTURE_DIR
#define KIV_EXAMPLE_PICTURE_DIR "example-pictures"
#endif

namespace example
{
    namespace
    {
        // The width is fixed and the height follows from the model's proportions. With a margin on
        // both sides, 900 - 2 * 90 = 720 units are left for the model.
        constexpr double kPictureWidth = 900.0;
        constexpr double kMargin = 90.0;

        struct Point2
        {
            double X = 0.0;
            double Y = 0.0;
        };

        // A picture point: a model anchor (along right and up, model units) and an offset from
        // it in picture units (zero for model pieces).
        struct Placed
        {
            // The two parts stay separate until the scale is known, because the scale applies to
            // the anchor and not to the offset.
            Point2 Anchor;
            Point2 Offset;
        };

        struct Stroke
        {
            std::vector<Placed> Points;
            std::string Colour;
            // In picture units, so lines keep their thickness whatever the scale.
            double Width;
        };

        struct Label
        {
            Placed Position;
            double AngleDegrees; // reading direction, counter-clockwise from right
            // Written as the font size in picture units, without the model's scale.
            double Size;
            std::string Content;
        };

        // Points along a curve: the ends of a line, 49 points along an arc.
        std::vector<orra::Vector3d> CurvePoints(const orra::ICurve3d& curve)
        {
            const int segments = dynamic_cast<const orra::IArc3d*>(&curve) != nullptr ? 48 : 1;
            std::vector<orra::Vector3d> points;
            for (int i = 0; i <= segments; ++i)
                points.push_back(curve.GetPoint(curve.GetStartParameter() +
                                                (curve.GetEndParameter() - curve.GetStartParameter()) * i / segments));
            return points;
        }

        // Where model points and zoom-free offsets fall in the view.
        class ViewFrame
        {
        public:
            // Origin and directions are copied, so the frame does not need the view afterwards.
            // The coordinates are true lengths as long as right and up are unit vectors.
            explicit ViewFrame(const orra::IModelView& view)
                : m_origin(view.GetOrigin()), m_right(view.GetRightDirection()), m_up(view.GetUpDirection())
            {
            }
            // The depth along the viewing direction drops out. With the origin at zero, right (1,
            // 0, 0) and up (0, 0, 1), the point (2000, 500, 3000) becomes (2000, 3000).
            Point2 Model(const orra::Vector3d& p) const
            {
                const orra::Vector3d d = p - m_origin;
                return {d.Dot(m_right), d.Dot(m_up)};
            }
            // A direction has no place, so the origin is not subtracted here as it is for a point.
            Point2 Direction(const orra::Vector3d& d) const { return {d.Dot(m_right), d.Dot(m_up)}; }

        private:
            orra::Vector3d m_origin;
            orra::Vector3d m_right;
            orra::Vector3d m_up;
        };

        // The shape's pieces, walked depth first; inside a zoom-free node points are screen units
        // in its frame.
        class ShapeCollector
        {
        public:
            // The collector keeps references and appends to the caller's lists, so the frame and
            // both lists must outlive it.
            ShapeCollector(const ViewFrame& view, std::vector<Stroke>& strokes, std::vector<Label>& labels)
                : m_view(view), m_strokes(strokes), m_labels(labels)
            {
            }

            void Collect(const orra::IGraphicsNode* pNode, const orra::IGraphicsZoomFree* pZoomFree, bool styled)
            {
                if (pNode == nullptr)
                    return;
                styled = styled || pNode->GetGraphicsStyleId().IsValid();
                if (const auto* pZoom = dynamic_cast<const orra::IGraphicsZoomFree*>(pNode))
                    pZoomFree = pZoom;
                if (const auto* pGroup = dynamic_cast<const orra::IGraphicsNodeGroup*>(pNode))
                {
                    for (int i = 0; i < pGroup->GetChildCount(); ++i)
                        Collect(pGroup->GetChild(i), pZoomFree, styled);
                    return;
                }
                if (const auto* pCurve = dynamic_cast<const orra::IGraphicsCurve3d*>(pNode))
                    AddCurve(pCurve->GetGeometry(), pZoomFree, styled);
                else if (const auto* pLine = dynamic_cast<const orra::IGraphicsLine*>(pNode))
                    // Line nodes: a dragged grip's line to its shadow and its guide line.
                    m_strokes.push_back(
                        {{Place(pLine->GetStartPoint(), pZoomFree), Place(pLine->GetEndPoint(), pZoomFree)},
                         "#20a040",
                         1.5});
                else if (const auto* pText = dynamic_cast<const orra::IGraphicsText*>(pNode))
                    AddText(*pText, pZoomFree);
            }

        private:
            // Turns a node's point into an anchor and an offset. Outside a zoom-free node the
            // point itself is the anchor and the offset is zero.
            Placed Place(const orra::Vector3d& p, const orra::IGraphicsZoomFree* pZoomFree) const
            {
                if (pZoomFree == nullptr)
                    return {m_view.Model(p), {}};
                // The frame's origin becomes the anchor, and p is turned by the frame's axes as a
                // direction, which keeps the origin from being counted twice. With a frame whose x
                // axis points right in the view, p = (10, 0, 0) lands 10 picture units right of
                // the anchor.
                const orra::Coordinate3d frame = pZoomFree->GetCoordinate();
                return {m_view.Model(frame.GetOrigin()), m_view.Direction(frame.ToWorldDirection(p))};
            }

            void AddCurve(const orra::ICurve3d* pCurve, const orra::IGraphicsZoomFree* pZoomFree, bool styled)
            {
                if (pCurve == nullptr)
                    return;
                Stroke stroke{{}, pZoomFree ? "#c03000" : "#0060c0", styled ? 2.0 : 1.0};
                for (const orra::Vector3d& point : CurvePoints(*pCurve))
                    stroke.Points.push_back(Place(point, pZoomFree));
                m_strokes.push_back(stroke);
            }

            void AddText(const orra::IGraphicsText& text, const orra::IGraphicsZoomFree* pZoomFree)
            {
                orra::Vector3d direction = text.GetDirection();
                if (pZoomFree != nullptr)
                    direction = pZoomFree->GetCoordinate().ToWorldDirection(direction);
                const Point2 along = m_view.Direction(direction);
                const double angle = std::atan2(along.Y, along.X) * 180.0 / orra::Constants::MATH_PI;
                m_labels.push_back({Place(text.GetPosition(), pZoomFree), angle, text.GetCharSize(),
                                    orra::StringUtil::ToUtf8(text.GetText())});
            }

            const ViewFrame& m_view;
            std::vector<Stroke>& m_strokes;
            std::vector<Label>& m_labels;
        };
    }

    bool WriteViewPicture(const Scene& scene, const orra::ModelView& view, const std::string& path)
    {
        const ViewFrame frame(view);
        std::vector<Stroke> strokes;
        std::vector<Label> labels;

        // The walls' model lines: between their two control points, or along the arc from the first
        // through the third to the second.
        for (const orra::ElementId& id : scene.Doc.GetElementIds())
        {
            const orra::IElement* pElement = scene.Doc.GetElement(id);
            const orra::IElementBasicInformation* pInfo = pElement ? pElement->GetBasicInformation() : nullptr;
            const orra::IElementPosition* pPosition = pElement ? pElement->GetElementPosition() : nullptr;
            if (pInfo == nullptr || pPosition == nullptr ||
                pInfo->GetCategoryUid() != orra::BuiltInCategoryUniIdentities::BICU_WALL)
                continue;
            Stroke wall{{}, "#808080", 6.0};
            // Three control points are an arc from the first through the third to the second.
            orra::OwnerPtr<orra::IArc3d> opArc =
                pPosition->GetControlPointCount() == 3
                    ? orra::IArc3d::Create(pPosition->GetControlPoint(0), pPosition->GetControlPoint(1),
                                           pPosition->GetControlPoint(2))
                    : orra::OwnerPtr<orra::IArc3d>();
            if (opArc)
                for (const orra::Vector3d& point : CurvePoints(*opArc))
                    wall.Points.push_back({frame.Model(point), {}});
            else
                for (int i = 0; i < pPosition->GetControlPointCount(); ++i)
                    wall.Points.push_back({frame.Model(pPosition->GetControlPoint(i)), {}});
            strokes.push_back(wall);
        }
        // What the view drew.
        ShapeCollector collector(frame, strokes, labels);
        for (const orra::ElementId& id : scene.Doc.GetElementIds())
            collector.Collect(view.GetViewElementShape(id), nullptr, false);

        // Fit the model anchors into the picture.
        double minX = std::numeric_limits<double>::max(), minY = minX;
        double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
        auto extend = [&](const Point2& p)
        {
            minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
        };
        for (const Stroke& s : strokes)
            for (const Placed& p : s.Points)
                extend(p.Anchor);
        for (const Label& l : labels)
            extend(l.Position.Anchor);
        if (minX > maxX)
            minX = maxX = minY = maxY = 0.0;
        const double extent = std::max({maxX - minX, maxY - minY, 1e-6});
        const double scale = (kPictureWidth - 2 * kMargin) / extent;
        const double height = (maxY - minY) * scale + 2 * kMargin;
        // Picture y grows downwards.
        auto toPicture = [&](const Placed& p)
        {
            return Point2{kMargin + (p.Anchor.X - minX) * scale + p.Offset.X,
                          height - kMargin - (p.Anchor.Y - minY) * scale - p.Offset.Y};
        };

        std::ofstream out(path);
        if (!out)
            return false;
        char buffer[256];
        std::snprintf(
            buffer, sizeof(buffer),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">\n",
            kPictureWidth, height, kPictureWidth, height);
        out << buffer << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        out << "<text x=\"10\" y=\"20\" font-family=\"sans-serif\" font-size=\"14\">"
            << (view.GetBasicInformation() ? Narrow(view.GetBasicInformation()->GetName()) : std::string())
            << "</text>\n";
        for (const Stroke& s : strokes)
        {
            out << "<polyline fill=\"none\" stroke=\"" << s.Colour << "\" stroke-width=\"" << s.Width
                << "\" stroke-linecap=\"round\" points=\"";
            for (const Placed& p : s.Points)
            {
                const Point2 q = toPicture(p);
                std::snprintf(buffer, sizeof(buffer), "%.2f,%.2f ", q.X, q.Y);
                out << buffer;
            }
            out << "\"/>\n";
        }
        for (const Label& l : labels)
        {
            const Point2 q = toPicture(l.Position);
            std::snprintf(buffer, sizeof(buffer),
                          "<text x=\"%.2f\" y=\"%.2f\" font-family=\"sans-serif\" font-size=\"%.1f\" fill=\"#c03000\" "
                          "text-anchor=\"middle\" dominant-baseline=\"middle\" transform=\"rotate(%.2f %.2f %.2f)\">",
                          q.X, q.Y, l.Size, -l.AngleDegrees, q.X, q.Y);
            out << buffer << l.Content << "</text>\n";
        }
        out << "</svg>\n";
        return static_cast<bool>(out);
    }

    void WriteViewPictures(Scene& scene)
    {
        const std::filesystem::path folder = KIV_EXAMPLE_PICTURE_DIR;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::pair<const char*, orra::ModelView*> views[] = {{"plan.svg", scene.pPlan},
                                                                  {"elevation.svg", scene.pElevation}};
        std::printf("\nPictures of what each view drew:\n");
        for (const auto& [file, pView] : views)
        {
            scene.Doc.Draw(pView);
            const std::string path = (folder / file).string();
            std::printf("  picture %s: %s\n", path.c_str(),
                        WriteViewPicture(scene, *pView, path) ? "written" : "not written");
        }
    }
}
