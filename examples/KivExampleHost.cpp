// Example host program: loads the temporary-dimension plug-in through the host's add-in
// loader, builds a small model with a plan and an elevation view, and runs the example's
// sections on it, each showing what the plug-in answers through its exported interfaces.
#include <cmath>
#include <cstdio>
#include <string>

#include "KivCommonStyles.h"
#include "KivExampleScene.h"
#include "OrraAddinLoader.h"
#include "OrraArc3d.h"
#include "OrraElementJoin.h"
#include "OrraGraphicsElementShape.h"

namespace example
{
    // Non-ASCII characters come out as one '?' per wchar_t, so the result is as long as the input
    // but can't be turned back into the original name.
    std::string Narrow(const std::wstring& text)
    {
        std::string result;
        for (wchar_t c : text)
            result.push_back(c < 128 ? static_cast<char>(c) : '?');
        return result;
    }

    std::string Text(const orra::Vector3d& v)
    {
        char buffer[96];
        // Adding 0.0 turns a negative zero into plain zero, so a cancelled coordinate prints as
        // 0.000. A small negative such as -0.0001 still rounds to -0.000.
        std::snprintf(buffer, sizeof(buffer), "(%.3f, %.3f, %.3f)", v.x + 0.0, v.y + 0.0, v.z + 0.0);
        return buffer;
    }

    // The direction handed to the coordinate system is the unnormalised end minus start, so the
    // two points must differ. The shape starts without child nodes.
    orra::PlainElement* AddWall(orra::Document& doc, const wchar_t* name, const orra::Vector3d& start,
                                const orra::Vector3d& end)
    {
        orra::PlainElement* pWall = doc.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, name);
        doc.SetElementPosition(pWall->GetElementId(), {start, end},
                               {orra::Coordinate3d(start, end - start, orra::Vector3d::UnitZ)});
        doc.SetElementModelShape(pWall->GetElementId(),
                                 orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model));
        return pWall;
    }

    size_t ShapesDrawn(orra::Document& doc, const orra::ModelView* pView)
    {
        // Clearing first limits the count to this one draw; records of earlier draws are lost to
        // the caller.
        doc.ClearDrawRecords();
        doc.Draw(pView);
        size_t shapes = 0;
        for (const orra::DrawRecord& record : doc.GetDrawRecords())
            shapes += record.ShapeCreated ? 1 : 0;
        return shapes;
    }

    // The through point goes last, so control points 0 and 1 are the ends, as on a straight wall.
    void MoveArcWall(orra::Document& doc, const orra::PlainElement& wall, const orra::Vector3d& start,
                     const orra::Vector3d& end, const orra::Vector3d& through)
    {
        orra::OwnerPtr<orra::IArc3d> opArc = orra::IArc3d::Create(start, end, through);
        std::vector<orra::Coordinate3d> systems;
        // Without an arc through the three points the wall still gets its control points, but no
        // coordinate system.
        if (opArc)
            systems.push_back(orra::Coordinate3d(start, opArc->GetStartTangent(), orra::Vector3d::UnitZ));
        doc.SetElementPosition(wall.GetElementId(), {start, end, through}, systems);
    }

    orra::PlainElement* AddArcWall(orra::Document& doc, const wchar_t* name, const orra::Vector3d& start,
                                   const orra::Vector3d& end, const orra::Vector3d& through)
    {
        orra::PlainElement* pWall = doc.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, name);
        MoveArcWall(doc, *pWall, start, end, through);
        doc.SetElementModelShape(pWall->GetElementId(),
                                 orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model));
        return pWall;
    }
}

