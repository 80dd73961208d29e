// Every failure path of the dimension components and the regeneration calculator, with the
// exact warning each gives and what it answers.
#include <gtest/gtest.h>

#include "KivTestFixtures.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionComponents.h"
#include "OrraCalculator.h"
#include "OrraDebugMessage.h"
#include "OrraHostElements.h"
#include "OrraRegenerator.h"

namespace
{
    using kivtest::Messages;
    using kivtest::TestDimension;

    // Base fixture for the whole suite. The tests drive components and calculators directly on the
    // inherited document, wall and plan view, and compare the full list of warnings after each
    // call.
    class ComponentFailures : public kivtest::HostSceneTest
    {
    protected:
        orra::Document& Doc() { return *m_document; }

        // Goes straight to the factory instead of through a host regeneration, so a test can call
        // ReportInputDataIds and Execute one at a time. The id may name an element that is already
        // deleted, because the element is only looked up when the calculator is used.
        orra::OwnerPtr<kiv::TemporaryDimensionRegenerationCalculator> CalculatorFor(const orra::ElementId& elementId)
        {
            return kiv::TemporaryDimensionRegenerationCalculator::CreateRegenerationCalculator(
                &Doc(), RegenDataId(elementId, 1, -1));
        }
    };

    // ---- view-specific shape component --------------------------------------------------------
    struct ShapeCase
    {
        const char* Name;
        // Installs the component somewhere (or nowhere) and answers it.
        std::function<const orra::IElementViewSpecificShapeComponent*(orra::Document&, orra::PlainElement*)> Arrange;
        // When true, the component is given nullptr in place of the plan view.
        bool NullView;
        // The complete list expected from each of the two calls, not from both together. An empty
        // list means the call must fail silently.
        std::vector<std::wstring> Expected;
    };

    // Both entry points, the visibility query and the shape creation, must refuse for the same
    // reason with the same message, so one expected list serves both.
    TEST_F(ComponentFailures, ViewSpecificShapeComponentFailsWithItsMessage)
    {
        // Never installed on an element, so it has no owner. Being static, it can be named in the
        // lambdas without a capture, and the first two rows share it.
        static kiv::TemporaryDimensionViewSpecificShapeComponent s_unowned;
        const ShapeCase cases[] = {
            {"null view",
             [](orra::Document& doc, orra::PlainElement*) -> const orra::IElementViewSpecificShapeComponent*
             {
                 (void)doc;
                 // This component lacks an owner too, yet only the null view message is expected:
                 // the view is checked first and the call stops there.
                 return &s_unowned;
             },
             true,
             {L"参数 const IModelView* 为空指针"}},
            {"no owner",
             [](orra::Document&, orra::PlainElement*) -> const orra::IElementViewSpecificShapeComponent*
             { return &s_unowned; },
             false,
             {L"不是一个IGenericElement对象"}},
            {"owner not generic",
             [](orra::Document&, orra::PlainElement* pWall) -> const orra::IElementViewSpecificShapeComponent*
             {
                 // The wall takes ownership of the component, so the row reads the pointer back
                 // from the wall. A plain element fails the generic element check with the same
                 // message as having no owner at all.
                 pWall->SetElementViewSpecificShapeComponent(orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(
                     new kiv::TemporaryDimensionViewSpecificShapeComponent()));
                 return pWall->GetElementViewSpecificShapeComponent();
             },
             false,
             {L"不是一个IGenericElement对象"}},
            {"external object not a dimension",
             [](orra::Document& doc, orra::PlainElement*) -> const orra::IElementViewSpecificShapeComponent*
             {
                 // A foreign element is generic, so it passes the owner check and fails only
                 // because its external object is no dimension. That last step gives no warning,
                 // hence the empty list.
                 orra::IGenericElement* pForeign = kivtest::CreateForeignElement(doc);
                 pForeign->SetElementViewSpecificShapeComponent(
                     orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(
                         new kiv::TemporaryDimensionViewSpecificShapeComponent()));
                 return pForeign->GetElementViewSpecificShapeComponent();
             },
             false,
             {}},
        };
        for (const ShapeCase& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Arranging comes before the warnings are cleared, so anything logged while installing
            // elements or components does not count against the case.
            const orra::IElementViewSpecificShapeComponent* pComponent = c.Arrange(Doc(), m_wall);
            const orra::IModelView* pView = c.NullView ? nullptr : m_planView;
            kivtest::ClearWarnings();
            EXPECT_FALSE(pComponent->IsVisibleInModelView(pView));
            EXPECT_EQ(Messages(), c.Expected);
            // Without this second clearing the list would still hold the first call's message, and
            // a one-message case would show two.
            kivtest::ClearWarnings();
            EXPECT_FALSE(pComponent->CreateViewSpecificElementShape(pView));
            EXPECT_EQ(Messages(), c.Expected);
        }
    }

