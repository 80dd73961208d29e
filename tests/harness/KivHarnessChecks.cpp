/*
 * Compares what the host document, its views and its regenerator report with the harness's own
 * records, and hands each mismatch to context.Fail as a text. CheckDocument sweeps elements, views
 * and styles and calls CheckDimension for each tracked dimension, which asks the calculators for
 * their inputs afresh and passes them to CheckDimensionInputs. CheckRegeneration instead reads
 * what the regenerator recorded, against the lists of elements moved, changed or deleted since the
 * previous run, so those lists must still be filled when it is called. It also updates each
 * dimension's CollectedTarget for the next call. CheckShapeFinite stands apart and walks the node
 * tree of one drawn shape.
 */
#include "KivHarnessChecks.h"

#include <algorithm>

#include "OrraCalculator.h"
#include "OrraComponents.h"
#include "OrraExternalObject.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraHostElements.h"
#include "OrraRegenerator.h"

namespace kivharness
{
    namespace
    {
        // Compared with the names calculators give themselves and with those in the execution
        // records. If it stopped matching, CheckDimensionInputs would silently skip its order
        // checks, while CheckRegeneration would report every dimension that had a reason to run.
        const wchar_t* const kDimensionCalculatorName = L"TemporaryDimensionRegenerationCalculator";

        bool Contains(const std::vector<orra::ElementId>& ids, const orra::ElementId& id)
        {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        }

        bool WasDeletedWall(const HarnessDocument& document, const orra::ElementId& id)
        {
            // The first record with this id decides by the role stored in it, so a deleted view or
            // dimension gives false, as does an id that is not in the list.
            for (const TrackedElement& deleted : document.DeletedSinceRun)
                if (deleted.Id == id)
                    return deleted.Role == ElementRole::Wall;
            return false;
        }

        bool IsTrackedWall(const HarnessDocument& document, const orra::ElementId& id)
        {
            // An invalid id is not looked up and gives false, so a dimension without a target
            // drops out of the rules about target walls.
            const TrackedElement* tracked = id.IsValid() ? document.Find(id) : nullptr;
            return tracked != nullptr && tracked->Role == ElementRole::Wall;
        }

        // Checks one calculator's input list at two levels: each input must name a live element
        // whatever the calculator, while the fixed layout holds only for the calculator named
        // above. That layout is the target's shape id at index 0, the view's four ids at 1 to 4,
        // then any further ids.
        void CheckDimensionInputs(HarnessContext& context, HarnessDocument& document, const TrackedElement& dimension,
                                  const orra::ICalculator& calculator, const std::vector<RegenDataId>& inputs)
        {
            for (const RegenDataId& input : inputs)
                if (!document.NamesLiveElement(input))
                    context.Fail(Text("dimension ", IdText(dimension.Id), " reads ", IdText(input),
                                      " of an element that exists in neither document"));
            if (calculator.GetCalculatorName() != kDimensionCalculatorName)
                return;
            if (calculator.GetRegenDataId().ObjectId != dimension.Id)
                context.Fail(Text("the calculator of dimension ", IdText(dimension.Id), " writes ",
                                  IdText(calculator.GetRegenDataId())));
            // An invalid target and one that is gone both end as a null element, and so as a null
            // shape, for which the only correct input list is an empty one.
            const orra::IElement* target =
                dimension.Target.IsValid() ? document.Doc->GetElement(dimension.Target) : nullptr;
            const orra::IElementModelShape* targetShape = target ? target->GetElementModelShape() : nullptr;
            if (targetShape == nullptr)
            {
                if (!inputs.empty())
                    context.Fail(Text("dimension ", IdText(dimension.Id), " reads ", inputs.size(),
                                      " ids though its target ", IdText(dimension.Target),
                                      target ? " has no model shape" : " does not exist"));
                return;
            }
            // The empty test has to come first, as inputs[0] does not exist in an empty list. The
            // return below keeps one shifted list from being reported a second time for its view
            // ids.
            if (inputs.empty() || inputs[0] != targetShape->GetGraphicsElementShapeRdId())
            {
                context.Fail(Text("dimension ", IdText(dimension.Id), " does not read the model shape of its target ",
                                  IdText(dimension.Target), " first"));
                return;
            }
            const orra::ModelView* view = document.Doc->GetModelView(dimension.View);
            if (view == nullptr)
            {
                // Index 0 is already known to be the target's shape here, so a size other than 1
                // means that ids beyond it are still read.
                if (inputs.size() != 1)
                    context.Fail(Text("dimension ", IdText(dimension.Id), " of the deleted view ",
                                      IdText(dimension.View), " reads ", inputs.size(),
                                      " ids, not only its target's shape"));
                return;
            }
            const RegenDataId viewIds[] = {view->GetFirstViewRdId(), view->GetSecondViewRdId(),
                                           view->GetThirdViewRdId(), view->GetFourthViewRdId()};
            // The size test keeps std::equal from reading past the end, since it compares indices
            // 1 to 4. With 7 inputs, those at 5 and 6 are accepted here, having passed the
            // live-element test above; the same four view ids in another order fail.
            if (inputs.size() < 5 || !std::equal(std::begin(viewIds), std::end(viewIds), inputs.begin() + 1))
                context.Fail(Text("dimension ", IdText(dimension.Id), " does not read the four ids of its view ",
                                  IdText(dimension.View), " after its target's shape"));
        }
    }

