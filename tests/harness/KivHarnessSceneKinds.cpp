/*
 * Supplies the randomized scene of a harness run: views, walls, grids, reference planes and walls
 * in a linked document, each as a kind that lists weighted create, change and delete operations.
 * An operation draws a document or element from the context, draws random geometry through the
 * helpers of the unnamed namespace, and applies it to the host document. New elements are
 * registered with Track under a role, and the later operations find their targets by that role.
 * AddSceneKinds hands the kinds to their owner; PopulateDocument uses the same static create
 * functions to give a document its fixed views and first walls, so it needs the kinds to exist
 * first.
 */
#include "KivHarnessSceneKinds.h"

#include <cmath>
#include <cstring>

#include "KivCommonStyles.h"
#include "KivGridNew.h"
#include "KivTestFixtures.h"
#include "OrraArc3d.h"
#include "OrraElementRoles.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsText.h"
#include "OrraLine3d.h"
#include "OrraMatrix4d.h"

namespace kivharness
{
    namespace
    {
        // A view frame: a plan (now and then looking up), an elevation along +Y, or a view along
        // a random direction, which may be tilted.
        struct ViewFrame
        {
            // PopulateDocument fills this struct by position as origin, direction, right, up, so
            // reordering the fields would silently swap its axes.
            orra::Vector3d Origin;
            orra::Vector3d Direction;
            orra::Vector3d Right;
            orra::Vector3d Up;
        };

        // Draws the viewing direction first and derives the other two axes from it, so that right,
        // up and direction end up as perpendicular unit vectors. Looking along +Y gives right = Y
        // x Z = +X and up = X x Y = +Z.
        ViewFrame RandomFrame(HarnessContext& context)
        {
            ViewFrame frame;
            frame.Origin = orra::Vector3d(context.Random.Real(-5000, 5000), context.Random.Real(-5000, 5000),
                                          context.Random.Real(-3000, 6000));
            // The four cases are equally likely. Looking up is a fifth of the second case, so
            // about one frame in twenty.
            switch (context.Random.Below(4))
            {
            case 0:
                frame.Direction = orra::Vector3d::NegaUnitZ;
                break;
            case 1:
                frame.Direction = context.Random.Percent(80) ? orra::Vector3d::UnitY : orra::Vector3d::UnitZ;
                break;
            case 2:
            {
                // The Z component is exactly 0 here, which makes IsPlanLike treat these views as
                // elevations, whatever the angle.
                const double angle = context.Random.Real(0, 2 * M_PI);
                frame.Direction = orra::Vector3d(std::cos(angle), std::sin(angle), 0);
                break;
            }
            default:
                // The components are drawn independently, so the vector can come out almost zero.
                // It is replaced before Normalize, which has no usable direction to keep for such
                // a vector.
                frame.Direction =
                    orra::Vector3d(context.Random.Real(-1, 1), context.Random.Real(-1, 1), context.Random.Real(-1, 1));
                if (frame.Direction.IsZero(1e-3))
                    frame.Direction = orra::Vector3d::NegaUnitZ;
                frame.Direction.Normalize();
                break;
            }
            // The cross product vanishes when the view looks straight up or down, because the
            // direction is then parallel to Z. X is taken as right in that case: looking down
            // gives up = X x -Z = +Y, looking up gives -Y.
            frame.Right = frame.Direction.Cross(orra::Vector3d::UnitZ);
            if (frame.Right.IsZero(1e-6))
                frame.Right = orra::Vector3d::UnitX;
            frame.Right.Normalize();
            // Right comes before direction in this product; the opposite order would turn the view
            // upside down.
            frame.Up = frame.Right.Cross(frame.Direction);
            frame.Up.Normalize();
            return frame;
        }