    // ---- regeneration component ---------------------------------------------------------------
    TEST_F(ComponentFailures, RegenerationComponentWithoutOwnerAddsOnlyTheDefaultCalculators)
    {
        kiv::TemporaryDimensionRegenerationComponent component;
        EXPECT_TRUE(component.CanHaveRegenData());
        EXPECT_TRUE(component.CanHaveCalculators());
        EXPECT_EQ(component.GetOwnerElement(), nullptr);
        EXPECT_EQ(component.GetDocument(), nullptr);
        // This switch is static and outlives the test, so it is on only around the one
        // GetCalculators call. Left on, it would add an extra calculator in later tests that
        // expect a count of 0 or 1.
        orra::DefaultRegenerationComponent::SetAddsCalculator(true);
        orra::CalculatorCollection collection;
        component.GetCalculators(&collection);
        orra::DefaultRegenerationComponent::SetAddsCalculator(false);
        // The count of 1 shows that the default component is served before the missing owner stops
        // the method. It is an ASSERT because the next check dereferences entry 0.
        ASSERT_EQ(collection.GetCalculatorCount(), 1);
        EXPECT_EQ(collection.GetCalculator(0)->GetCalculatorName(),
                  orra::DefaultRegenerationComponent::GetCalculatorName());
        // Nothing was cleared earlier in this test, so the single message also proves that the
        // queries above, including those for the absent owner and document, are silent.
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pGenericElement无效"});
        EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::TemporaryDimensionRegenerationComponent::GetCalculators");
    }

    // A missing collection is found before anything is handed on, the default component included.
    TEST_F(ComponentFailures, RegenerationComponentChecksANullCollectionFirst)
    {
        kivtest::TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
        const orra::IElement* pElement = Doc().GetElement(pDimension->GetOwnerElementId());
        const orra::IElementRegenerationComponent* pComponent = pElement->GetElementRegenerationComponent();
        ASSERT_NE(pComponent, nullptr);
        // The request record is static as well, so earlier entries must go before an empty record
        // can prove anything.
        orra::DefaultRegenerationComponent::ClearCalculatorRequests();
        kivtest::ClearWarnings();

        pComponent->GetCalculators(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pCalculators为空"});
        EXPECT_TRUE(orra::DefaultRegenerationComponent::GetCalculatorRequests().empty())
            << "the default component never sees the null collection";

        orra::CalculatorCollection collection;
        // The same component with a real collection does reach the default component, which shows
        // that the empty record above came from the null check and not from a broken set-up.
        pComponent->GetCalculators(&collection);
        EXPECT_EQ(orra::DefaultRegenerationComponent::GetCalculatorRequests(),
                  std::vector<const orra::ICalculatorCollection*>{&collection});
        EXPECT_EQ(collection.GetCalculatorCount(), 1);
    }

    TEST_F(ComponentFailures, RegenerationComponentWithoutDefaultComponentAnswersFalseAndAddsNothing)
    {
        // Creation needs to fail only while the constructor runs, as that is where the component
        // obtains its default. The switch is reset before the dimension is installed, so that
        // dimension's own component is built normally.
        orra::DefaultRegenerationComponent::SetCreationFails(true);
        auto* pComponent = new kiv::TemporaryDimensionRegenerationComponent();
        orra::DefaultRegenerationComponent::SetCreationFails(false);
        kivtest::TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
        orra::IElement* pElement = Doc().GetElement(pDimension->GetOwnerElementId());
        // Replaces the component that came with the dimension. The element now owns it, and the
        // raw pointer stays usable for as long as the element keeps it.
        pElement->SetElementRegenerationComponent(orra::OwnerPtr<orra::IElementRegenerationComponent>(pComponent));
        kivtest::ClearWarnings();

        EXPECT_FALSE(pComponent->CanHaveRegenData());
        EXPECT_FALSE(pComponent->CanHaveCalculators());
        orra::CalculatorCollection collection;
        pComponent->GetCalculators(&collection);
        // The owner is a proper dimension, so the count of 0 shows that a missing default
        // component ends the method before the dimension's own calculator is added.
        EXPECT_EQ(collection.GetCalculatorCount(), 0);
        // Three calls, one warning each. GetCalculators got a valid collection, so its message can
        // only concern the missing default.
        EXPECT_EQ(Messages(), std::vector<std::wstring>(3, L"m_ElementRegenerationBehavior无效"));
        // Each warning names the component's own member that warns.
        const std::vector<std::wstring> functions = {
            L"kiv::TemporaryDimensionRegenerationComponent::CanHaveRegenData",
            L"kiv::TemporaryDimensionRegenerationComponent::CanHaveCalculators",
            L"kiv::TemporaryDimensionRegenerationComponent::GetCalculators"};
        // The loop indexes the warnings by the size of the names list, so the sizes must agree
        // first.
        ASSERT_EQ(kivtest::Warnings().size(), functions.size());
        for (size_t i = 0; i < functions.size(); ++i)
            EXPECT_EQ(kivtest::Warnings()[i].Function, functions[i]);
        EXPECT_EQ(pComponent->GetOwnerElement(), pElement) << "the owner is still recorded";
    }

    TEST_F(ComponentFailures, RegenerationComponentOnANonDimensionAddsNoCalculator)
    {
        struct Case
        {
            const char* Name;
            // Answers the element that receives the component; the loop does the installing.
            std::function<orra::IElement*(orra::Document&, orra::PlainElement*)> Owner;
            // Tells apart the two depths of failure: a plain element fails the generic element
            // check, while a foreign one passes it and fails on its external object.
            std::wstring Expected;
        };
        const Case cases[] = {
            {"plain element", [](orra::Document&, orra::PlainElement* pWall) -> orra::IElement* { return pWall; },
             L"pGenericElement无效"},
            {"foreign generic element",
             [](orra::Document& doc, orra::PlainElement*) -> orra::IElement*
             { return kivtest::CreateForeignElement(doc); },
             L"invalid pTemporaryDimension"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::IElement* pOwner = c.Owner(Doc(), m_wall);
            pOwner->SetElementRegenerationComponent(orra::OwnerPtr<orra::IElementRegenerationComponent>(
                new kiv::TemporaryDimensionRegenerationComponent()));
            kivtest::ClearWarnings();
            orra::CalculatorCollection collection;
            pOwner->GetElementRegenerationComponent()->GetCalculators(&collection);
            EXPECT_EQ(collection.GetCalculatorCount(), 0);
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Expected});
        }
    }

