#pragma once
// The invariants the harness checks through host interfaces alone, whatever the kinds:
//
//  - the document holds exactly what the harness made: every tracked element exists, every other
//    element is a graphics style (drawing adds styles), the linked document holds only its walls;
//  - nothing reaches a deleted element: no view keeps a shape for it; no dimension reports, as
//    what it reads, a data id of an element that does not exist (in the document, or for a
//    position id in the linked document, whose walls proxies report); what a dimension reports as referenced is an
//    element that exists, or the view and target ids it keeps by value; a dimension whose target is gone, or has no
//    model shape, reads nothing, else it reads the target's model shape first, then its view's four ids while the view
//    exists;
//  - a dimension holds a drawn shape only in its own view, and that shape carries its id.
#include "KivHarnessWorld.h"

namespace orra
{
    class IGraphicsNode;
}

namespace kivharness
{
    void CheckDocument(HarnessContext& context, HarnessDocument& document);
    // Every node of a drawn shape: curves' end points, texts' position, direction and normal,
    // zoom-free frames, all finite.
    void CheckShapeFinite(HarnessContext& context, const orra::IGraphicsNode& node, const std::string& what);
    void CheckDimension(HarnessContext& context, HarnessDocument& document, const TrackedElement& dimension);

    // After a regeneration of the document:
    //  - the regenerator keeps no calculator of an element deleted since the last one, and no
    //    calculator it keeps is recorded as reading an id of an element deleted from the document
    //    (but for position ids of a linked wall's number: a proxy reports its linked element's);
    //  - a dimension whose target is a wall ran its calculator when the wall moved or changed
    //    its model shape, or its view (while it exists) changed its frame, or (while its view
    //    exists) a wall it measures through its references moved; and when the wall it was
    //    collected with was deleted (deletion reruns the readers of the deleted element).
    // Then every dimension counts as collected with its present target.
    void CheckRegeneration(HarnessContext& context, HarnessDocument& document);
}
