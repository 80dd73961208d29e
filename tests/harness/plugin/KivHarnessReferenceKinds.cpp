// The four reference kinds of the plug-in, each made through its exported Create and changed
// through its own setters.
#include <cstdint>

#include "KivHarnessPluginKinds.h"
#include "KivHarnessReferenceKind.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraGraphicsPlane.h"

namespace kivharness
{
    namespace
    {
        // The smallest of the kinds: it supplies a name and a Make, and leaves Change, CompareCopy
        // and Ask at the base's versions, which do nothing. The operations themselves come from
        // ReferenceKind.
        class DirectionReferenceKind final : public ReferenceKind
        {
        public:
            using ReferenceKind::ReferenceKind;
            const char* Name() const override { return "direction reference"; }

        protected:
            // Goes together with the missing Change override: the base's Change answers false
            // without touching the reference. A kind that gains a setter has to override both.
            bool HasSetters() const override { return false; }
            PooledReference Make(HarnessContext& context, HarnessDocument&) override
            {
                PooledReference made;
                made.Reference = orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                    kiv::ITemporaryDimensionDirectionReference::Create(RandomFrame(context)));
                // An empty answer is excused only while the host is being made to fail. The empty
                // reference is still returned, so the caller has to cope with one.
                if (!made.Reference && !context.HostFailureOn)
                    context.Fail("the direction reference's Create answered empty");
                return made;
            }
        };

        // Unlike the direction kind, this one has a setter to exercise and a property of its own,
        // the point index, that must survive copying.
        class ProxyReferenceKind final : public ReferenceKind
        {
        public:
            using ReferenceKind::ReferenceKind;
            const char* Name() const override { return "proxy reference"; }

        protected:
            // Asks the object for its proxy side by class type and casts the answer. A null answer
            // stays null through the cast, and CompareCopy relies on that to notice a copy that is
            // no longer a proxy reference.
            static const kiv::ITemporaryDimensionProxyReference* AsProxy(
                const kiv::ITemporaryDimensionReference& reference)
            {
                return static_cast<const kiv::ITemporaryDimensionProxyReference*>(
                    reference.QueryObject(kiv::ITemporaryDimensionProxyReference::ClassType()));
            }

            PooledReference Make(HarnessContext& context, HarnessDocument&) override
            {
                PooledReference made;
                // The range for the point index starts at -1, and the check below makes no
                // exception for it: Create has to answer a reference for a negative index too.
                made.Reference =
                    orra::OwnerPtr<kiv::ITemporaryDimensionReference>(kiv::ITemporaryDimensionProxyReference::Create(
                        RandomFrame(context), context.Random.Between(-1, 5)));
                if (!made.Reference && !context.HostFailureOn)
                    context.Fail("the proxy reference's Create answered empty");
                return made;
            }
            bool Change(HarnessContext& context, HarnessDocument&, PooledReference& pooled) override
            {
                // AsProxy answers a const pointer because CompareCopy only reads. The cast takes
                // the const off again for the setter; the pooled reference itself is passed in as
                // changeable.
                auto* proxy = const_cast<kiv::ITemporaryDimensionProxyReference*>(AsProxy(*pooled.Reference));
                // Drawn once and kept in a local, since the answer read back after the setter has
                // to be compared with exactly this frame and not with a second random one.
                const orra::Coordinate3d frame = RandomFrame(context);
                proxy->SetCoordinate(frame);
                if (!SameFrame(proxy->GetReferenceCoordinate(nullptr), frame))
                    context.Fail("a proxy reference does not answer the coordinate system it was given");
                return true;
            }
            void CompareCopy(HarnessContext& context, const kiv::ITemporaryDimensionReference& source,
                             const kiv::ITemporaryDimensionReference& copy, const std::string& what) override
            {
                const kiv::ITemporaryDimensionProxyReference* copied = AsProxy(copy);
                // The null test must come first, as the index is read through the same pointer. A
                // source with index 3 and a copy with index 2 fails, and so does a copy that is no
                // proxy at all. The coordinate system is not compared here.
                if (copied == nullptr || copied->GetPointIndex() != AsProxy(source)->GetPointIndex())
                    context.Fail(what + " has another point index");
            }
        };

        // The only kind here whose Create may rightly answer empty: without an element there is
        // nothing to position on. It also has the most state, so Change picks among four setters
        // and CompareCopy covers four properties.
        class PositioningReferenceKind final : public ReferenceKind
        {
        public:
            using ReferenceKind::ReferenceKind;
            const char* Name() const override { return "positioning reference"; }