        // Control points of a wall: a straight wall (now and then of no length), or an arc wall
        // given by start, end and a point it passes through.
        std::vector<orra::Vector3d> RandomWallPoints(HarnessContext& context)
        {
            // About 30 of 100 walls leave the zero level. The end point is offset in X and Y only,
            // so a wall is horizontal at whatever level it starts.
            const orra::Vector3d start =
                orra::Vector3d(context.Random.Real(-15000, 15000), context.Random.Real(-15000, 15000),
                               context.Random.Percent(70) ? 0.0 : context.Random.Real(-3000, 3000));
            // This draw comes before the arc draw, so a wall of no length is never an arc, and
            // arcs make up 15 percent of the remaining 95, about 14 of 100 walls. Both returns
            // keep at least two points, which the callers index without asking.
            if (context.Random.Percent(5))
                return {start, start};
            const orra::Vector3d end =
                start + orra::Vector3d(context.Random.Real(-8000, 8000), context.Random.Real(-8000, 8000), 0);
            if (context.Random.Percent(15))
            {
                // The third point lies on the perpendicular through the middle of the chord. From
                // (0, 0, 0) to (4000, 0, 0) the middle is (2000, 0, 0) and across is +Y, so a draw
                // of 1000 gives (2000, 1000, 0); a negative draw bends the wall to the other side.
                const orra::Vector3d middle = (start + end) * 0.5;
                orra::Vector3d across = orra::Vector3d::UnitZ.Cross(end - start);
                across.Normalize();
                // The point passed through goes last, after the end, and a size of 3 is what marks
                // an arc for the callers.
                return {start, end, middle + across * context.Random.Real(-3000, 3000)};
            }
            return {start, end};
        }

        // Position data of a wall from its control points: one coordinate system at the start
        // with X along the wall, none for a wall of no length.
        void SetWallPosition(orra::Document& document, const orra::ElementId& id,
                             const std::vector<orra::Vector3d>& points)
        {
            // Stays empty when the two ends coincide, since such a wall has no direction to build
            // axes from. The control points are stored all the same.
            std::vector<orra::Coordinate3d> systems;
            // Only the chord counts: for an arc wall X points from start to end, not along the
            // tangent at the start. The second axis is Z x along, to the left of the wall seen
            // from above.
            const orra::Vector3d along = points[1] - points[0];
            if (!along.IsZero())
                systems.push_back(orra::Coordinate3d(points[0], along, orra::Vector3d::UnitZ.Cross(along)));
            document.SetElementPosition(id, points, systems);
        }

