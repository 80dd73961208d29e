// The creation steps every dimension kind shares, run for the test kind: the checks and their
// messages in order, what the new element carries, and what survives a failure half-way.
#include <gtest/gtest.h>

#include "KivTestFixtures.h"

#include <functional>
#include <string>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivCommonCategories.h"
#include "KivDimensionKindChecks.h"
#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionComponents.h"
#include "OrraHostElements.h"

namespace
{
    using kivtest::Messages;
    using kivtest::TestDimension;
    using kivtest::TestDimensionCreation;

    // Any non-empty reference will do here: the creation under test checks references for presence
    // and takes none over. Create hands back a raw pointer, so it goes straight into an owner
    // pointer.
    orra::OwnerPtr<kiv::ITemporaryDimensionReference> Reference()
    {
        return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
            kiv::ITemporaryDimensionProxyReference::Create(orra::Coordinate3d(), 0));
    }

    class DimensionCreation : public kivtest::HostSceneTest
    {
    protected:
        orra::Document& Doc() { return *m_document; }
        // Goes from the dimension to its owner id and back through the document, so a non-null
        // result shows both that the dimension knows its element and that the document holds it.
        orra::IElement* ElementOf(const TestDimension* pDimension)
        {
            return Doc().GetElement(pDimension->GetOwnerElementId());
        }
    };

    TEST_F(DimensionCreation, ANewDimensionCarriesCategoryComponentsAndInitialisedData)
    {
        // The scene already holds a wall and a view, so element counts are compared with this
        // starting value and not with fixed numbers.
        const size_t before = Doc().GetElementCount();
        // The scale 2.5 differs from Create's default of 1.0, so a scale lost on the way to the
        // dimension would show below.
        TestDimension* pDimension = TestDimensionCreation(m_wall->GetElementId()).Create(m_planView, {}, 2.5);
        ASSERT_NE(pDimension, nullptr);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Doc().GetElementCount(), before + 1);

        orra::IElement* pElement = ElementOf(pDimension);
        ASSERT_NE(pElement, nullptr);
        EXPECT_EQ(pElement->GetBasicInformation()->GetCategoryUid(),
                  kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        EXPECT_EQ(pElement->GetBasicInformation()->GetImplementationUid(), orra::UniIdentity())
            << "a dimension kind sets no implementation identity";
        kivtest::ExpectDimensionComponents(pElement);

        // Nothing else is created after the dimension, so the last record belongs to it.
        const orra::GenericElementCreationRecord& creation = Doc().GetGenericElementCreations().back();
        EXPECT_TRUE(creation.Succeeded);
        // The test kind's GetClassId returns the base's class id, so the base's GUID is the one
        // expected here.
        EXPECT_EQ(creation.Creation.ClassGuid, kiv::TemporaryDimensionBase::GetClassId().GetGuid());
        EXPECT_EQ(creation.Creation.Options, orra::ElementCreationOptions::Normal);
        EXPECT_EQ(creation.Creation.ImplementationGuid, orra::GuidUtils::GetInvalid());
        EXPECT_FALSE(creation.Creation.Flag);

        EXPECT_EQ(pDimension->GetModelViewId(), m_planView->GetElementId());
        // This id reaches the dimension through WriteKindProperties, the hook for what differs
        // between kinds; view and scale are passed to the shared steps.
        EXPECT_EQ(pDimension->GetTargetElementId(), m_wall->GetElementId());
        EXPECT_DOUBLE_EQ(pDimension->GetViewScale(), 2.5);
        kivtest::TestDimensionData* pData = pDimension->GetTestData();
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(pData->ClearCalls, 1);
        EXPECT_EQ(pData->InitDataCalls, 1);
        EXPECT_EQ(pData->LastDimension, pDimension) << "the data is computed once the element owns the dimension";
        // Clear resets the flag to false and InitData sets it to true. With one call of each, a
        // valid result means that Clear came first; the reverse order would end with invalid data.
        EXPECT_TRUE(pData->GetIsValid());
    }

    TEST_F(DimensionCreation, EachFailedCheckGivesItsMessageFromTheKindAndCreatesNothing)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> present = Reference();
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> missing;
        struct Case
        {
            // Create receives the view as an argument so that the loop can run all cases alike;
            // the first case ignores it and passes null.
            const char* Name;
            std::function<TestDimension*(orra::IModelView*)> Create;
            std::wstring Expected;
        };
        // The cases follow the order of the checks. Each one passes the checks before its own, and
        // in the first reference case both references are missing, yet one message is expected:
        // the creation stops at the first failure.
        const Case cases[] = {
            {"no view",
             [&](orra::IModelView*) { return TestDimensionCreation(orra::ElementId::InvalidID).Create(nullptr); },
             L"pModelView为空"},
            {"first reference missing",
             [&](orra::IModelView* pView)
             {
                 return TestDimensionCreation(orra::ElementId::InvalidID)
                     .Create(pView, {{missing, L"targetRef为空"}, {missing, L"otherRef为空"}});
             },
             L"targetRef为空"},
            {"second reference missing",
             [&](orra::IModelView* pView)
             {
                 return TestDimensionCreation(orra::ElementId::InvalidID)
                     .Create(pView, {{present, L"targetRef为空"}, {missing, L"otherRef为空"}});
             },
             L"otherRef为空"},
            {"no object",
             [&](orra::IModelView* pView)
             {
                 TestDimensionCreation creation(orra::ElementId::InvalidID);
                 // Makes the NewDimension hook return an empty pointer, which the shared steps
                 // must report with the kind's own first message.
                 creation.AllocationFails = true;
                 return creation.Create(pView);
             },
             L"创建TestDimension失败"},
            {"no generic element",
             [&](orra::IModelView* pView)
             {
                 // The switch sits on the document, not on the creation, so it is turned off again
                 // before returning; left on, it would affect later creations in the same
                 // document.
                 Doc().SetGenericElementCreationFails(true);
                 TestDimension* pResult = TestDimensionCreation(orra::ElementId::InvalidID).Create(pView);
                 Doc().SetGenericElementCreationFails(false);
                 return pResult;
             },
             L"创建IGenericElement失败"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const size_t before = Doc().GetElementCount();
            kivtest::ClearWarnings();
            EXPECT_EQ(c.Create(m_planView), nullptr);
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Expected});
            EXPECT_EQ(Doc().GetElementCount(), before);
            ASSERT_EQ(kivtest::Warnings().size(), 1u);
            // The name is taken from the signature the kind passes in, "kivtest::TestDimension*
            // kivtest::TestDimension::Create()", without return type and parentheses. The file is
            // likewise the kind's, without its directory, so a warning points to the kind and not
            // to the shared steps.
            EXPECT_EQ(kivtest::Warnings()[0].Function, L"kivtest::TestDimension::Create");
            EXPECT_EQ(kivtest::Warnings()[0].File, L"KivDimensionTestKit.h");
        }
        EXPECT_TRUE(present) << "checked references stay with the caller";
    }

    TEST_F(DimensionCreation, AFailureAfterTheElementLeavesWhatWasSetUpInTheDocument)
    {
        // No basic information: the element stays with the dimension, without category or components.
        const size_t before = Doc().GetElementCount();
        // Affects a single element: the second creation below gets its basic information again
        // without a reset.
        Doc().SetNextElementWithoutBasicInformation(true);
        kivtest::ClearWarnings();
        EXPECT_EQ(kivtest::InstallTestDimension(m_planView), nullptr);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pBasicInformation无效"});
        ASSERT_EQ(Doc().GetElementCount(), before + 1);
        // The creation returned null, so the element can be reached only through the document,
        // where the newest id is last. The count asserted before makes sure that there is a new
        // one.
        orra::IElement* pBare = Doc().GetElement(Doc().GetElementIds().back());
        EXPECT_EQ(pBare->GetElementViewSpecificShapeComponent(), nullptr);
        EXPECT_EQ(pBare->GetElementRegenerationComponent(), nullptr);

        // No data object: the element stays with its category and components, the dimension without data.
        TestDimensionCreation creation(orra::ElementId::InvalidID);
        // Lets every step before the data object succeed, so what remains shows how far the
        // creation had come.
        creation.DataCreationFails = true;
        kivtest::ClearWarnings();
        EXPECT_EQ(creation.Create(m_planView), nullptr);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opDimensionData无效"});
        // Two more than at the start: the bare element of the first failure is still there, and
        // this one joins it.
        ASSERT_EQ(Doc().GetElementCount(), before + 2);
        orra::IElement* pWithoutData = Doc().GetElement(Doc().GetElementIds().back());
        EXPECT_EQ(pWithoutData->GetBasicInformation()->GetCategoryUid(),
                  kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        EXPECT_NE(pWithoutData->GetElementViewSpecificShapeComponent(), nullptr);
        EXPECT_NE(pWithoutData->GetElementRegenerationComponent(), nullptr);
        // The way from an element to its dimension: generic element, external object, dimension
        // base. Each static_cast names the same type that QueryObject was asked for, and the two
        // must be changed together.
        const auto* pGeneric =
            static_cast<const orra::IGenericElement*>(pWithoutData->QueryObject(orra::IGenericElement::ClassType()));
        const auto* pDimension = static_cast<const kiv::TemporaryDimensionBase*>(
            pGeneric->GetExternalObject()->QueryObject(kiv::TemporaryDimensionBase::ClassType()));
        ASSERT_NE(pDimension, nullptr);
        // A dimension left like this stays reachable through its element, so code that walks the
        // document's dimensions can meet null data.
        EXPECT_EQ(pDimension->GetDimensionData(), nullptr);
    }
}
