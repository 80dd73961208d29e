/*
 * Supplies the operations that act on whole runs: regenerating and drawing, deleting, and
 * reloading the plug-in or the world. Each kind returns a table of operations whose functions pick
 * their subject through the context, trace it, and then act through the harness or the context. A
 * function returns false when it found nothing to act on. The kinds keep only a reference to the
 * harness, which therefore has to outlive them, and AddRunKinds hands their ownership to the
 * caller's list.
 */
#include "KivHarnessRunKinds.h"

#include "KivHarness.h"
#include "KivTestFixtures.h"

namespace kivharness
{
    namespace
    {
        // Regeneration and drawing.
        class RegenerationKind final : public HarnessKind
        {
        public:
            explicit RegenerationKind(Harness& harness) : m_harness(harness) {}
            const char* Name() const override { return "regeneration and drawing"; }

            // Most of these functions capture this to reach the harness, so the kind has to stay
            // alive as long as the operations it returned.
            std::vector<Operation> Operations() override
            {
                return {
                    {"regenerate", OperationClass::Regenerate, 60,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         context.Trace("regenerate");
                         // With false, nothing is invalidated beforehand, so only changes already
                         // marked can cause work. The next operation passes true and invalidates
                         // everything first.
                         m_harness.RegenerateDocument(*document, false);
                         return true;
                     },
                     true},
                    {"invalidate all and regenerate", OperationClass::Regenerate, 10,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         context.Trace("invalidate all, regenerate");
                         m_harness.RegenerateDocument(*document, true);
                         return true;
                     },
                     true},
                    {"draw view", OperationClass::Draw, 50,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         orra::ModelView* view = context.RandomView(*document);
                         // A document may have no view left after deletions. The operation then
                         // gives up before tracing anything.
                         if (view == nullptr)
                             return false;
                         context.Trace(Text("draw view ", IdText(view->GetElementId())));
                         m_harness.DrawView(*document, *view);
                         return true;
                     },
                     true},
                    {"draw every view", OperationClass::Draw, 10,
                     [this](HarnessContext& context)
                     {
                         context.Trace("draw every view of every document");
                         // Covers all documents and not one random choice, so views that the
                         // single draw seldom picks get drawn as well.
                         for (const std::unique_ptr<HarnessDocument>& document : context.Documents)
                             for (const orra::ElementId& viewId : document->IdsOf(ElementRole::View))
                                 m_harness.DrawView(*document, *document->Doc->GetModelView(viewId));
                         return true;
                     },
                     true},
                };
            }

        private:
            Harness& m_harness;
        };

        // Deleting any element, and bursts of moves and deletions with the marks still pending.
        class DeletionKind final : public HarnessKind
        {
        public:
            explicit DeletionKind(Harness& harness) : m_harness(harness) {}
            const char* Name() const override { return "deletion"; }

            std::vector<Operation> Operations() override
            {
                return {
                    {"delete any element", OperationClass::Delete, 15,
                     [](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         // Any tracked element can be chosen, whatever its role, so views and
                         // targets may vanish while dimensions still name them.
                         const orra::ElementId id = context.RandomTrackedId(*document);
                         if (!id.IsValid())
                             return false;
                         // The role is looked up for the trace before the deletion, because Find
                         // would have no element to return afterwards.
                         context.Trace(Text("delete the ", RoleName(document->Find(id)->Role), " ", IdText(id)));
                         // Passes on the answer of DeleteElement, so a deletion that was not
                         // carried out does not count as done.
                         return context.DeleteElement(*document, id);
                     }},
                    {"move and delete with marks pending, then regenerate", OperationClass::Regenerate, 20,
                     [this](HarnessContext& context) { return Burst(context); }},
                };
            }

        private:
            // Moves targets of dimensions, deletes some targets and some of their dimensions while
            // the marks of those moves are pending, then regenerates.
            bool Burst(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                // Holds copies and not pointers into document->Elements, because the deletions
                // below change that list while the copies are still in use.
                std::vector<TrackedElement> readers;
                for (const TrackedElement& element : document->Elements)
                    if (element.Role == ElementRole::Dimension && element.Target.IsValid() &&
                        document->IsLive(element.Target))
                        readers.push_back(element);
                // Without a dimension on a live target there is nothing to burst over, and Pick
                // needs a vector that is not empty.
                if (readers.empty())
                    return false;
                context.Trace(Text("burst over ", readers.size(), " dimensions with targets"));
                const int moves = context.Random.Between(1, 4);
                for (int i = 0; i < moves; ++i)
                {
                    // Picks a dimension and takes its target, so a target with three dimensions is
                    // three times as likely as one with a single dimension. The same target may
                    // also be moved more than once.
                    const orra::ElementId target = context.Random.Pick(readers).Target;
                    if (!document->IsLive(target))
                        continue;
                    if (const orra::IElementPosition* position =
                            document->Doc->GetElement(target)->GetElementPosition())
                    {
                        // Each control point gets its own offset in X and Y, so an element can
                        // change its length and direction and not just shift. With offsets (100,
                        // -50) and (-200, 50), the points (0, 0, 0) and (1000, 0, 0) become (100,
                        // -50, 0) and (800, 50, 0).
                        std::vector<orra::Vector3d> points;
                        for (int k = 0; k < position->GetControlPointCount(); ++k)
                            points.push_back(
                                position->GetControlPoint(k) +
                                orra::Vector3d(context.Random.Real(-500, 500), context.Random.Real(-500, 500), 0));
                        // The new points are complete before this call, since they are read from
                        // the position it replaces. The coordinate systems are passed back as they
                        // were.
                        document->Doc->SetElementPosition(target, points, position->GetCoordinateSystems());
                    }
                    else
                        document->Doc->SetElementModelShape(target, kivtest::CreateModelShapeFor(target));
                    // Noted for both branches: an element without a position gets a new model
                    // shape instead, and that counts as a move too.
                    context.NoteMoved(*document, target);
                    context.Trace(Text("  moved ", IdText(target)));
                }
                const TrackedElement victim = context.Random.Pick(readers);
                // 0 deletes only the target, 1 only the dimension and 2 both, the target first.
                // The victim is drawn apart from the moves, so its target may or may not have a
                // mark pending.
                const int what = static_cast<int>(context.Random.Below(3));
                if (what != 1 && document->IsLive(victim.Target))
                {
                    context.Trace(Text("  delete target ", IdText(victim.Target)));
                    context.DeleteElement(*document, victim.Target);
                }
                // Liveness is asked again here, after the target's deletion, in case the dimension
                // is gone by then.
                if (what != 0 && document->IsLive(victim.Id))
                {
                    context.Trace(Text("  delete reader ", IdText(victim.Id)));
                    context.DeleteElement(*document, victim.Id);
                }
                // Runs inside the same operation, so the marks of the moves and the deletions meet
                // in one regeneration. Passing false matters: invalidating everything would hide a
                // mark that got lost.
                m_harness.RegenerateDocument(*document, false);
                return true;
            }

            Harness& m_harness;
        };

        // The plug-in leaves the process and comes back; the world goes with it or stays.
        class PluginLifecycleKind final : public HarnessKind
        {
        public:
            explicit PluginLifecycleKind(Harness& harness) : m_harness(harness) {}
            const char* Name() const override { return "plug-in lifecycle"; }

            // The first two entries differ only in the flag, which says whether the documents live
            // through the reload. The third replaces the world without asking for a reload, and
            // the last returns whatever RunWithHostFailure reports.
            std::vector<Operation> Operations() override
            {
                return {
                    {"reload the plug-in, documents kept", OperationClass::Reload, 1,
                     [this](HarnessContext& context)
                     {
                         context.Trace("unload and reload the plug-in; the documents stay");
                         // The kept documents still hold elements made before the unload, so this
                         // tests that they work with the plug-in loaded again.
                         m_harness.ReloadPlugin(true);
                         return true;
                     }},
                    {"reload the plug-in with a new world", OperationClass::Reload, 1,
                     [this](HarnessContext& context)
                     {
                         context.Trace("unload the plug-in with the world, reload, make a new world");
                         m_harness.ReloadPlugin(false);
                         return true;
                     }},
                    {"new world", OperationClass::Reload, 1,
                     [this](HarnessContext& context)
                     {
                         context.Trace("make a new world");
                         m_harness.RenewWorld();
                         return true;
                     }},
                    {"an operation with a host call failing", OperationClass::Failure, 6,
                     [this](HarnessContext&) { return m_harness.RunWithHostFailure(); }},
                };
            }

        private:
            Harness& m_harness;
        };
    }

    // Appends to the list and leaves the kinds already in it alone. Each kind stores the reference
    // to the harness, so the harness must not be destroyed before the list.
    void AddRunKinds(std::vector<std::unique_ptr<HarnessKind>>& kinds, Harness& harness)
    {
        kinds.push_back(std::make_unique<RegenerationKind>(harness));
        kinds.push_back(std::make_unique<DeletionKind>(harness));
        kinds.push_back(std::make_unique<PluginLifecycleKind>(harness));
    }
}