        // A wall's model shape, whose nodes graphics-node references name: its axis as a curve
        // (node 1), a group (node 2) moved a little holding the axis again and the wall's face
        // (node 3), the face (3) and a text (4) at the first level. Now and then an empty shape.
        orra::OwnerPtr<orra::IGraphicsElementShape> WallModelShape(HarnessContext& context, const orra::ElementId& id,
                                                                   const orra::Vector3d& start,
                                                                   const orra::Vector3d& end)
        {
            // The finished tree is: curve 1, group 2 with curve 1 and face 3, face 3, text 4. Ids
            // 1 and 3 thus occur twice, once directly under the shape and once under the moved
            // group, and a lookup by id alone meets both places.
            orra::OwnerPtr<orra::IGraphicsElementShape> shape = kivtest::CreateModelShapeFor(id);
            if (context.Random.Percent(10))
                return shape;
            // A lambda rather than one shared node, because each parent takes ownership of its
            // child; the axis is needed twice, so it is built twice.
            auto curveNode = [&]()
            {
                orra::OwnerPtr<orra::ILine3d> line = orra::ILine3d::Create(start, end);
                // The result is tested before it is used, and addChild skips an empty pointer, so
                // a wall whose start equals its end yields a shape without this node if creation
                // gives nothing.
                orra::OwnerPtr<orra::IGraphicsCurve3d> node = orra::IGraphicsCurve3d::Create(line.get());
                if (node)
                    node->SetId(1);
                return orra::OwnerPtr<orra::IGraphicsNode>(std::move(node));
            };
            auto faceNode = [&]()
            {
                // The outline is given in the face's own two axes, along the wall and up. A wall
                // from (0, 0, 0) to (4000, 3000, 0) has length 5000 and gets the rectangle (0, 0)
                // to (5000, 3000); a wall of no length collapses to a rectangle of width 0.
                const double length = (end - start).Length();
                orra::OwnerPtr<orra::IGraphicsBRepFace> face =
                    orra::IGraphicsBRepFace::Create(start, end - start, orra::Vector3d::UnitZ,
                                                    {orra::Vector2d(0, 0), orra::Vector2d(length, 0),
                                                     orra::Vector2d(length, 3000), orra::Vector2d(0, 3000)});
                if (face)
                    face->SetId(3);
                return orra::OwnerPtr<orra::IGraphicsNode>(std::move(face));
            };
            // The parent is generic because both the shape and the group receive children through
            // it. The child is taken by value, so the caller gives up its pointer even when the
            // child is empty.
            auto addChild = [](auto& parent, orra::OwnerPtr<orra::IGraphicsNode> child)
            {
                if (child)
                    parent->AddChild(std::move(child));
            };
            addChild(shape, curveNode());
            orra::OwnerPtr<orra::IGraphicsNodeGroup> moved = orra::IGraphicsNodeGroup::Create();
            moved->SetId(2);
            // The small shift makes the group's copies of the axis and face differ in place from
            // those at the first level, so code that ignores a group's transform gets other
            // coordinates.
            moved->SetTransform(orra::Matrix4d::Translation(orra::Vector3d(
                context.Random.Real(-100, 100), context.Random.Real(-100, 100), context.Random.Real(-100, 100))));
            addChild(moved, curveNode());
            addChild(moved, faceNode());
            // The group is filled before this point because the move leaves the local pointer
            // empty.
            addChild(shape, orra::OwnerPtr<orra::IGraphicsNode>(std::move(moved)));
            addChild(shape, faceNode());
            orra::OwnerPtr<orra::IGraphicsText> text =
                orra::IGraphicsText::Create(L"tag", start, orra::Vector3d::UnitX, orra::Vector3d::UnitZ, 2.5f, L"W",
                                            orra::AnchorAlignmentType::CenterMiddle, 1.0f);
            text->SetId(4);
            addChild(shape, orra::OwnerPtr<orra::IGraphicsNode>(std::move(text)));
            return shape;
        }

        // A plan curve is horizontal, a line or an arc at one level z. Otherwise the result is a
        // vertical line of 100 to 6000 upwards, the trace a grid leaves in an elevation.
        orra::OwnerPtr<orra::ICurve3d> RandomCurve(HarnessContext& context, bool plan)
        {
            const double z = context.Random.Real(-1000, 3000);
            orra::Vector3d start(context.Random.Real(-15000, 15000), context.Random.Real(-15000, 15000), z);
            orra::Vector3d end =
                plan ? start + orra::Vector3d(context.Random.Real(-9000, 9000), context.Random.Real(-9000, 9000), 0)
                     : start + orra::Vector3d(0, 0, context.Random.Real(100, 6000));
            if (plan && context.Random.Percent(30))
            {
                // The point is scattered around the middle in X and Y and keeps the curve's level,
                // so the arc stays horizontal. It may fall close to the chord, where no arc
                // exists.
                orra::Vector3d through = (start + end) * 0.5 + orra::Vector3d(context.Random.Real(-2000, 2000),
                                                                              context.Random.Real(-2000, 2000), 0);
                // When no arc comes back, control falls through to the straight line between the
                // same two ends, so fewer than 30 of 100 plan curves may be arcs.
                if (orra::OwnerPtr<orra::IArc3d> arc = orra::IArc3d::Create(start, end, through))
                    return orra::OwnerPtr<orra::ICurve3d>(std::move(arc));
            }
            return orra::OwnerPtr<orra::ICurve3d>(orra::ILine3d::Create(start, end));
        }