    void CheckDimension(HarnessContext& context, HarnessDocument& document, const TrackedElement& dimension)
    {
        orra::GenericElement* element = document.Doc->GetGenericElement(dimension.Id);
        orra::IExternalObject* object = element ? element->GetExternalObject() : nullptr;
        if (object == nullptr)
        {
            context.Fail(Text("dimension ", IdText(dimension.Id), " is no generic element with an external object"));
            return;
        }

        // Drawn only in its own view.
        for (const orra::ElementId& viewId : document.IdsOf(ElementRole::View))
        {
            const orra::IGraphicsElementShape* shape =
                document.Doc->GetModelView(viewId)->GetViewElementShape(dimension.Id);
            // No shape is accepted in any view, the dimension's own included: it may simply not be
            // drawn there.
            if (shape == nullptr)
                continue;
            if (viewId != dimension.View)
                context.Fail(Text("dimension ", IdText(dimension.Id), " of view ", IdText(dimension.View),
                                  " has a shape drawn in view ", IdText(viewId)));
        }

        // Referenced ids: elements of the document that exist, or existed (the ids a dimension and
        // its references keep by value may outlive their elements).
        orra::ElementIdsCollector referenced;
        object->ReportReferencedElementIds(referenced);
        for (const orra::ElementId& id : referenced.GetElementIds())
            if (!document.IsLive(id) && !document.WasDeleted(id))
                context.Fail(Text("dimension ", IdText(dimension.Id), " reports the element ", IdText(id),
                                  " as referenced, which the document never held"));

        // What its calculators read, asked now.
        const orra::IElementRegenerationComponent* regeneration = element->GetElementRegenerationComponent();
        // Both components are required, though only the regeneration component is used below.
        if (regeneration == nullptr || element->GetElementViewSpecificShapeComponent() == nullptr)
        {
            context.Fail(Text("dimension ", IdText(dimension.Id), " lacks one of its components"));
            return;
        }
        orra::CalculatorCollection calculators;
        regeneration->GetCalculators(&calculators);
        for (int i = 0; i < calculators.GetCalculatorCount(); ++i)
        {
            const orra::ICalculator* calculator = calculators.GetCalculator(i);
            std::vector<RegenDataId> inputs;
            calculator->ReportInputDataIds(inputs);
            CheckDimensionInputs(context, document, dimension, *calculator, inputs);
        }
    }

