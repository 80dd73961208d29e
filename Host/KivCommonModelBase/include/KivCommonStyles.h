#pragma once
// The graphics styles temporary dimensions draw with, and the scene helper that adds them.
//
// A document starts without style elements. A scene that temporary dimensions are drawn in (the
// tests' scene fixture, the example host) calls AddTemporaryDimensionStyles once after making
// the document. It adds two style elements, in this order:
//   1. the style of the category BICU_TEMPORARY_DIMENSION: line width 1.0, colour
//      (0, 96, 192, 255); the document's style manager answers it for the category
//      (GetGraphicsStyleIdByCategoryUid);
//   2. the filling style of grip symbols, named "kivTemporaryDimesionGripPointFilling" (spelled
//      so): line width 1.0, colour (255, 255, 255, 255); the manager's name table holds it, which
//      is what kiv::IGraphicsStyleLibrary::GetStyle reads.
// Each call adds both anew and points the two tables at the new elements; it works whether or
// not the manager is switched off (Document::SetGraphicsStyleManagerRemoved). Without the call
// the category and the name answer InvalidID.
#include "KivCommonCategories.h"
#include "OrraDocument.h"
#include "OrraGraphicsStyleData.h"

namespace kiv
{
    struct TemporaryDimensionStyleIds
    {
        orra::ElementId Dimension = orra::ElementId::InvalidID;
        orra::ElementId GripPointFilling = orra::ElementId::InvalidID;
    };

    class CommonModelStyles
    {
    public:
        static TemporaryDimensionStyleIds AddTemporaryDimensionStyles(orra::Document& document);

        // The name of the grip symbols' filling style: L"kivTemporaryDimesionGripPointFilling".
        static const wchar_t* GetGripPointFillingStyleName();
        // The data the two styles are created with.
        static orra::OwnerPtr<orra::IGraphicsStyleData> CreateDimensionStyleData();
        static orra::OwnerPtr<orra::IGraphicsStyleData> CreateGripPointFillingStyleData();
    };
}
