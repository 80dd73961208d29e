#pragma once
// The example host program's shared scene and printing helpers. main() loads the plug-in and
// builds the scene; each section of the example (one source file each) shows one part of what
// the plug-in does on it.
#include <string>

#include "OrraDocument.h"
#include "OrraHostElements.h"
#include "OrraModelView.h"
#include "OrraVector.h"

namespace example
{
    // Two walls joined at a corner, a curved wall, a plan view and an elevation view; lengths in
    // millimetres. LinkedDoc is a second
    // model linked into Doc; it is declared first so that it outlives the proxies in Doc.
    struct Scene
    {
        orra::Document LinkedDoc;
        orra::Document Doc;
        orra::ModelView* pPlan = nullptr;
        orra::ModelView* pElevation = nullptr;
        orra::PlainElement* pSouth = nullptr;
        orra::PlainElement* pEast = nullptr;
        orra::PlainElement* pCurved = nullptr;
    };

    std::string Narrow(const std::wstring& text);
    std::string Text(const orra::Vector3d& v);
    orra::PlainElement* AddWall(orra::Document& doc, const wchar_t* name, const orra::Vector3d& start,
                                const orra::Vector3d& end);
    // A wall along the arc from start through `through` to end: its control points start, end and
    // through, its coordinate system at the start along the arc's tangent.
    orra::PlainElement* AddArcWall(orra::Document& doc, const wchar_t* name, const orra::Vector3d& start,
                                   const orra::Vector3d& end, const orra::Vector3d& through);
    // Moves an arc wall to new points, as AddArcWall placed it.
    void MoveArcWall(orra::Document& doc, const orra::PlainElement& wall, const orra::Vector3d& start,
                     const orra::Vector3d& end, const orra::Vector3d& through);

    // Draws the view and answers how many shapes it drew.
    size_t ShapesDrawn(orra::Document& doc, const orra::ModelView* pView);

    // An SVG picture of what the view drew last, with the walls' model lines; false when the file
    // cannot be written.
    bool WriteViewPicture(const Scene& scene, const orra::ModelView& view, const std::string& path);
    // Draws each view and writes its picture (plan.svg, elevation.svg) into the example's folder.
    void WriteViewPictures(Scene& scene);

    // Sections, in the order main() runs them.
    void ShowRegisteredSchemas();
    void ShowFramework(Scene& scene);
    void ShowPositionService(Scene& scene);
    void ShowElementReferences(Scene& scene);
    void ShowLengthDimensions(Scene& scene);
    void ShowArcDimensions(Scene& scene);
    void ShowRadiusDimensions(Scene& scene);
    // Last: also writes one SVG picture per view, while its grips are dragged.
    void ShowGripPoints(Scene& scene);
}