    // Visits the node and, through groups, all its descendants. QueryObject is asked by class type
    // and its result cast to that same type, so the two must stay paired in each test.
    void CheckShapeFinite(HarnessContext& context, const orra::IGraphicsNode& node, const std::string& what)
    {
        const auto as = [&node](const char* classType) { return node.QueryObject(classType); };
        bool finite = true;
        // A curve without geometry counts as finite, as it has no end points to test.
        if (const auto* curve = static_cast<const orra::IGraphicsCurve3d*>(as(orra::IGraphicsCurve3d::ClassType())))
            finite = curve->GetGeometry() == nullptr || (curve->GetGeometry()->GetStartPoint().IsFinite() &&
                                                         curve->GetGeometry()->GetEndPoint().IsFinite());
        else if (const auto* text = static_cast<const orra::IGraphicsText*>(as(orra::IGraphicsText::ClassType())))
            finite = text->GetPosition().IsFinite() && text->GetDirection().IsFinite() && text->GetNormal().IsFinite();
        // Not part of the else chain above, so a node is tested for a frame whatever else it
        // answers to; "finite &&" keeps an earlier failure from being overwritten.
        if (const auto* zoomFree =
                static_cast<const orra::IGraphicsZoomFree*>(as(orra::IGraphicsZoomFree::ClassType())))
        {
            const orra::Coordinate3d frame = zoomFree->GetCoordinate();
            finite = finite && frame.GetOrigin().IsFinite() && frame.GetX().IsFinite() && frame.GetY().IsFinite() &&
                     frame.GetZ().IsFinite();
        }
        if (!finite)
            context.Fail(what + " holds a node with a point, direction or frame that is not finite");
        // Null children are passed over. The text goes down unchanged, so a finding names the
        // whole shape and not the child at fault.
        if (const auto* group = static_cast<const orra::IGraphicsNodeGroup*>(as(orra::IGraphicsNodeGroup::ClassType())))
            for (int i = 0; i < group->GetChildCount(); ++i)
                if (const orra::IGraphicsNode* child = group->GetChild(i))
                    CheckShapeFinite(context, *child, what);
    }

    void CheckDocument(HarnessContext& context, HarnessDocument& document)
    {
        for (const orra::ElementId& id : document.DeletedThisStep)
        {
            if (document.Doc->GetElement(id) != nullptr)
                context.Fail(Text("the deleted element ", IdText(id), " is still in the document"));
            // Asks for the entry rather than the shape, so what a view keeps under a deleted id is
            // looked for directly.
            for (const orra::ElementId& viewId : document.IdsOf(ElementRole::View))
                if (document.Doc->GetModelView(viewId)->HasViewElementEntry(id))
                    context.Fail(
                        Text("view ", IdText(viewId), " keeps a drawn shape of the deleted element ", IdText(id)));
        }

        // This loop finds tracked elements the document lost, the next one finds elements it holds
        // untracked; together they compare both sets, with graphics styles exempt.
        for (const TrackedElement& element : document.Elements)
            if (!document.IsLive(element.Id))
                context.Fail(
                    Text("the ", RoleName(element.Role), " ", IdText(element.Id), " went from the document unasked"));
        for (const orra::ElementId& id : document.Doc->GetElementIds())
            if (document.Find(id) == nullptr && document.Doc->GetGraphicsStyle(id) == nullptr)
                context.Fail(Text("the document holds an element ", IdText(id),
                                  " that is neither made by the harness nor a style"));
        for (const orra::ElementId& id : document.Linked->GetElementIds())
            if (!Contains(document.LinkedWalls, id))
                context.Fail(Text("the linked document holds an element ", IdText(id), " that is no linked wall"));

        for (const TrackedElement& element : document.Elements)
            if (element.Role == ElementRole::Dimension)
                CheckDimension(context, document, element);

        // Redrawing keeps the styles bounded: at most those of each dimension's current shape.
        size_t styleAllowance = document.SceneStyleCount;
        // An upper bound, as each dimension with a kind counts whether drawn or not. With 4 scene
        // styles and three dimensions of 2 styles each the allowance is 10, so an eleventh style
        // is a finding.
        for (const TrackedElement& element : document.Elements)
            if (element.Role == ElementRole::Dimension && element.Kind != nullptr)
                styleAllowance += static_cast<size_t>(element.Kind->StylesPerDrawnShape());
        const size_t styles = document.Doc->GetGraphicsStyleIds().size();
        if (styles > styleAllowance)
            context.Fail(Text("the document holds ", styles,
                              " styles where its scene and the current shapes of its "
                              "dimensions have at most ",
                              styleAllowance));
    }
}

