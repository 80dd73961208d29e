// Example host program: loads the temporary-dimension plug-in through the host's add-in
// loader, builds a small model with a plan and an elevation view, and shows what the plug-in
// answers through its exported interfaces.
#include <cstdio>
#include <string>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "OrraAddinLoader.h"
#include "OrraCurve3d.h"
#include "OrraDocument.h"
#include "OrraElementJoin.h"
#include "OrraGraphicsElementShape.h"
#include "OrraHostElements.h"
#include "OrraNdbSchema.h"
#include "OrraPlane.h"

namespace
{
    using Utils = kiv::KivTemporaryDimensionCommonUtils;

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
        std::snprintf(buffer, sizeof(buffer), "(%.3f, %.3f, %.3f)", v.x + 0.0, v.y + 0.0, v.z + 0.0);
        return buffer;
    }

    void PrintSchemas()
    {
        const auto& schemas = orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas();
        std::printf("Class schemas registered while the plug-in loaded: %zu\n", schemas.size());
        for (const orra::NdbClassSchema* schema : schemas)
            std::printf("  %-48s parent %-34s %zu properties\n", Narrow(schema->GetName()).c_str(),
                        Narrow(schema->GetParentFullName()).c_str(), schema->GetProperties().size());
        const auto& changes = orra::NdbUpgradeManager::GetInstance()->GetEntries();
        std::printf("Schema changes registered: %zu\n", changes.size());
        for (const orra::NdbUpgradeManager::Entry& entry : changes)
        {
            const orra::NdbClassSchema* schema =
                orra::NdbClassSchemaLibraryOfCode::GetInstance()->FindClassSchema(entry.Class);
            std::printf("  %-48s version %d, %zu property changes\n",
                        schema ? Narrow(schema->GetName()).c_str() : "?", entry.Change.GetVersion(),
                        entry.Change.GetPropertyChangeCount());
        }
    }

    orra::PlainElement* AddWall(orra::Document& doc, const wchar_t* name, const orra::Vector3d& start,
                                const orra::Vector3d& end)
    {
        orra::PlainElement* pWall = doc.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, name);
        doc.SetElementPosition(pWall->GetElementId(), {start, end},
                               {orra::Coordinate3d(start, end - start, orra::Vector3d::UnitZ)});
        doc.SetElementModelShape(pWall->GetElementId(), orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model));
        return pWall;
    }
}

int main(int argc, char** argv)
{
    std::string pluginPath = argc > 1 ? argv[1] : KIV_PLUGIN_PATH;
    orra::AddinLoader loader;
    orra::AddinLoadResult loaded = loader.Load(pluginPath);
    std::printf("Loading %s: %s\n", pluginPath.c_str(), Narrow(orra::AddinLoader::ToText(loaded)).c_str());
    if (loaded != orra::AddinLoadResult::Success)
    {
        std::printf("  %s\n", Narrow(loader.GetLastError()).c_str());
        return 1;
    }
    for (const orra::AddinEntryPointCall& call : loader.GetEntryPointCalls())
        std::printf("  called %s\n", call.EntryPoint.c_str());
    PrintSchemas();

    // A small model: two walls joined at a corner, a plan view and an elevation view.
    orra::Document doc;
    orra::ModelView* pPlan = doc.CreateModelView(orra::Vector3d(0, 0, 0), orra::Vector3d(0, 0, -1), orra::Vector3d(1, 0, 0),
                                                 orra::Vector3d(0, 1, 0), L"Level 1 plan");
    orra::ModelView* pElevation = doc.CreateModelView(orra::Vector3d(0, -10, 0), orra::Vector3d(0, 1, 0),
                                                      orra::Vector3d(1, 0, 0), orra::Vector3d(0, 0, 1), L"South elevation");
    orra::PlainElement* pSouth = AddWall(doc, L"South wall", orra::Vector3d(0, 0, 0), orra::Vector3d(6, 0, 0));
    orra::PlainElement* pEast = AddWall(doc, L"East wall", orra::Vector3d(6, 0, 0), orra::Vector3d(6, 4, 3));
    orra::ElementJoinUtils::AddElementJoin(&doc, pSouth->GetElementId(), orra::JoinPosition::End, pEast->GetElementId(),
                                           orra::JoinPosition::Start);
    doc.Regenerate();
    std::printf("\nModel: %zu elements (2 views, 2 walls joined at (6, 0, 0))\n", doc.GetElementCount());

    for (const orra::ModelView* pView : {static_cast<const orra::ModelView*>(pPlan), static_cast<const orra::ModelView*>(pElevation)})
    {
        std::string name = Narrow(pView->GetBasicInformation()->GetName());
        orra::OwnerPtr<orra::IPlane> plane = Utils::GetWorkPlane(pView);
        std::printf("%s: work plane through %s, normal %s\n", name.c_str(), Text(plane->GetOrigin()).c_str(),
                    Text(plane->GetNormal()).c_str());
        std::printf("  east wall's far end %s projects to %s\n", Text(orra::Vector3d(6, 4, 3)).c_str(),
                    Text(Utils::GetProjectedPoint(orra::Vector3d(6, 4, 3), pView)).c_str());
    }

    orra::Vector3d corner, into, other;
    if (Utils::GetElementEdgeJoinPointAndDirection(pSouth, orra::JoinPosition::End, &corner, &into, &other))
        std::printf("South wall's end joint: at %s, into the wall %s, into the east wall %s\n", Text(corner).c_str(),
                    Text(into).c_str(), Text(other).c_str());

    // References through the exported interfaces.
    orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> direction =
        kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(corner, into, orra::Vector3d::UnitZ));
    orra::OwnerPtr<kiv::ITemporaryDimensionProxyReference> proxy =
        kiv::ITemporaryDimensionProxyReference::Create(orra::Coordinate3d(orra::Vector3d(0, 0, 0), orra::Vector3d::UnitX, orra::Vector3d::UnitY), 1);
    orra::OwnerPtr<kiv::ITemporaryDimensionReference> copy = Utils::CopyDimensionReference(proxy.get());
    std::printf("\nReferences: %s at %s; %s (point %d) at %s, copied as %s\n", direction->ObjectKind(),
                Text(direction->GetReferenceCoordinate(pPlan).GetOrigin()).c_str(), proxy->ObjectKind(),
                proxy->GetPointIndex(), Text(proxy->GetReferenceCoordinate(pElevation).GetOrigin()).c_str(),
                copy ? copy->ObjectKind() : "(nothing)");

    doc.Draw(pPlan);
    doc.Draw(pElevation);
    std::printf("Drawn: %zu element answers over both views\n", doc.GetDrawRecords().size());

    loader.Unload();
    for (const orra::AddinEntryPointCall& call : loader.GetEntryPointCalls())
        if (call.EntryPoint == orra::AddinLoader::UnInitializeEntryPointName())
            std::printf("Unloaded after calling %s\n", call.EntryPoint.c_str());
    return 0;
}
