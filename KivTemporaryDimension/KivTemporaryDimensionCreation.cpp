#include "KivTemporaryDimensionCreation.h"

#include "KivCommonCategories.h"
#include "KivTemporaryDimensionComponents.h"
#include "KivTemporaryDimensionDebug.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraExternalObject.h"
#include "OrraGenericElement.h"
#include "OrraModelView.h"

namespace kiv
{
    TemporaryDimensionCreation::TemporaryDimensionCreation(const DebugWarnSite& site, const Messages& messages)
        : m_site(site), m_messages(messages)
    {
    }

    TemporaryDimensionCreation::~TemporaryDimensionCreation() = default;

    void TemporaryDimensionCreation::Warn(const wchar_t* message) const { DebugWarnUtils::Warn(m_site, message); }

    // Null means that Run leaves the element's implementation UID unset; an override returns a
    // pointer that Run dereferences at once.
    const orra::UniIdentity* TemporaryDimensionCreation::GetImplementationUid() const { return nullptr; }

    void TemporaryDimensionCreation::StoreReference(TemporaryDimensionBase& dimension,
                                                    orra::OwnerPtr<TemporaryDimensionReference>& property,
                                                    orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        dimension.StoreReference(property, std::move(reference));
    }

    // Hook for extra set-up that needs the finished element but not yet the data. Returning false
    // makes Run return null without a warning of its own, so an override that fails has to report
    // the reason itself.
    bool TemporaryDimensionCreation::AfterComponentsInstalled(TemporaryDimensionBase&, orra::IGenericElement&,
                                                              orra::IDocument&)
    {
        return true;
    }

    void* TemporaryDimensionCreation::Run(orra::IModelView* pModelView,
                                          std::initializer_list<ReferenceArgument> references, double viewScale)
    {
        if (pModelView == nullptr)
        {
            Warn(L"pModelView为空");
            return nullptr;
        }
        // References are checked in list order and the first empty one ends the run, so with the
        // first and third empty only the first one's MissingMessage appears.
        for (const ReferenceArgument& argument : references)
        {
            if (!argument.Reference)
            {
                Warn(argument.MissingMessage);
                return nullptr;
            }
        }
        orra::IDocument* pDoc = pModelView->GetDocument();
        if (pDoc == nullptr)
        {
            Warn(L"pModelView为空");
            return nullptr;
        }

        orra::OwnerPtr<TemporaryDimensionBase> opDimension = NewDimension();
        if (!opDimension)
        {
            Warn(m_messages.AllocationFailed);
            return nullptr;
        }
        // The move into Create below empties opDimension, so the later steps reach the dimension
        // through this raw pointer, which owns nothing.
        TemporaryDimensionBase* pDimension = opDimension.get();
        // The view id, kind properties and scale are written before Create, so the element
        // receives a dimension that already carries them.
        pDimension->SetModelViewId(pModelView->GetElementId());
        WriteKindProperties(*pDimension);
        pDimension->SetViewScale(viewScale);

        orra::IGenericElement* pElement = orra::IGenericElement::Create(
            pDoc, orra::OwnerPtr<orra::IExternalObject>(std::move(opDimension)), GetClassId().GetGuid(),
            orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(), false);
        if (pElement == nullptr)
        {
            Warn(L"创建IGenericElement失败");
            return nullptr;
        }
        orra::IElementBasicInformation* pBasicInformation = pElement->GetBasicInformation();
        if (pBasicInformation == nullptr)
        {
            Warn(m_messages.BasicInformationMissing);
            return nullptr;
        }
        pBasicInformation->SetCategoryUid(BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        if (const orra::UniIdentity* pImplementationUid = GetImplementationUid())
            pBasicInformation->SetImplementationUid(*pImplementationUid);

        pElement->SetElementViewSpecificShapeComponent(orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(
            new TemporaryDimensionViewSpecificShapeComponent()));
        pElement->SetElementRegenerationComponent(
            orra::OwnerPtr<orra::IElementRegenerationComponent>(new TemporaryDimensionRegenerationComponent()));
        if (!AfterComponentsInstalled(*pDimension, *pElement, *pDoc))
            return nullptr;

        orra::OwnerPtr<TemporaryDimensionData> opData = NewDimensionData();
        if (!opData)
        {
            Warn(m_messages.DataMissing);
            return nullptr;
        }
        // A data object whose computation fails stays with the dimension, cleared and invalid.
        opData->Init(pDimension);
        // Init has to come before this line, because the move leaves opData empty.
        pDimension->SetDimensionData(std::move(opData));

        // The result is the untyped address that QueryObject gives for GetClassType(), so a caller
        // may cast it only to the type of that name.
        orra::IExternalObject* pExternal = pElement->GetExternalObject();
        return pExternal == nullptr ? nullptr : pExternal->QueryObject(GetClassType());
    }
}
