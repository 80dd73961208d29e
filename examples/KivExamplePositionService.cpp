// Example section: the element position service's answers for a wall of the model, a grid and
// a wall of a linked model, in the plan and in the elevation.
#include <cstdio>
#include <string>
#include <vector>

#include "ITemporaryDimensionElementPositionManager.h"
#include "KivExampleScene.h"
#include "KivGridNew.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "OrraElementRoles.h"
#include "OrraLine3d.h"
#include "OrraRegenDataId.h"
#include "TuloMWAPWall.h"

namespace example
{
    namespace
    {
        // "3:Position1" for the data id of element 3 named "Position1".
        std::string Text(const RegenDataId& id)
        {
            // The lookup goes by DataId alone; element and extra id come from the RegenDataId
            // itself.
            const orra::IRegeneratorDataIdCreator::Entry* pEntry =
                orra::IRegeneratorDataIdCreator::FindEntry(id.DataId);
            // An id without a registered entry still prints, with "?" for its name: element 3
            // gives "3:?".
            std::string text = std::to_string(id.ObjectId.AsInt64()) + ":" + (pEntry ? Narrow(pEntry->DataName) : "?");
            // An ExtraId of zero or more is added as an index, as in "3:Position1[0]"; a negative
            // one means there is none and is left out.
            return id.ExtraId >= 0 ? text + "[" + std::to_string(id.ExtraId) + "]" : text;
        }

        // Prints two lines for the element: its position points with whether they can be edited,
        // then the data ids it depends on with its direction. The view and the element are used
        // without a null check, so both must exist.
        void ShowElement(const orra::IModelView* pView, const orra::IElement* pElement)
        {
            kiv::ITemporaryDimensionElementPositionManager* pManager =
                kiv::ITemporaryDimensionElementPositionManager::Get();
            std::vector<orra::Vector3d> points;
            bool found = pManager->GetPositionPoints(pView, pElement, points);
            // A failed query is marked in the line and the printing goes on, so one element
            // without points does not stop the section.
            std::printf("    %-14s %s", Narrow(pElement->GetBasicInformation()->GetName()).c_str(),
                        found ? "" : "(failed) ");
            // The qualified name is needed: inside this unnamed namespace a plain Text finds the
            // overload for data ids and hides the one for vectors.
            for (const orra::Vector3d& point : points)
                std::printf("%s ", example::Text(point).c_str());
            std::printf("%s\n", pManager->IsPositionPointsEditable(pView, pElement) ? "editable" : "fixed");

            std::vector<RegenDataId> ids;
            pManager->GetReferenceRdId(pElement, ids);
            // The empty name padded to 14 columns keeps this line aligned under the points above.
            std::printf("    %-14s depends on", "");
            for (const RegenDataId& id : ids)
                std::printf(" %s", Text(id).c_str());
            std::printf("; direction %s\n",
                        example::Text(kiv::KivTemporaryDimensionCommonUtils::GetElementDir(pElement, pView)).c_str());
        }
    }

    void ShowPositionService(Scene& scene)
    {
        orra::Document& doc = scene.Doc;
        // Grid 1 runs along Y at x = 2000: a line in the plan, a vertical trace in the elevation.
        kiv::GridObject* pGrid = kiv::GridObject::Create(&doc, L"Grid 1");
        orra::OwnerPtr<orra::ILine3d> planLine =
            orra::ILine3d::Create(orra::Vector3d(2000, -2000, 0), orra::Vector3d(2000, 6000, 0));
        orra::OwnerPtr<orra::ILine3d> trace =
            orra::ILine3d::Create(orra::Vector3d(2000, 0, 0), orra::Vector3d(2000, 0, 3000));
        // The curves are set per view id, so the same grid has a line in one view and another in
        // the other. The service is asked about both views below, so both need their curve first.
        // The local owners planLine and trace keep the curves; the call gets plain pointers.
        pGrid->SetCurvesInView(scene.pPlan->GetElementId(), {planLine.get()});
        pGrid->SetCurvesInView(scene.pElevation->GetElementId(), {trace.get()});

        // A curved wall of the linked model, seen in this model through its proxy; the middleware
        // describes it by its plan points.
        orra::PlainElement* pNeighbour =
            AddWall(scene.LinkedDoc, L"Neighbour wall", orra::Vector3d(0, 8000, 0), orra::Vector3d(6000, 8000, 0));
        orra::PlainElement* pProxy =
            doc.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT, L"Linked wall");
        pProxy->GetBasicInformation()->SetImplementationUid(orra::ILinkElementProxy::GetImplementationUid());
        pProxy->AddRole(orra::ElementRole::LinkElementProxy);
        // The proxy lives in Doc and names its target by document and element id, so the neighbour
        // has to be created in LinkedDoc before this call.
        pProxy->SetLinkedElement(&scene.LinkedDoc, pNeighbour->GetElementId());
        TULOMWAPWallInfo wallInfo;
        // The third point makes the wall curved: (3000, 9000) lies 1000 mm off the middle of the
        // straight line from (0, 8000) to (6000, 8000).
        wallInfo.HasThirdPoint = true;
        wallInfo.FirstPoint = orra::Vector2d(0, 8000);
        wallInfo.SecondPoint = orra::Vector2d(6000, 8000);
        wallInfo.ThirdPoint = orra::Vector2d(3000, 9000);
        wallInfo.Height = 3000;
        // The description is filed under the host document and the proxy's id, not under the
        // neighbour's id in the linked model.
        ITULOMWAPWall::SetWallInfo(&doc, pProxy->GetElementId(), wallInfo);

        // The id is cast to long long because %lld needs exactly that type, whatever type the
        // 64-bit integer has on the platform.
        std::printf("\nElement position service (points, editable, regeneration data, direction);\n"
                    "the linked wall's points come from the middleware at the height of the view, its data\n"
                    "are those of element %lld of the linked model:\n",
                    static_cast<long long>(pNeighbour->GetElementId().AsInt64()));
        for (const orra::ModelView* pView :
             {static_cast<const orra::ModelView*>(scene.pPlan), static_cast<const orra::ModelView*>(scene.pElevation)})
        {
            std::printf("  in %s (origin %s)\n", Narrow(pView->GetBasicInformation()->GetName()).c_str(),
                        example::Text(pView->GetOrigin()).c_str());
            // A grid object is no element itself, so its owner element stands in for it in the
            // list.
            const orra::IElement* elements[] = {scene.pSouth, pGrid->GetOwnerElement(), pProxy};
            for (const orra::IElement* pElement : elements)
                ShowElement(pView, pElement);
        }
    }
}