        protected:
            // Answers a non-const pointer even from a const reference, so that one helper serves
            // both Change, which writes, and CompareCopy, which only reads.
            static kiv::ITemporaryDimensionPositioningReference* AsPositioning(
                const kiv::ITemporaryDimensionReference& reference)
            {
                return static_cast<kiv::ITemporaryDimensionPositioningReference*>(
                    reference.QueryObject(kiv::ITemporaryDimensionPositioningReference::ClassType()));
            }
            // Every direction type, and one on either side of them.
            static kiv::PositioningReferenceDirectionType RandomType(HarnessContext& context)
            {
                return static_cast<kiv::PositioningReferenceDirectionType>(context.Random.Between(-2, 6));
            }
            // Mostly on the curve or a little beyond either end; now and then an extreme factor.
            static double RandomFactor(HarnessContext& context)
            {
                return context.OrExtreme(context.Random.Real(-0.5, 1.5), false);
            }

            PooledReference Make(HarnessContext& context, HarnessDocument& document) override
            {
                PooledReference made;
                // Stays null when the draw is 9, when it is 8 and there are no linked walls, or
                // when the document finds no element for the id. In all three cases Create is
                // expected to answer empty.
                const orra::IElement* element = nullptr;
                // Draws 0 to 7 take a tracked element of this document, 8 takes a wall of the
                // linked document, and 9 takes nothing.
                const int choice = static_cast<int>(context.Random.Below(10));
                if (choice < 8)
                    element = document.Doc->GetElement(context.RandomTrackedId(document));
                else if (choice == 8 && !document.LinkedWalls.empty())
                {
                    element = document.Linked->GetElement(context.Random.Pick(document.LinkedWalls));
                    // The wall belongs to the linked document and not to the one whose pool will
                    // keep the reference, so the reference is marked as not meant for dimensions.
                    made.ForDimensions = false;
                }
                const kiv::PositioningReferenceDirectionType type = RandomType(context);
                // Half the time the overload taking a direction vector is used, otherwise the one
                // taking a factor along the element. Both get the same element and type, so the
                // check below holds for either.
                orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
                    context.Random.Percent(50)
                        ? kiv::ITemporaryDimensionPositioningReference::Create(
                              element, type,
                              context.OrExtreme(orra::Vector3d(context.Random.Real(-500, 500),
                                                               context.Random.Real(-500, 500),
                                                               context.Random.Real(-500, 500)),
                                                false))
                        : kiv::ITemporaryDimensionPositioningReference::Create(element, type, RandomFactor(context));
                // A reference must come back exactly when there was an element. With an element
                // and an empty answer this fails unless host failures are on; with no element and
                // a reference it fails even then, because the excuse covers only empty answers.
                if (static_cast<bool>(reference) != (element != nullptr) && !(context.HostFailureOn && !reference))
                    context.Fail(Text("the positioning reference's Create answered ",
                                      reference ? "a reference" : "empty", " for ",
                                      element ? "an element" : "no element"));
                // Moved only after the check, which still reads the local pointer both in its
                // condition and in its message.
                made.Reference = orra::OwnerPtr<kiv::ITemporaryDimensionReference>(std::move(reference));
                return made;
            }
            bool Change(HarnessContext& context, HarnessDocument& document, PooledReference& pooled) override
            {
                kiv::ITemporaryDimensionPositioningReference* reference = AsPositioning(*pooled.Reference);
                // One setter for each step, so a failure in the check that follows points to a
                // single change. Only the element id is read back at once; the factor, type and
                // direction are looked at again when CompareCopy compares a copy.
                switch (context.Random.Below(4))
                {
                case 0:
                    reference->SetReferenceFactor(RandomFactor(context));
                    break;
                case 1:
                    reference->SetReferenceDirectionType(RandomType(context));
                    break;
                case 2:
                    reference->SetConstRefDir(context.RandomDirection());
                    break;
                default:
                    // Another element of the document (or none); the document the reference
                    // keeps stays as it is.
                    {
                        // In 15 of 100 cases the id is the invalid one, and the comparison below
                        // holds for it as well: the reference must answer the invalid id and not
                        // keep the former one.
                        const orra::ElementId id =
                            context.Random.Percent(15) ? orra::ElementId::InvalidID : context.RandomTrackedId(document);
                        reference->SetReferenceElementId(id);
                        if (reference->GetReferenceElementId() != id)
                            context.Fail("a positioning reference does not answer the element id it was given");
                        break;
                    }
                }
                return true;
            }
            void CompareCopy(HarnessContext& context, const kiv::ITemporaryDimensionReference& source,
                             const kiv::ITemporaryDimensionReference& copy, const std::string& what) override
            {
                const kiv::ITemporaryDimensionPositioningReference* a = AsPositioning(source);
                const kiv::ITemporaryDimensionPositioningReference* b = AsPositioning(copy);
                // The null test comes first because the other comparisons read through b. The
                // reference point offsets are compared too, although Change never sets them, so a
                // copy that drops them is still noticed.
                if (b == nullptr || !Identical(a->GetReferenceFactor(), b->GetReferenceFactor()) ||
                    a->GetReferenceDirectionType() != b->GetReferenceDirectionType() ||
                    !Identical(a->GetConstRefDir(), b->GetConstRefDir()) ||
                    !Identical(a->GetRefPointOffsets(), b->GetRefPointOffsets()))
                    context.Fail(what + " has other properties");
            }
        };