        // Any view direction that is not horizontal counts, tilted views included: (0.6, 0, 0.8)
        // gives 0.8 and is plan-like, while (0, 1, 0) gives 0 and is not. The absolute value puts
        // views looking up and down on the same side.
        bool IsPlanLike(const orra::ModelView& view)
        {
            return std::abs(view.GetViewDirection().Dot(orra::Vector3d::UnitZ)) > 1e-9;
        }

        // A grid's curves in one view: a plan-like view gets a list (possibly empty), any other
        // view one trace (or none).
        void SetRandomGridCurves(HarnessContext& context, kiv::GridObject& grid, const orra::ModelView& view)
        {
            // Owns the curves until the function returns; the pointer list below only borrows
            // them, so this vector has to outlive the call to SetCurvesInView.
            std::vector<orra::OwnerPtr<orra::ICurve3d>> curves;
            const bool plan = IsPlanLike(view);
            // A count of 0 still reaches SetCurvesInView with an empty list, which is a different
            // request from RemoveView in the grid's change operation.
            const int count = plan ? context.Random.Between(0, 2) : context.Random.Between(0, 1);
            for (int i = 0; i < count; ++i)
                curves.push_back(RandomCurve(context, plan));
            std::vector<const orra::ICurve3d*> pointers;
            for (const orra::OwnerPtr<orra::ICurve3d>& curve : curves)
                pointers.push_back(curve.get());
            grid.SetCurvesInView(view.GetElementId(), pointers);
        }

        // Goes from the element to its external object and asks that for the grid's class type.
        // Each step may come back empty, and the result is then null, so callers have to test it.
        kiv::GridObject* GridOf(HarnessDocument& document, const orra::ElementId& id)
        {
            orra::GenericElement* element = document.Doc->GetGenericElement(id);
            orra::IExternalObject* object = element ? element->GetExternalObject() : nullptr;
            // The static cast is valid only because the query names GridObject's own class type;
            // the two must be changed together.
            return object ? static_cast<kiv::GridObject*>(object->QueryObject(kiv::GridObject::ClassType())) : nullptr;
        }

        // Between no points and three, each count equally likely. Reference planes are therefore
        // also created and moved with empty or incomplete position data.
        std::vector<orra::Vector3d> RandomBehaviorPoints(HarnessContext& context)
        {
            std::vector<orra::Vector3d> points;
            const int count = context.Random.Between(0, 3);
            for (int i = 0; i < count; ++i)
                points.push_back(context.RandomPoint());
            return points;
        }

        // Builds a middleware record from flat points: the Z of every point is dropped. About 5 of
        // 100 records have equal ends, and about 40 of 100 carry a third point, independently of
        // each other, so a record can have a third point and no length.
        TULOMWAPWallInfo RandomWallInfo(HarnessContext& context)
        {
            const orra::Vector3d first = context.RandomPlanPoint();
            const orra::Vector3d second =
                context.Random.Percent(5)
                    ? first
                    : first + orra::Vector3d(context.Random.Real(-8000, 8000), context.Random.Real(-8000, 8000), 0);
            const orra::Vector2d a(first.x, first.y);
            const orra::Vector2d b(second.x, second.y);
            if (context.Random.Percent(40))
            {
                // Unlike the arc in RandomWallPoints, this offset is not held to the
                // perpendicular, so the third point may also lie nearer to one end.
                const orra::Vector3d third =
                    (first + second) * 0.5 +
                    orra::Vector3d(context.Random.Real(-2000, 2000), context.Random.Real(-2000, 2000), 0);
                return kivtest::MakeWallInfo(a, b, orra::Vector2d(third.x, third.y));
            }
            return kivtest::MakeWallInfo(a, b);
        }

        // A kind whose elements are deleted through the host like any other.
        class SceneKind : public HarnessKind
        {
        protected:
            // The role is captured by value because the lambda is stored in the returned operation
            // and runs long after this call has ended. The deletion goes through the context
            // rather than straight to the host document.
            Operation DeleteOperation(const char* name, ElementRole role, int weight)
            {
                return OnElementOf(role, name, OperationClass::Delete, weight,
                                   [role](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                   {
                                       context.Trace(Text("delete ", RoleName(role), " ", IdText(id)));
                                       return context.DeleteElement(document, id);
                                   });
            }
        };

