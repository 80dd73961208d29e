#pragma once
// The invariants the harness checks through host interfaces alone, whatever the kinds:
//
//  - the document holds exactly what the harness made: every tracked element exists, every other
//    element is a graphics style (drawing adds styles), the linked document holds only its walls;
//  - nothing reaches a deleted element: no view keeps a shape for it; no dimension reports, as
//    what it reads, a data id of an element that exists in neither the document nor its linked
//    document; what a dimension reports as referenced is an element that exists, or the view and
//    target ids it keeps by value; a dimension whose target is gone, or has no model shape, reads
//    nothing, else it reads the target's model shape first, then its view's four ids while the
//    view exists;
//  - a dimension holds a drawn shape only in its own view, and that shape carries its id.
#include "KivHarnessWorld.h"

namespace orra
{
    class ModelView;
}

namespace kivharness
{
    void CheckDocument(HarnessContext& context, HarnessDocument& document);
    void CheckDimension(HarnessContext& context, HarnessDocument& document, const TrackedElement& dimension);
} // namespace kivharness