        // Has no setters, but overrides Ask: besides the shared check, its references are asked
        // for their graphics plane in the document's views.
        class GraphicsNodeReferenceKind final : public ReferenceKind
        {
        public:
            using ReferenceKind::ReferenceKind;
            const char* Name() const override { return "graphics-node reference"; }

        protected:
            bool HasSetters() const override { return false; }
            PooledReference Make(HarnessContext& context, HarnessDocument& document) override
            {
                PooledReference made;
                orra::OwnerPtr<orra::IGraphicsNodeReference> node;
                // In the other 5 of 100 cases the node stays empty and is handed to Create like
                // that. The check below still expects a reference, so a kind reference without a
                // node is valid.
                if (context.Random.Percent(95))
                {
                    // Draws 0 to 6 take a wall, 7 and 8 a tracked element, and 9 the fixed id.
                    const int choice = static_cast<int>(context.Random.Below(10));
                    const orra::ElementId element = choice < 7   ? context.RandomId(document, ElementRole::Wall)
                                                    : choice < 9 ? context.RandomTrackedId(document)
                                                                 : orra::ElementId(1000000);
                    // Decided by comparing with the fixed id again, so the literal has to match
                    // the one above. A draw of 9 gives false; when no node is made, the member
                    // keeps its default.
                    made.ForDimensions = element != orra::ElementId(1000000);
                    // The node ids of a wall's model shape (see the scene's walls), and some
                    // that lead nowhere.
                    static const std::vector<orra::GraphicsNodeIdPath> paths = {{1}, {2}, {2, 1}, {2, 3},
                                                                                {3}, {4}, {9},    {}};
                    node = orra::IGraphicsNodeReference::Create(element, context.Random.Pick(paths));
                }
                made.Reference = orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                    kiv::ITemporaryDimensionGraphicsNodeReference::Create(std::move(node)));
                // No exception is made for an empty node, the fixed id or a path that leads
                // nowhere: creation must succeed for all of them, and only asking the reference
                // later may come up empty.
                if (!made.Reference && !context.HostFailureOn)
                    context.Fail("the graphics-node reference's Create answered empty");
                return made;
            }
            // The graphics plane in every view: none, or a finite one.
            void Ask(HarnessContext& context, const HarnessDocument& document,
                     const kiv::ITemporaryDimensionReference& reference) override
            {
                const auto* node = static_cast<const kiv::ITemporaryDimensionGraphicsNodeReference*>(
                    reference.QueryObject(kiv::ITemporaryDimensionGraphicsNodeReference::ClassType()));
                for (const orra::ElementId& viewId : document.IdsOf(ElementRole::View))
                {
                    orra::OwnerPtr<orra::IGraphicsPlane> plane =
                        node->GetGraphicsPlane(document.Doc->GetModelView(viewId));
                    // Having no plane in a view is a valid answer, so the loop goes on to the next
                    // view instead of reporting it.
                    if (!plane)
                        continue;
                    const bool finite =
                        IsFinite(plane->GetCoordinate()) && plane->GetNormal().IsFinite() &&
                        std::isfinite(plane->GetFirstCornerU()) && std::isfinite(plane->GetFirstCornerV()) &&
                        std::isfinite(plane->GetSecondCornerU()) && std::isfinite(plane->GetSecondCornerV());
                    // The zero normal needs its own test: (0, 0, 0) is finite, yet gives the plane
                    // no direction.
                    if (!finite || plane->GetNormal().IsZero())
                        context.Fail(Text("a graphics-node reference answers the plane ",
                                          FrameText(plane->GetCoordinate()), " in view ", IdText(viewId)));
                }
            }
        };
    }

    // The kinds are local to this file, so these functions are how other files obtain them, seen
    // only as HarnessKind. Each kind keeps its own shared pointer to the world, which therefore
    // lives at least as long as the kind.
    std::unique_ptr<HarnessKind> MakeDirectionReferenceKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<DirectionReferenceKind>(world);
    }
    std::unique_ptr<HarnessKind> MakeProxyReferenceKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<ProxyReferenceKind>(world);
    }
    std::unique_ptr<HarnessKind> MakePositioningReferenceKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<PositioningReferenceKind>(world);
    }
    std::unique_ptr<HarnessKind> MakeGraphicsNodeReferenceKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<GraphicsNodeReferenceKind>(world);
    }
}