        class ViewKind final : public SceneKind
        {
        public:
            // PopulateDocument finds this kind by comparing this very text, so a new name has to
            // be entered there too.
            const char* Name() const override { return "views"; }

            // Static, with the kind passed in, so that PopulateDocument can create views with
            // fixed frames without a ViewKind of the concrete type at hand.
            static orra::ElementId CreateView(HarnessContext& context, HarnessDocument& document,
                                              const HarnessKind* kind, const ViewFrame& frame, const wchar_t* name)
            {
                orra::ModelView* view =
                    document.Doc->CreateModelView(frame.Origin, frame.Direction, frame.Right, frame.Up, name);
                // The creating kind is stored with the element, so the kind object has to live as
                // long as the tracked entry may be used.
                context.Track(document, TrackedElement{view->GetElementId(), ElementRole::View, kind});
                return view->GetElementId();
            }

            std::vector<Operation> Operations() override
            {
                return {
                    {"create view", OperationClass::Create, 10,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         // Both limits are tested here and not in CreateView, so the views made by
                         // PopulateDocument are not refused but do count towards kMaxViews.
                         if (!document->HasRoom() || document->IdsOf(ElementRole::View).size() >= kMaxViews)
                             return false;
                         const ViewFrame frame = RandomFrame(context);
                         const orra::ElementId id = CreateView(context, *document, this, frame, L"View");
                         context.Trace(Text("create view ", IdText(id), " looking ", VectorText(frame.Direction)));
                         return true;
                     }},
                    OnElementOf(ElementRole::View, "change view frame", OperationClass::Move, 15,
                                [](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                {
                                    const ViewFrame frame = RandomFrame(context);
                                    context.Trace(Text("view ", IdText(id), " now looks ", VectorText(frame.Direction),
                                                       " from ", VectorText(frame.Origin)));
                                    // The id is entered before the host is asked, so it is listed
                                    // whatever the host answers. A view changed several times is
                                    // entered several times.
                                    document.ViewsChangedSinceRun.push_back(id);
                                    return document.Doc->SetModelViewFrame(id, frame.Origin, frame.Direction,
                                                                           frame.Right, frame.Up);
                                }),
                    DeleteOperation("delete view", ElementRole::View, 4),
                };
            }
        };

        class WallKind final : public SceneKind
        {
        public:
            // Also looked up by text in PopulateDocument, like the name of the view kind.
            const char* Name() const override { return "walls"; }

            // Draws the points once and uses them for the element, its position data and its model
            // shape, so a new wall starts out with all three agreeing on its ends.
            static orra::ElementId CreateWall(HarnessContext& context, HarnessDocument& document,
                                              const HarnessKind* kind)
            {
                const std::vector<orra::Vector3d> points = RandomWallPoints(context);
                orra::PlainElement* wall = kivtest::CreateWallLikeElement(*document.Doc, points[0], points[1]);
                // The fixture is given the two ends only. For an arc, the position data are
                // written again with all three points; a straight wall keeps what the fixture set.
                if (points.size() == 3)
                    SetWallPosition(*document.Doc, wall->GetElementId(), points);
                // The shape needs the wall's id, so it can be built only after the element exists.
                // It follows the chord even for an arc wall, as only the two ends are passed.
                document.Doc->SetElementModelShape(wall->GetElementId(),
                                                   WallModelShape(context, wall->GetElementId(), points[0], points[1]));
                context.Track(document, TrackedElement{wall->GetElementId(), ElementRole::Wall, kind});
                context.Trace(Text("create wall ", IdText(wall->GetElementId()), " from ", VectorText(points[0]),
                                   " to ", VectorText(points[1]), points.size() == 3 ? " (arc)" : ""));
                return wall->GetElementId();
            }