namespace kivharness
{
    void CheckRegeneration(HarnessContext& context, HarnessDocument& document)
    {
        const orra::Regenerator& regenerator = *document.Doc->GetHostRegenerator();
        for (const TrackedElement& deleted : document.DeletedSinceRun)
            if (!regenerator.GetCalculatorsOf(deleted.Id).empty())
                context.Fail(Text("the regenerator keeps calculators of the deleted ", RoleName(deleted.Role), " ",
                                  IdText(deleted.Id)));

        // The records are filtered by the current run count, so an execution from an earlier run
        // cannot stand in for one missing from the latest.
        std::vector<orra::ElementId> executed;
        for (const orra::RegenExecutionRecord& execution : regenerator.GetExecutions())
            if (execution.Run == regenerator.GetRunCount() && execution.CalculatorName == kDimensionCalculatorName)
                executed.push_back(execution.Element);

        for (TrackedElement& dimension : document.Elements)
        {
            if (dimension.Role != ElementRole::Dimension)
                continue;
            // These are the inputs recorded by the regenerator, not asked afresh as in
            // CheckDimension, so a link left over from before a deletion shows up here.
            for (const orra::ICalculator* calculator : regenerator.GetCalculatorsOf(dimension.Id))
                for (const RegenDataId& input : regenerator.GetRecordedInputsOf(calculator))
                    if (document.WasDeleted(input.ObjectId) && !document.MayNameLinkedWall(input))
                        context.Fail(Text("the regenerator still has dimension ", IdText(dimension.Id), " read ",
                                          IdText(input), " of the deleted element ", IdText(input.ObjectId)));
            // Stays null when nothing required a run; a dimension that ran without a reason is no
            // finding.
            const char* reason = nullptr;
            // The order of the branches only chooses the text, as any one of them demands a run. A
            // moved target wall counts even when the view is gone, whereas the view and
            // measured-wall branches need a live view.
            if (IsTrackedWall(document, dimension.Target) && Contains(document.MovedSinceRun, dimension.Target))
                reason = "its target wall moved";
            else if (IsTrackedWall(document, dimension.Target) && document.IsLive(dimension.View) &&
                     Contains(document.ViewsChangedSinceRun, dimension.View))
                reason = "its view changed";
            else if (dimension.CollectedTarget.IsValid() && WasDeletedWall(document, dimension.CollectedTarget))
                reason = "its target wall was deleted";
            else if (IsTrackedWall(document, dimension.Target) && document.IsLive(dimension.View))
                for (const orra::ElementId& measured : dimension.Kind->MeasuredElements(document, dimension))
                    if (IsTrackedWall(document, measured) && Contains(document.MovedSinceRun, measured))
                        reason = "a wall it measures through its references moved";
            if (reason != nullptr && !Contains(executed, dimension.Id))
                context.Fail(Text("the calculator of dimension ", IdText(dimension.Id), " on ",
                                  IdText(dimension.Target), " did not run though ", reason));
            // Must follow the tests above, which need the old value. Say a dimension collected
            // with wall 12 now targets wall 15 and 12 is deleted: a run is demanded once, then 15
            // is stored and 12 no longer matters.
            dimension.CollectedTarget = dimension.Target;
        }
    }
}
