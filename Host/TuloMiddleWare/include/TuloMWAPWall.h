#pragma once
// Wall information of the product line's middleware: the plan points of a wall that an element
// of a document stands for (a linked wall's proxy, for instance).
//
// The middleware answers from a table that a scene fills, keyed by (document, element id). A
// document's entries and journal records go away with the document.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "OrraElementId.h"
#include "OrraVector.h"

namespace orra
{
    class IDocument;
}

// One wall as the middleware describes it: two plan points, or three when the wall is curved
// (start, end, a point on the arc between them).
struct TULOMWAPWallInfo
{
    // Zero points, the flag false.
    TULOMWAPWallInfo();

    bool HasThirdPoint;
    orra::Vector2d FirstPoint;
    orra::Vector2d SecondPoint;
    orra::Vector2d ThirdPoint; // meaningful only while HasThirdPoint is true
    double Height;             // the wall's own height, not used for positions
};

// Readers of the record rely on this layout.
static_assert(offsetof(TULOMWAPWallInfo, HasThirdPoint) == 0, "the third-point flag comes first");
static_assert(offsetof(TULOMWAPWallInfo, FirstPoint) == 8, "first wall point at offset 8");
static_assert(offsetof(TULOMWAPWallInfo, SecondPoint) == 24, "second wall point at offset 24");
static_assert(offsetof(TULOMWAPWallInfo, ThirdPoint) == 40, "third wall point at offset 40");

// One GetWallInfo call.
struct TULOMWAPWallInfoCall
{
    const orra::IDocument* Document;
    orra::ElementId ElementId;
    bool Answered;
};

class ITULOMWAPWall
{
public:
    // Fills info with the wall information recorded for the element of the document and answers
    // true; answers false and leaves info untouched when nothing is recorded (also for a null
    // document). Every call is journaled.
    static bool GetWallInfo(const orra::IDocument* pDocument, const orra::ElementId& elementId, TULOMWAPWallInfo& info);

    // ---- Scene building ----
    // Records (or replaces) the wall information of the element of the document; ignored for a
    // null document.
    static void SetWallInfo(const orra::IDocument* pDocument, const orra::ElementId& elementId,
                            const TULOMWAPWallInfo& info);
    // False when nothing was recorded.
    static bool RemoveWallInfo(const orra::IDocument* pDocument, const orra::ElementId& elementId);
    static size_t GetWallInfoCount();

    // ---- Journal (bounded, see OrraJournal.h; a document's calls go with it) ----
    static const std::vector<TULOMWAPWallInfoCall>& GetCalls();
    static void ClearCalls();
};