            std::vector<Operation> Operations() override
            {
                return {
                    {"create wall", OperationClass::Create, 40,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         if (!document->HasRoom())
                             return false;
                         CreateWall(context, *document, this);
                         return true;
                     }},
                    OnElementOf(ElementRole::Wall, "move wall", OperationClass::Move, 60,
                                [](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                {
                                    // The new points are drawn without regard to the old ones, so
                                    // a move can turn a straight wall into an arc or shrink it to
                                    // no length.
                                    const std::vector<orra::Vector3d> points = RandomWallPoints(context);
                                    context.Trace(Text("move wall ", IdText(id), " to ", VectorText(points[0]), " - ",
                                                       VectorText(points[1])));
                                    // Only position data change here; the model shape is left
                                    // alone, just as the reshape operation leaves the position
                                    // alone. After either one the two may describe different
                                    // places.
                                    SetWallPosition(*document.Doc, id, points);
                                    context.NoteMoved(document, id);
                                    return true;
                                }),
                    OnElementOf(ElementRole::Wall, "reshape wall", OperationClass::Move, 20,
                                [](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                {
                                    context.Trace(Text("new model shape for wall ", IdText(id)));
                                    // A third point of an arc draw is ignored. The new shape may
                                    // also be empty, in which case the nodes that references name
                                    // are gone.
                                    const std::vector<orra::Vector3d> points = RandomWallPoints(context);
                                    document.Doc->SetElementModelShape(
                                        id, WallModelShape(context, id, points[0], points[1]));
                                    context.NoteMoved(document, id);
                                    return true;
                                }),
                    OnElementOf(ElementRole::Wall, "set host element", OperationClass::Move, 10,
                                [](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                {
                                    // Any element, itself included: host chains may run in a circle.
                                    const orra::ElementId host = context.Random.Percent(20)
                                                                     ? orra::ElementId::InvalidID
                                                                     : context.RandomTrackedId(document);
                                    context.Trace(Text("wall ", IdText(id), " hosted by ", IdText(host)));
                                    return document.Doc->SetElementHostId(id, host);
                                }),
                    DeleteOperation("delete wall", ElementRole::Wall, 12),
                };
            }
        };

        class GridKind final : public SceneKind
        {
        public:
            const char* Name() const override { return "grids"; }

            std::vector<Operation> Operations() override
            {
                // Grid creation and curve changes are written as plain operations instead of
                // through OnElementOf: the first has no element yet, the second needs a grid and a
                // view at once.
                return {
                    {"create grid", OperationClass::Create, 12,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         if (!document->HasRoom())
                             return false;
                         kiv::GridObject* grid = kivtest::CreateGrid(*document->Doc);
                         // A refusal is reported as a failure of the run, unlike the return above
                         // it, which only says that the document is full.
                         if (grid == nullptr)
                         {
                             context.Fail("the host refused a grid element");
                             return false;
                         }
                         const orra::ElementId id = grid->GetOwnerElement()->GetElementId();
                         // Each existing view has a 70 percent chance of curves; the others are
                         // left without any entry from here. The view ids are looked up and used
                         // at once, so the tracked list must name live views only.
                         for (const orra::ElementId& viewId : document->IdsOf(ElementRole::View))
                             if (context.Random.Percent(70))
                                 SetRandomGridCurves(context, *grid, *document->Doc->GetModelView(viewId));
                         context.Track(*document, TrackedElement{id, ElementRole::Grid, this});
                         context.Trace(Text("create grid ", IdText(id)));
                         return true;
                     }},
                    {"change grid curves", OperationClass::Move, 15,
                     [](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         const orra::ElementId id = context.RandomId(*document, ElementRole::Grid);
                         orra::ModelView* view = context.RandomView(*document);
                         // The id is tested first because a document without grids gives an
                         // invalid one. A missing grid or view ends the operation without a
                         // change.
                         kiv::GridObject* grid = id.IsValid() ? GridOf(*document, id) : nullptr;
                         if (grid == nullptr || view == nullptr)
                             return false;
                         context.Trace(
                             Text("new curves of grid ", IdText(id), " in view ", IdText(view->GetElementId())));
                         // In about 15 of 100 changes the view is removed from the grid
                         // altogether; otherwise its curves are replaced, possibly by none.
                         if (context.Random.Percent(15))
                             grid->RemoveView(view->GetElementId());
                         else
                             SetRandomGridCurves(context, *grid, *view);
                         return true;
                     }},
                    DeleteOperation("delete grid", ElementRole::Grid, 5),
                };
            }
        };