int main(int argc, char** argv)
{
    using namespace example;
    std::string pluginPath = argc > 1 ? argv[1] : KIV_PLUGIN_PATH;
    orra::AddinLoader loader;
    orra::AddinLoadResult loaded = loader.Load(pluginPath);
    std::printf("Loading %s: %s\n", pluginPath.c_str(), Narrow(orra::AddinLoader::ToText(loaded)).c_str());
    // This is the only nonzero exit; a section that can't create its dimension prints that and
    // returns, and the run goes on.
    if (loaded != orra::AddinLoadResult::Success)
    {
        std::printf("  %s\n", Narrow(loader.GetLastError()).c_str());
        return 1;
    }
    for (const orra::AddinEntryPointCall& call : loader.GetEntryPointCalls())
        std::printf("  called %s\n", call.EntryPoint.c_str());
    ShowRegisteredSchemas();

    {
        // A small model in millimetres: two walls joined at a corner, a curved wall north of them (a
        // quarter circle of radius 3 m about (3000, 4000, 0)), a plan view and an elevation view
        // 10 m south of the walls.
        Scene scene;
        orra::Document& doc = scene.Doc;
        // In both views the right vector crossed with the up vector points against the view
        // direction, here (0, 0, 1) against (0, 0, -1).
        scene.pPlan = doc.CreateModelView(orra::Vector3d(0, 0, 0), orra::Vector3d(0, 0, -1), orra::Vector3d(1, 0, 0),
                                          orra::Vector3d(0, 1, 0), L"Level 1 plan");
        scene.pElevation = doc.CreateModelView(orra::Vector3d(0, -10000, 0), orra::Vector3d(0, 1, 0),
                                               orra::Vector3d(1, 0, 0), orra::Vector3d(0, 0, 1), L"South elevation");
        scene.pSouth = AddWall(doc, L"South wall", orra::Vector3d(0, 0, 0), orra::Vector3d(6000, 0, 0));
        // The wall climbs 3000 over a plan length of 4000, so it is 5000 long but shows as 4000 in
        // the plan and 3000 in the elevation.
        scene.pEast = AddWall(doc, L"East wall", orra::Vector3d(6000, 0, 0), orra::Vector3d(6000, 4000, 3000));
        // The third point is the middle of the quarter circle, about (878.68, 6121.32, 0).
        scene.pCurved = AddArcWall(doc, L"Curved wall", orra::Vector3d(0, 4000, 0), orra::Vector3d(3000, 7000, 0),
                                   orra::Vector3d(3000 - 3000 * std::sqrt(0.5), 4000 + 3000 * std::sqrt(0.5), 0));
        orra::ElementJoinUtils::AddElementJoin(&doc, scene.pSouth->GetElementId(), orra::JoinPosition::End,
                                               scene.pEast->GetElementId(), orra::JoinPosition::Start);
        // The styles temporary dimensions draw with: their category's and the grip filling.
        kiv::CommonModelStyles::AddTemporaryDimensionStyles(doc);
        doc.Regenerate();
        // Only the total is counted, 2 + 2 + 1 + 2 = 7; the breakdown is fixed text to be kept in
        // step with the model by hand.
        std::printf(
            "\nModel: %zu elements (2 views, 2 walls joined at (6000, 0, 0), a curved wall, 2 dimension styles)\n",
            doc.GetElementCount());

        // The order matters because sections share the scene and some leave it changed. The length
        // section moves the east wall from x = 6000 to 7000, the arc section takes its top at 7000
        // and then moves it back to the joint, and the grip section leaves the south wall 500
        // longer.
        ShowFramework(scene);
        ShowPositionService(scene);
        ShowElementReferences(scene);
        ShowLengthDimensions(scene);
        ShowArcDimensions(scene);
        ShowRadiusDimensions(scene);
        ShowGripPoints(scene);

        doc.Draw(scene.pPlan);
        doc.Draw(scene.pElevation);
        std::printf("Drawn: %zu element answers over both views\n", doc.GetDrawRecords().size());
    }

    // The scene has gone out of scope by now, so dimensions made by the plug-in are not left in
    // use when its code is unloaded.
    loader.Unload();
    for (const orra::AddinEntryPointCall& call : loader.GetEntryPointCalls())
        if (call.EntryPoint == orra::AddinLoader::UnInitializeEntryPointName())
            std::printf("Unloaded after calling %s\n", call.EntryPoint.c_str());
    return 0;
}
