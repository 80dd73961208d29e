// Example section: the classes registered at load, the views' work planes and projections, a
// joint's directions, and references made through the exported interfaces.
#include <cstdio>

#include "ITemporaryDimensionReference.h"
#include "KivExampleScene.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "OrraElementJoin.h"
#include "OrraNdbSchema.h"
#include "OrraPlane.h"

namespace example
{
    using Utils = kiv::KivTemporaryDimensionCommonUtils;

    // Prints two process-wide registries and joins them: the schema library gives each class with
    // its parent and property count, and the upgrade manager gives the version changes. It needs
    // no scene, so main calls it as soon as the plug-in has loaded and before any document exists.
    void ShowRegisteredSchemas()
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
            // A change entry identifies its class but its name is taken from the schema library,
            // so each entry is looked up there. A null result is allowed for and prints as "?".
            const orra::NdbClassSchema* schema =
                orra::NdbClassSchemaLibraryOfCode::GetInstance()->FindClassSchema(entry.Class);
            std::printf("  %-48s version %d, %zu property changes\n", schema ? Narrow(schema->GetName()).c_str() : "?",
                        entry.Change.GetVersion(), entry.Change.GetPropertyChangeCount());
        }
    }

    // Expects a scene with both views, both walls and their joint in place, as main prepares it.
    // The references made here belong to local owner pointers and go away on return, so later
    // sections don't see them.
    void ShowFramework(Scene& scene)
    {
        for (const orra::ModelView* pView :
             {static_cast<const orra::ModelView*>(scene.pPlan), static_cast<const orra::ModelView*>(scene.pElevation)})
        {
            std::string name = Narrow(pView->GetBasicInformation()->GetName());
            orra::OwnerPtr<orra::IPlane> plane = Utils::GetWorkPlane(pView);
            std::printf("%s: work plane through %s, normal %s\n", name.c_str(), Text(plane->GetOrigin()).c_str(),
                        Text(plane->GetNormal()).c_str());
            // The point is written out, not read from the wall: it repeats the end (6000, 4000,
            // 3000) that main gives the east wall, so a change there has to be made here too.
            std::printf("  east wall's far end %s projects to %s\n", Text(orra::Vector3d(6000, 4000, 3000)).c_str(),
                        Text(Utils::GetProjectedPoint(orra::Vector3d(6000, 4000, 3000), pView)).c_str());
        }

        // Declared outside the condition because corner and into also build the direction
        // reference below. The joint asked for is the one main adds between the south wall's end
        // and the east wall's start, at (6000, 0, 0).
        orra::Vector3d corner, into, other;
        if (Utils::GetElementEdgeJoinPointAndDirection(scene.pSouth, orra::JoinPosition::End, &corner, &into, &other))
            std::printf("South wall's end joint: at %s, into the wall %s, into the east wall %s\n",
                        Text(corner).c_str(), Text(into).c_str(), Text(other).c_str());

        // References through the exported interfaces.
        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> direction =
            kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(corner, into, orra::Vector3d::UnitZ));
        orra::OwnerPtr<kiv::ITemporaryDimensionProxyReference> proxy = kiv::ITemporaryDimensionProxyReference::Create(
            orra::Coordinate3d(orra::Vector3d(0, 0, 0), orra::Vector3d::UnitX, orra::Vector3d::UnitY), 1);
        // The proxy is lent as a raw pointer and stays owned here; the copy comes back under the
        // base type, so its printed kind shows which class was really made.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> copy = Utils::CopyDimensionReference(proxy.get());
        std::printf("\nReferences: %s at %s; %s (point %d) at %s, copied as %s\n", direction->ObjectKind(),
                    Text(direction->GetReferenceCoordinate(scene.pPlan).GetOrigin()).c_str(), proxy->ObjectKind(),
                    proxy->GetPointIndex(), Text(proxy->GetReferenceCoordinate(scene.pElevation).GetOrigin()).c_str(),
                    copy ? copy->ObjectKind() : "(nothing)");
    }
}