        class ReferencePlaneKind final : public SceneKind
        {
        public:
            const char* Name() const override { return "reference planes"; }

            std::vector<Operation> Operations() override
            {
                return {
                    {"create reference plane", OperationClass::Create, 12,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         if (!document->HasRoom())
                             return false;
                         orra::PlainElement* plane = document->Doc->CreatePlainElement(
                             orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, L"Ref");
                         // Now and then an element of the category without the role.
                         if (context.Random.Percent(90))
                             plane->AddRole(orra::ElementRole::ReferencePlane);
                         // The points are set for elements with and without the role alike, so the
                         // role is the only difference between the two sorts.
                         document->Doc->SetElementPositionBehavior(plane->GetElementId(),
                                                                   RandomBehaviorPoints(context));
                         context.Track(*document,
                                       TrackedElement{plane->GetElementId(), ElementRole::ReferencePlane, this});
                         context.Trace(Text("create reference plane ", IdText(plane->GetElementId())));
                         return true;
                     }},
                    OnElementOf(ElementRole::ReferencePlane, "move reference plane", OperationClass::Move, 15,
                                [](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                {
                                    context.Trace(Text("move reference plane ", IdText(id)));
                                    return document.Doc->SetElementPositionBehavior(id, RandomBehaviorPoints(context));
                                }),
                    DeleteOperation("delete reference plane", ElementRole::ReferencePlane, 5),
                };
            }
        };

        class LinkedWallKind final : public SceneKind
        {
        public:
            const char* Name() const override { return "linked walls"; }

            std::vector<Operation> Operations() override
            {
                return {
                    {"create linked wall", OperationClass::Create, 12,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         if (!document->HasRoom())
                             return false;
                         // The wall is made in the linked document and its proxy in the host
                         // document, so the two ids belong to different documents and must not be
                         // mixed.
                         kivtest::LinkedWall linked =
                             kivtest::CreateLinkedWall(*document->Doc, *document->Linked, RandomWallInfo(context));
                         const orra::ElementId proxyId = linked.Proxy->GetElementId();
                         // Now and then the middleware knows nothing of the wall.
                         if (context.Random.Percent(10))
                             ITULOMWAPWall::RemoveWallInfo(document->Doc.get(), proxyId);
                         // The first list holds the walls that can still be moved or deleted; the
                         // second is not shortened by the deletion below and keeps the ids of
                         // deleted walls as well.
                         document->LinkedWalls.push_back(linked.Wall->GetElementId());
                         document->LinkedWallsEver.push_back(linked.Wall->GetElementId());
                         // What is tracked is the proxy. The wall's id travels along as the last
                         // field, and the invalid id before it fills a field that has no use for
                         // this role here.
                         context.Track(*document,
                                       TrackedElement{proxyId, ElementRole::LinkProxy, this, orra::ElementId::InvalidID,
                                                      linked.Wall->GetElementId()});
                         context.Trace(Text("create linked wall ", IdText(linked.Wall->GetElementId()),
                                            " behind proxy ", IdText(proxyId)));
                         return true;
                     }},
                    OnElementOf(ElementRole::LinkProxy, "change wall record", OperationClass::Move, 10,
                                [](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                {
                                    context.Trace(Text("new middleware record for proxy ", IdText(id)));
                                    // The record is drawn afresh and not taken from the linked
                                    // wall, so after this the record and the wall's own position
                                    // usually disagree.
                                    ITULOMWAPWall::SetWallInfo(document.Doc.get(), id, RandomWallInfo(context));
                                    return true;
                                }),
                    {"move linked wall", OperationClass::Move, 10,
                     [](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         if (document->LinkedWalls.empty())
                             return false;
                         const orra::ElementId id = context.Random.Pick(document->LinkedWalls);
                         context.Trace(Text("move linked wall ", IdText(id)));
                         // Changes the linked document alone: the proxy and its middleware record
                         // stay as they were.
                         SetWallPosition(*document->Linked, id, RandomWallPoints(context));
                         return true;
                     }},
                    {"delete linked wall", OperationClass::Delete, 4,
                     [](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         if (document->LinkedWalls.empty())
                             return false;
                         const size_t index = context.Random.Below(document->LinkedWalls.size());
                         // Copied out of the list, since the erase below would leave a reference
                         // pointing at another entry or past the end.
                         const orra::ElementId id = document->LinkedWalls[index];
                         context.Trace(Text("delete linked wall ", IdText(id), " (its proxy stays)"));
                         // The entry goes before the host is asked, so the wall is no longer
                         // picked even if the deletion is refused. The proxy stays tracked with
                         // the id of a wall that is gone.
                         document->LinkedWalls.erase(document->LinkedWalls.begin() +
                                                     static_cast<std::ptrdiff_t>(index));
                         return document->Linked->DeleteElement(id);
                     }},
                    DeleteOperation("delete link proxy", ElementRole::LinkProxy, 5),
                };
            }
        };
    }