    TEST_F(ComponentFailures, RegenerationComponentFollowsItsOwnerThroughAWeakReference)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView);
        orra::IElement* pElement = Doc().GetElement(pDimension->GetOwnerElementId());
        auto* pComponent =
            dynamic_cast<kiv::TemporaryDimensionRegenerationComponent*>(pElement->GetElementRegenerationComponent());
        ASSERT_NE(pComponent, nullptr);
        EXPECT_EQ(pComponent->GetOwnerElement(), pElement);
        EXPECT_EQ(pComponent->GetDocument(), &Doc());

        // A component owned elsewhere that points at an element which then disappears.
        kiv::TemporaryDimensionRegenerationComponent watcher(m_wall);
        EXPECT_EQ(watcher.GetOwnerElement(), m_wall);
        Doc().DeleteElement(m_wall->GetElementId());
        // The component must notice the deletion and answer null rather than the old pointer; the
        // document, reached through the owner, is lost with it.
        EXPECT_EQ(watcher.GetOwnerElement(), nullptr);
        EXPECT_EQ(watcher.GetDocument(), nullptr);
    }

    // ---- regeneration calculator --------------------------------------------------------------
    struct CalculatorCase
    {
        const char* Name;
        // Answers the element id the calculator is made for.
        std::function<orra::ElementId(ComponentFailures&)> Arrange;
        std::vector<std::wstring> ReportWarnings;
        // Kept apart from the report list because a bad target warns only while inputs are
        // reported; Execute stays silent for it.
        std::vector<std::wstring> ExecuteWarnings;
    };
    // GoogleTest finds this by argument-dependent lookup and prints the case name; otherwise it
    // would dump the raw bytes of the struct.
    void PrintTo(const CalculatorCase& c, std::ostream* os) { *os << c.Name; }

    // Opens the protected parts of the fixture to the case lambdas, which are not members and
    // could not reach the document or the wall otherwise.
    class CalculatorFailures : public ComponentFailures, public ::testing::WithParamInterface<CalculatorCase>
    {
    public:
        using ComponentFailures::Doc;
        orra::ElementId Dimension(orra::ElementId target)
        {
            return kivtest::InstallTestDimension(m_planView, target)->GetOwnerElementId();
        }
        orra::PlainElement* Wall() { return m_wall; }
    };

    TEST_P(CalculatorFailures, EachFailureGivesItsMessageAndReportsNothing)
    {
        const CalculatorCase& c = GetParam();
        orra::ElementId id = c.Arrange(*this);
        auto opCalculator = CalculatorFor(id);
        // An entry already in the list before the call. Finding it alone afterwards proves that a
        // failing calculator neither appends to the list nor empties it.
        RegenDataId before(orra::ElementId(42), 7, -1);
        std::vector<RegenDataId> ids = {before};
        kivtest::ClearWarnings();
        opCalculator->ReportInputDataIds(ids);
        EXPECT_EQ(ids, std::vector<RegenDataId>{before}) << "the list stays as it was given";
        EXPECT_EQ(Messages(), c.ReportWarnings);

        kivtest::ClearWarnings();
        opCalculator->Execute();
        EXPECT_EQ(Messages(), c.ExecuteWarnings);
    }

    // The rows follow the lookup inwards: the element, its external object, the target, then the
    // target's model shape. A dimension with an invalid target id is a normal state and expects no
    // warning from either call.
    INSTANTIATE_TEST_SUITE_P(
        Cases, CalculatorFailures,
        ::testing::Values(
            CalculatorCase{"element gone",
                           [](ComponentFailures& f)
                           {
                               // The cast holds because the only caller, the parameterized test,
                               // passes itself as a CalculatorFailures.
                               auto& self = static_cast<CalculatorFailures&>(f);
                               orra::ElementId id = self.Dimension(self.Wall()->GetElementId());
                               // The id was copied out beforehand, as the dimension can no longer
                               // be asked for it once its element is deleted.
                               self.Doc().DeleteElement(id);
                               return id;
                           },
                           {L"invalid pOwnerElement"},
                           {L"invalid pOwnerElement"}},
            CalculatorCase{"element not generic",
                           [](ComponentFailures& f)
                           { return static_cast<CalculatorFailures&>(f).Wall()->GetElementId(); },
                           {L"invalid pOwnerElement"},
                           {L"invalid pOwnerElement"}},
            CalculatorCase{
                "external object not a dimension",
                [](ComponentFailures& f)
                { return kivtest::CreateForeignElement(static_cast<CalculatorFailures&>(f).Doc())->GetElementId(); },
                {L"invalid pTemporaryDimension"},
                {L"invalid pTemporaryDimension"}},
            CalculatorCase{"no target element",
                           [](ComponentFailures& f)
                           { return static_cast<CalculatorFailures&>(f).Dimension(orra::ElementId::InvalidID); },
                           {},
                           {}},
            CalculatorCase{"target element deleted",
                           [](ComponentFailures& f)
                           {
                               auto& self = static_cast<CalculatorFailures&>(f);
                               orra::ElementId id = self.Dimension(self.Wall()->GetElementId());
                               // Only the target goes; the dimension survives, so the lookup gets
                               // past the owner and external object and stops at the target.
                               self.Doc().DeleteElement(self.Wall()->GetElementId());
                               return id;
                           },
                           {L"invalid pTargetElemnt"},
                           {}},
            CalculatorCase{"target without model shape",
                           [](ComponentFailures& f)
                           {
                               auto& self = static_cast<CalculatorFailures&>(f);
                               // The wall itself stays in the document, so the target is found and
                               // the failure moves one step further, to its shape.
                               self.Doc().RemoveElementModelShape(self.Wall()->GetElementId());
                               return self.Dimension(self.Wall()->GetElementId());
                           },
                           {L"invalid pModelShape"},
                           {}}));

    TEST_F(ComponentFailures, ACalculatorWithoutDocumentCannotFindItsElement)
    {
        auto opCalculator = kiv::TemporaryDimensionRegenerationCalculator::CreateRegenerationCalculator(
            nullptr, RegenDataId(orra::ElementId(1), 1, -1));
        EXPECT_EQ(opCalculator->GetElement(), nullptr);
        ASSERT_EQ(Messages(), std::vector<std::wstring>{L"m_pDoc为空"});
        // The warning names the base class, whose GetElement does the lookup for the calculator.
        EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::PeskCalculatorBase::GetElement");
        kivtest::ClearWarnings();
        std::vector<RegenDataId> ids;
        opCalculator->ReportInputDataIds(ids);
        EXPECT_TRUE(ids.empty());
        // One call, two warnings in order: GetElement reports the missing document and answers
        // null, then ReportInputDataIds reports the owner it did not get.
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"m_pDoc为空", L"invalid pOwnerElement"}));
    }

    TEST_F(ComponentFailures, ACalculatorOfADeletedDimensionIsNotRunByTheHost)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
        // Regenerates once while the dimension exists, so the later run starts from a settled
        // document.
        Doc().Regenerate();
        Doc().DeleteElement(pDimension->GetOwnerElementId());
        // Drops the executions recorded by the first regeneration, which would otherwise be
        // mistaken for runs after the deletion.
        Doc().GetHostRegenerator()->ClearJournals();
        // Changes the shape of the deleted dimension's former target, giving the host a reason to
        // run the calculator if it still held one.
        Doc().SetElementModelShape(m_wall->GetElementId(),
                                   orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model));
        Doc().Regenerate();
        EXPECT_TRUE(Doc().GetHostRegenerator()->GetExecutions().empty());
        // Run by hand for a deleted element, the calculator warns, as the "element gone" case
        // shows. Silence here confirms that the host does not call it at all.
        EXPECT_TRUE(Messages().empty());
    }
}