    // The vector owns the kinds through pointers, so their addresses stay put while it grows;
    // tracked elements rely on that, as they carry the address of their kind.
    void AddSceneKinds(std::vector<std::unique_ptr<HarnessKind>>& kinds)
    {
        kinds.push_back(std::make_unique<ViewKind>());
        kinds.push_back(std::make_unique<WallKind>());
        kinds.push_back(std::make_unique<GridKind>());
        kinds.push_back(std::make_unique<ReferencePlaneKind>());
        kinds.push_back(std::make_unique<LinkedWallKind>());
    }

    // Gives a document a fixed plan, a fixed elevation and two random walls, so that operations
    // which need a view or a wall find one from the start. It does not test HasRoom, which makes
    // it fit for a fresh document.
    void PopulateDocument(HarnessContext& context, HarnessDocument& document,
                          const std::vector<HarnessKind*>& sceneKinds)
    {
        // Stays null if no kind of that name is in the list, and the elements below are then
        // tracked without a kind.
        const HarnessKind* views = nullptr;
        const HarnessKind* walls = nullptr;
        for (const HarnessKind* kind : sceneKinds)
        {
            if (std::strcmp(kind->Name(), "views") == 0)
                views = kind;
            else if (std::strcmp(kind->Name(), "walls") == 0)
                walls = kind;
        }
        // These axes are what RandomFrame would derive for the same directions: down gives right
        // +X and up +Y, along +Y gives right +X and up +Z.
        ViewFrame plan{orra::Vector3d::Zero, orra::Vector3d::NegaUnitZ, orra::Vector3d::UnitX, orra::Vector3d::UnitY};
        ViewFrame elevation{orra::Vector3d(0, -10000, 0), orra::Vector3d::UnitY, orra::Vector3d::UnitX,
                            orra::Vector3d::UnitZ};
        ViewKind::CreateView(context, document, views, plan, L"Plan");
        ViewKind::CreateView(context, document, views, elevation, L"Elevation");
        kiv::CommonModelStyles::AddTemporaryDimensionStyles(*document.Doc);
        // Counted after the dimension styles are added, so that they belong to the scene's own
        // number. Adding styles below this line would leave them out of the count.
        document.SceneStyleCount = document.Doc->GetGraphicsStyleIds().size();
        WallKind::CreateWall(context, document, walls);
        WallKind::CreateWall(context, document, walls);
    }
}
