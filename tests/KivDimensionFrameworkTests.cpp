// The dimension framework on the host: the dimension base element, its data base, the two
// components every dimension installs and the regeneration calculator, driven by the host's
// drawing and regeneration.
#include <gtest/gtest.h>

#include "KivTestFixtures.h"

#include <functional>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionComponents.h"
#include "OrraCalculator.h"
#include "OrraDebugMessage.h"
#include "OrraHostElements.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace
{
    using kivtest::TestDimension;
    using Kinds = std::vector<orra::NdbChangeKind>;
    // Short names for the expected sequences below: V, Pre, Post is one complete notified write,
    // while V, Pre without Post is the write mark.
    const orra::NdbChangeKind V = orra::NdbChangeKind::Validate;
    const orra::NdbChangeKind Pre = orra::NdbChangeKind::PreChange;
    const orra::NdbChangeKind Post = orra::NdbChangeKind::PostChange;

    using kivtest::Messages;

    // A document with a plan view, an elevation view and a wall-like element with a model shape.
    class DimensionFramework : public kivtest::HostSceneTest
    {
    protected:
        orra::Document& Doc() { return *m_document; }

        // Returns the generic element, not the plain one, because the tests also need its external
        // object. The dimension must already be installed, since the lookup result is used without
        // a null check.
        orra::IGenericElement* ElementOf(const TestDimension* pDimension)
        {
            return static_cast<orra::IGenericElement*>(
                Doc().GetElement(pDimension->GetOwnerElementId())->QueryObject(orra::IGenericElement::ClassType()));
        }

        // Answers null for no calculator as well as for several, so a non-null result proves there
        // is exactly one. It asks the host's regenerator, which learns of a new element's
        // calculators during Regenerate, so call that first.
        const orra::ICalculator* OnlyCalculatorOf(const TestDimension* pDimension)
        {
            std::vector<const orra::ICalculator*> calculators =
                Doc().GetHostRegenerator()->GetCalculatorsOf(pDimension->GetOwnerElementId());
            return calculators.size() == 1 ? calculators[0] : nullptr;
        }

        // Asks the component directly instead of the host, so no Regenerate is needed. The
        // dimension's calculator is added after those of the default component, hence the last one
        // is asked; with no calculator the list stays empty.
        std::vector<RegenDataId> InputsOf(const TestDimension* pDimension)
        {
            orra::CalculatorCollection collection;
            ElementOf(pDimension)->GetElementRegenerationComponent()->GetCalculators(&collection);
            std::vector<RegenDataId> inputs;
            if (collection.GetCalculatorCount() > 0)
                collection.GetCalculator(collection.GetCalculatorCount() - 1)->ReportInputDataIds(inputs);
            return inputs;
        }
    };

    TEST_F(DimensionFramework, ADimensionIsDrawnOnlyInItsOwnView)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView);
        ASSERT_NE(pDimension, nullptr);
        orra::ElementId id = pDimension->GetOwnerElementId();
        // Both views are drawn, so the missing shape in the elevation view comes from the
        // dimension's own choice of view and not from a view that was never drawn.
        Doc().Draw(m_planView);
        Doc().Draw(m_elevationView);

        const orra::IGraphicsElementShape* pPlanShape = m_planView->GetViewElementShape(id);
        ASSERT_NE(pPlanShape, nullptr);
        EXPECT_EQ(pPlanShape->GetElementId(), id);
        EXPECT_EQ(m_elevationView->GetViewElementShape(id), nullptr);
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(DimensionFramework, WhileTheHostMakesNoShapesADimensionIsVisibleButDrawsNothing)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView);
        ASSERT_NE(pDimension, nullptr);
        const orra::ElementId id = pDimension->GetOwnerElementId();
        // A static switch, so it affects shape creation everywhere. It is turned off right after
        // the draw, ahead of the ASSERT lines that could leave the test early.
        orra::IGraphicsElementShape::SetCreateFails(true);
        Doc().Draw(m_planView);
        orra::IGraphicsElementShape::SetCreateFails(false);

        ASSERT_EQ(Doc().GetDrawRecords().size(), 1u);
        EXPECT_EQ(Doc().GetDrawRecords()[0].Element, id);
        // Visibility and shape creation are recorded apart. True here with false below means the
        // dimension belongs in this view but had nothing to show, which differs from being hidden.
        EXPECT_TRUE(Doc().GetDrawRecords()[0].Visible);
        EXPECT_FALSE(Doc().GetDrawRecords()[0].ShapeCreated);
        EXPECT_EQ(m_planView->GetViewElementShape(id), nullptr);

        Doc().Draw(m_planView);
        ASSERT_NE(m_planView->GetViewElementShape(id), nullptr) << "drawn again once the host makes shapes";
        EXPECT_EQ(m_planView->GetViewElementShape(id)->GetElementId(), id);
    }

    TEST_F(DimensionFramework, ChangingTheTargetsShapeRunsTheDimensionsUpdateOnce)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
        Doc().Regenerate(); // collects the new element's calculators
        EXPECT_EQ(pDimension->UpdateCalls, 0) << "nothing it reads has changed yet";

        // Replacing the wall's shape changes an input the dimension's calculator reported, which
        // is what makes the next Regenerate run it.
        Doc().SetElementModelShape(m_wall->GetElementId(),
                                   orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model));
        Doc().Regenerate();
        EXPECT_EQ(pDimension->UpdateCalls, 1);
        const auto& executions = Doc().GetHostRegenerator()->GetExecutions();
        ASSERT_EQ(executions.size(), 1u);
        EXPECT_EQ(executions[0].CalculatorName, L"TemporaryDimensionRegenerationCalculator");
        // The calculator's output id is the dimension's own update id, so whatever reads that id
        // can follow the dimension in turn.
        EXPECT_EQ(executions[0].OutputId, pDimension->GetTargetElementUpdateRdId());
        // The update recomputed the data and marked the dimension's own data changed.
        EXPECT_EQ(pDimension->GetTestData()->InitDataCalls, 2);
        // Searches the whole list because other ids may be marked in the same pass; neither the
        // position nor the number of marks matters.
        bool markedOwnOutput = false;
        for (const orra::RegenMarkRecord& mark : Doc().GetHostRegenerator()->GetMarks())
            markedOwnOutput = markedOwnOutput || mark.Id == pDimension->GetTargetElementUpdateRdId();
        EXPECT_TRUE(markedOwnOutput);

        // A change of the view is an input too.
        Doc().SetModelViewFrame(m_planView->GetElementId(), orra::Vector3d(1, 1, 0), orra::Vector3d(0, 0, -1),
                                orra::Vector3d(1, 0, 0), orra::Vector3d(0, 1, 0));
        // The wall is untouched since the last pass, so the step from 1 to 2 comes from the view's
        // new frame alone.
        Doc().Regenerate();
        EXPECT_EQ(pDimension->UpdateCalls, 2);
    }

    TEST_F(DimensionFramework, ADimensionWhoseTargetIsDeletedRerunsWarnsAndReportsNoInputs)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
        // Same view but no target element, so it reports no inputs. It shows that the deletion
        // reruns the dimension that pointed at the wall and leaves others alone.
        TestDimension* pBystander = kivtest::InstallTestDimension(m_planView);
        Doc().Regenerate();
        ASSERT_NE(OnlyCalculatorOf(pDimension), nullptr);
        // Copied while the wall still exists, because the id is needed after the deletion to look
        // up who still reads it.
        const RegenDataId wallShape = m_wall->GetElementModelShape()->GetGraphicsElementShapeRdId();
        // One reader although two dimensions are installed: the bystander has no target and so
        // does not read the wall's shape.
        ASSERT_EQ(Doc().GetHostRegenerator()->GetReadersOf(wallShape).size(), 1u);
        const int updatesBefore = pDimension->UpdateCalls;
        orra::DebugMessageMgr::GetDebugMessageMgr()->ClearWarnings();

        Doc().DeleteElement(m_wall->GetElementId());
        // The element is gone, so the fixture's pointer is cleared to keep it from dangling.
        m_wall = nullptr;
        Doc().Regenerate();

        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"invalid pTargetElemnt"});
        EXPECT_EQ(orra::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings()[0].Function,
                  L"kiv::TemporaryDimensionRegenerationCalculator::ReportInputDataIds");
        EXPECT_EQ(pDimension->UpdateCalls, updatesBefore + 1)
            << "the update ran once, on the data of a dimension whose target is gone";
        const orra::ICalculator* pCalculator = OnlyCalculatorOf(pDimension);
        ASSERT_NE(pCalculator, nullptr);
        // The missing target empties the whole list, not just the shape entry: the view ids are
        // dropped as well, as the reader check on the first view id confirms.
        EXPECT_TRUE(Doc().GetHostRegenerator()->GetRecordedInputsOf(pCalculator).empty());
        EXPECT_TRUE(Doc().GetHostRegenerator()->GetReadersOf(wallShape).empty());
        EXPECT_TRUE(Doc().GetHostRegenerator()->GetReadersOf(m_planView->GetFirstViewRdId()).empty());
        EXPECT_EQ(pBystander->UpdateCalls, 0);

        // Without inputs the dimension no longer follows its view.
        Doc().SetModelViewFrame(m_planView->GetElementId(), orra::Vector3d(1, 1, 0), orra::Vector3d(0, 0, -1),
                                orra::Vector3d(1, 0, 0), orra::Vector3d(0, 1, 0));
        Doc().Regenerate();
        // The same kind of view change raises the count for a dimension with a living target. Here
        // it stays where the deletion left it.
        EXPECT_EQ(pDimension->UpdateCalls, updatesBefore + 1);
    }

    TEST_F(DimensionFramework, InputsAreTheTargetShapeThenTheFourViewIdsThenTheReferences)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
        // An id that differs from the shape and view ids, so its place in the list can be
        // recognised. The test kind reports whatever is put into ReferenceInputs.
        RegenDataId referenceInput(m_wall->GetElementId(), 999, -1);
        pDimension->ReferenceInputs = {referenceInput};

        std::vector<RegenDataId> inputs = InputsOf(pDimension);
        // Six is one target shape, four view ids and one reference. The ASSERT has to stop the
        // test on a shorter list, since the lines below index it.
        ASSERT_EQ(inputs.size(), 6u);
        EXPECT_EQ(inputs[0], m_wall->GetElementModelShape()->GetGraphicsElementShapeRdId());
        EXPECT_EQ(inputs[1], m_planView->GetFirstViewRdId());
        EXPECT_EQ(inputs[2], m_planView->GetSecondViewRdId());
        EXPECT_EQ(inputs[3], m_planView->GetThirdViewRdId());
        EXPECT_EQ(inputs[4], m_planView->GetFourthViewRdId());
        EXPECT_EQ(inputs[5], referenceInput);
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(DimensionFramework, WithoutTargetElementNothingIsReportedAndNothingLogged)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView);
        // A reference is set on purpose: the result is still empty, so the missing target ends the
        // report before the kind's own references are added.
        pDimension->ReferenceInputs = {RegenDataId(m_wall->GetElementId(), 999, -1)};
        EXPECT_TRUE(InputsOf(pDimension).empty());
        EXPECT_TRUE(Messages().empty());

        // Lets the host collect the calculators first, so that the view change afterwards would
        // reach this dimension if it had reported the view as an input.
        Doc().Regenerate();
        Doc().SetModelViewFrame(m_planView->GetElementId(), orra::Vector3d(1, 1, 0), orra::Vector3d(0, 0, -1),
                                orra::Vector3d(1, 0, 0), orra::Vector3d(0, 1, 0));
        Doc().Regenerate();
        EXPECT_EQ(pDimension->UpdateCalls, 0);
    }

    TEST_F(DimensionFramework, GetCalculatorsAddsOneCalculatorAfterTheDefaultComponentsOnEveryCall)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
        // Another static switch. It makes the default component contribute a calculator of its
        // own, so the order of the two can be seen, and it is reset before the first ASSERT.
        orra::DefaultRegenerationComponent::SetAddsCalculator(true);
        orra::CalculatorCollection collection;
        const orra::IElementRegenerationComponent* pComponent =
            ElementOf(pDimension)->GetElementRegenerationComponent();
        EXPECT_TRUE(pComponent->CanHaveRegenData());
        EXPECT_TRUE(pComponent->CanHaveCalculators());
        // Both calls fill the same collection, and nothing is removed or reused between them. Each
        // call adds the default calculator and then the dimension's, giving 2 x 2 = 4, with the
        // dimension's at positions 1 and 3.
        pComponent->GetCalculators(&collection);
        pComponent->GetCalculators(&collection);
        orra::DefaultRegenerationComponent::SetAddsCalculator(false);

        ASSERT_EQ(collection.GetCalculatorCount(), 4);
        EXPECT_EQ(collection.GetCalculator(0)->GetCalculatorName(),
                  orra::DefaultRegenerationComponent::GetCalculatorName());
        EXPECT_EQ(collection.GetCalculator(1)->GetCalculatorName(), L"TemporaryDimensionRegenerationCalculator");
        EXPECT_NE(collection.GetCalculator(1), collection.GetCalculator(3)) << "a new calculator on every call";
        EXPECT_FALSE(collection.GetFlag(1));
        // The calculator carries the id the dimension marks as changed after an update, so both
        // sides have to build it in the same way.
        EXPECT_EQ(collection.GetCalculator(1)->GetRegenDataId(), pDimension->GetTargetElementUpdateRdId());
        EXPECT_EQ(collection.GetCalculator(1)->GetDocument(), &Doc());
    }

    TEST_F(DimensionFramework, DimensionsOfAnyKindShareTheTargetElementUpdateDataId)
    {
        TestDimension* pFirst = kivtest::InstallTestDimension(m_planView);
        TestDimension* pSecond = kivtest::InstallTestDimension(m_elevationView);
        RegenDataId first = pFirst->GetTargetElementUpdateRdId();
        RegenDataId second = pSecond->GetTargetElementUpdateRdId();
        // The data id is made from two fixed names, the second being that of the base class, so
        // neither the instance nor its kind enters into it. ObjectId is what tells the two
        // dimensions apart.
        EXPECT_EQ(first.DataId, second.DataId);
        EXPECT_EQ(first.DataId, orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"TargetElementUpdate",
                                                                                   L"TemporaryDimensionBase"));
        EXPECT_EQ(first.ObjectId, pFirst->GetOwnerElementId());
        EXPECT_EQ(second.ObjectId, pSecond->GetOwnerElementId());
        EXPECT_EQ(first.ExtraId, -1);
    }

    TEST_F(DimensionFramework, TheDimensionAnswersItsOwnerDocumentViewAndTopOwner)
    {
        TestDimension* pDimension = kivtest::InstallTestDimension(m_elevationView);
        orra::IGenericElement* pElement = ElementOf(pDimension);
        EXPECT_EQ(pDimension->GetOwnerElement(), pElement);
        EXPECT_EQ(pDimension->GetDocument(), &Doc());
        EXPECT_EQ(pDimension->GetModelView(), static_cast<orra::IModelView*>(m_elevationView));
        // Compared with what QueryObject answers for the same class. Addresses of different base
        // parts of one object can differ, so comparing with the plain element pointer might fail
        // for the right object.
        EXPECT_EQ(pDimension->GetTopOwnerObject(), pElement->QueryObject(orra::NdbObject::ClassType()));
        EXPECT_EQ(pElement->GetBasicInformation()->GetCategoryUid(),
                  kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        EXPECT_EQ(pDimension->GetClassGuid(), kiv::TemporaryDimensionBase::GetClassId().GetGuid());
        EXPECT_EQ(pElement->GetExternalObject()->QueryObject(kiv::TemporaryDimensionBase::ClassType()),
                  static_cast<void*>(pDimension));
        // The inner cast picks the IExternalObject part before the type is dropped. Casting the
        // dimension straight to void* could give another address when a class has several bases.
        EXPECT_EQ(pElement->GetExternalObject()->QueryObject(orra::IExternalObject::ClassType()),
                  static_cast<void*>(static_cast<orra::IExternalObject*>(pDimension)));
    }

    TEST(DimensionBase, AnObjectWithoutOwnerAnswersNullAndMarksNothing)
    {
        // Built directly and never installed, so no element owns it. The lookups that go through
        // an owner must cope with that and answer null or the invalid id.
        TestDimension dimension;
        EXPECT_EQ(dimension.GetDocument(), nullptr);
        EXPECT_EQ(dimension.GetModelView(), nullptr);
        EXPECT_EQ(dimension.GetTopOwnerObject(), nullptr);
        EXPECT_EQ(dimension.GetOwnerElementId(), orra::ElementId::InvalidID);
        EXPECT_EQ(dimension.GetTargetElementUpdateRdId().ObjectId, orra::ElementId::InvalidID);
        dimension.MarkTargetElementUpdateChanged(); // nothing to mark, nothing to crash
        dimension.LogTargetElementUpdateRead();

        kivtest::ClearWarnings();
        // Starts with one entry to show that a failed report neither clears the list nor adds to
        // it; callers may pass a list that already holds ids.
        std::vector<RegenDataId> ids = {RegenDataId(orra::ElementId(1), 1, -1)};
        dimension.ReportInputDataIds(nullptr, ids);
        EXPECT_EQ(ids.size(), 1u) << "the list keeps what it had";
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"invalid pModelView"});
        EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::TemporaryDimensionBase::ReportInputDataIds");
        EXPECT_EQ(kivtest::Warnings()[0].Date, L"2019-09-05");
    }

    TEST(DimensionBase, TheBaseVersionsOfTheKindOperationsWarnAndDoNothing)
    {
        // The base class can be instantiated, so these operations are not pure virtual. A kind
        // that forgets to override one still compiles, and the warning at run time is what reveals
        // it.
        kiv::TemporaryDimensionBase base;
        kivtest::ClearWarnings();
        base.UpdateByTargetElementChanged();
        EXPECT_FALSE(base.GetElementShape());
        std::vector<RegenDataId> ids;
        base.ReportInputDataIdsImp(nullptr, ids);
        EXPECT_TRUE(ids.empty());
        const auto& warnings = kivtest::Warnings();
        ASSERT_EQ(warnings.size(), 3u);
        // In the order of the three calls above, because the loop pairs warnings and names by
        // index; a new call needs its name at the matching place.
        const wchar_t* functions[] = {L"kiv::TemporaryDimensionBase::UpdateByTargetElementChanged",
                                      L"kiv::TemporaryDimensionBase::GetElementShape",
                                      L"kiv::TemporaryDimensionBase::ReportInputDataIdsImp"};
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(warnings[i].Message, L"子类需要实现此方法");
            EXPECT_EQ(warnings[i].Function, functions[i]);
            EXPECT_EQ(warnings[i].Date, L"2020-09-08");
            EXPECT_EQ(warnings[i].File, L"KivTemporaryDimensionBase.cpp");
        }
    }

    TEST(DimensionBase, ReferencedElementIdsAreTheValidViewThenTheValidTarget)
    {
        struct Case
        {
            int64_t View;
            int64_t Target;
            std::vector<int64_t> Reported;
        };
        // -1 stands for an unset id and is skipped, while 0 counts as valid. The last row also
        // shows that equal ids are not merged: view 0 and target 0 are reported as 0, 0.
        const Case cases[] = {{-1, -1, {}}, {3, -1, {3}}, {-1, 4, {4}}, {3, 4, {3, 4}}, {0, 0, {0, 0}}};
        for (const Case& c : cases)
        {
            TestDimension dimension;
            dimension.SetModelViewId(orra::ElementId(c.View));
            dimension.SetTargetElementId(orra::ElementId(c.Target));
            orra::ElementIdsCollector collector;
            dimension.ReportReferencedElementIds(collector);
            std::vector<int64_t> reported;
            for (const orra::ElementId& id : collector.GetElementIds())
                reported.push_back(id.AsInt64());
            EXPECT_EQ(reported, c.Reported) << "view " << c.View << ", target " << c.Target;
        }
    }

    TEST(DimensionBase, NotifiedWritesAndTheWriteMarkReachTheHostInOrder)
    {
        // The records are static and outlive the objects they describe, so they are emptied before
        // construction to leave just the writes of this dimension.
        orra::NdbDataChangeUtils::ClearRecords();
        TestDimension dimension;
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(&dimension), (Kinds{V, Pre, Post, V, Pre, Post}))
            << "the constructor writes DrivedType, then ViewScale";
        EXPECT_EQ(dimension.GetDrivedType(), kiv::TemporaryDimensionDrivedType::Default);
        EXPECT_DOUBLE_EQ(dimension.GetViewScale(), 1.0);
        // The constructor's six records cover two writes, so both ids start out invalid without
        // any notification of their own.
        EXPECT_EQ(dimension.GetModelViewId(), orra::ElementId::InvalidID);
        EXPECT_EQ(dimension.GetTargetElementId(), orra::ElementId::InvalidID);

        struct Step
        {
            const char* Name;
            std::function<void()> Run;
            Kinds Expected;
        };
        // The steps share one dimension and depend on their order. The unchanged write needs the
        // 2.5 from the step before it, and UpdateDimensionData needs the data object set just
        // above it.
        const Step steps[] = {
            {"SetModelViewId", [&] { dimension.SetModelViewId(orra::ElementId(2)); }, {V, Pre, Post}},
            {"SetViewScale", [&] { dimension.SetViewScale(2.5); }, {V, Pre, Post}},
            {"SetViewScale unchanged", [&] { dimension.SetViewScale(2.5); }, {V, Pre, Post}},
            {"SetDimensionData",
             [&] {
                 // The dimension takes over the data object, so the test keeps no pointer and
                 // later reaches it through GetTestData.
                 dimension.SetDimensionData(
                     orra::OwnerPtr<kiv::TemporaryDimensionData>(new kivtest::TestDimensionData()));
             },
             {V, Pre, Post}},
            {"UpdateDimensionData", [&] { dimension.UpdateDimensionData(); }, {V, Pre}},
            {"InitDefaultProperties", [&] { dimension.InitDefaultProperties(); }, {V, Pre, Post, V, Pre, Post}},
        };
        for (const Step& step : steps)
        {
            orra::NdbDataChangeUtils::ClearRecords();
            step.Run();
            EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(&dimension), step.Expected) << step.Name;
        }
        // InitDefaultProperties, the last step, put the scale back from 2.5 to 1.0 but left the
        // view id 2 from the first step alone.
        EXPECT_EQ(dimension.GetModelViewId(), orra::ElementId(2));
        EXPECT_DOUBLE_EQ(dimension.GetViewScale(), 1.0);
        // Cleared again so that the open count covers just the call that follows, not the earlier
        // update in the step table.
        orra::NdbDataChangeUtils::ClearRecords();
        dimension.UpdateDimensionData();
        EXPECT_EQ(orra::NdbDataChangeUtils::GetOpenPreChangeCount(&dimension), 1)
            << "the write mark has no post-change";
        // UpdateDimensionData ran the clear-then-compute cycle of the data object.
        EXPECT_EQ(dimension.GetTestData()->ClearCalls, 2);
        // One run from the step table and one from the call above. SetDimensionData itself
        // computes nothing; otherwise the counts would be higher.
        EXPECT_EQ(dimension.GetTestData()->InitDataCalls, 2);
        EXPECT_EQ(dimension.GetTestData()->LastDimension, &dimension);
    }

    // Makes the release of a data object visible. The counter belongs to the test and must outlive
    // the object, since the destructor writes to it.
    class CountingData : public kivtest::TestDimensionData
    {
    public:
        explicit CountingData(int* destroyed) : m_destroyed(destroyed) {}
        ~CountingData() override { ++*m_destroyed; }

    private:
        int* m_destroyed;
    };

    TEST(DimensionBase, NewDataReleasesThePreviousAndTheDimensionReleasesTheLast)
    {
        int destroyed = 0;
        {
            // The inner scope ends the dimension's life before the final check. Setting the second
            // object destroys the first, giving 1, and leaving the scope destroys the second,
            // giving 2.
            TestDimension dimension;
            dimension.SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>(new CountingData(&destroyed)));
            dimension.SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>(new CountingData(&destroyed)));
            EXPECT_EQ(destroyed, 1);
        }
        EXPECT_EQ(destroyed, 2);
    }

    // ---- dimension data base -----------------------------------------------------------------
    TEST(DimensionData, InitClearsThenComputesAndAnswersTheComputation)
    {
        struct Case
        {
            bool ClearSucceeds;
            bool InitDataSucceeds;
            bool Expected;
            std::vector<std::wstring> Warnings;
            int InitDataCalls;
        };
        // A failed computation in the second row returns false without a warning from Init. In the
        // third row the clear fails, so the computation is skipped with 0 calls even though it
        // would have succeeded.
        const Case cases[] = {
            {true, true, true, {}, 1}, {true, false, false, {}, 1}, {false, true, false, {L"清除数据失败"}, 0}};
        for (const Case& c : cases)
        {
            TestDimension dimension;
            kivtest::TestDimensionData data;
            data.ClearSucceeds = c.ClearSucceeds;
            data.InitDataSucceeds = c.InitDataSucceeds;
            kivtest::ClearWarnings();
            EXPECT_EQ(data.Init(&dimension), c.Expected);
            EXPECT_EQ(data.ClearCalls, 1);
            EXPECT_EQ(data.InitDataCalls, c.InitDataCalls);
            // The validity flag ends up equal to the result of Init, so a caller that did not see
            // the return value can still ask the data.
            EXPECT_EQ(data.GetIsValid(), c.Expected);
            EXPECT_EQ(Messages(), c.Warnings);
        }
    }

    TEST(DimensionData, NullDimensionFailsBeforeClearing)
    {
        kivtest::TestDimensionData data;
        kivtest::ClearWarnings();
        EXPECT_FALSE(data.Init(nullptr));
        // The null check comes before the clear, so a call without a dimension leaves the existing
        // contents as they were.
        EXPECT_EQ(data.ClearCalls, 0);
        ASSERT_EQ(Messages(), std::vector<std::wstring>{L"pDimension为空"});
        const orra::DebugWarning& w = kivtest::Warnings()[0];
        EXPECT_EQ(w.Function, L"kiv::TemporaryDimensionData::Init");
        EXPECT_EQ(w.Date, L"2020-11-23");
    }

    TEST(DimensionData, APlainDataObjectCannotInitialise)
    {
        orra::OwnerPtr<orra::NdbObject> plain = kiv::TemporaryDimensionData::CreateDefaultObject();
        // The factory returns the general NdbObject type, so a cast is needed to reach Init. The
        // object is the base class itself, with no kind behind it.
        auto* pData = dynamic_cast<kiv::TemporaryDimensionData*>(plain.get());
        ASSERT_NE(pData, nullptr);
        TestDimension dimension;
        kivtest::ClearWarnings();
        EXPECT_FALSE(pData->Init(&dimension));
        // The base's own clear warns and fails first, then Init reports the failed clear and
        // stops. Had the computation been reached as well, the first text would appear a second
        // time.
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"需子类实现", L"清除数据失败"}));
        kivtest::ClearWarnings();
        EXPECT_FALSE(pData->InitData(&dimension));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"需子类实现"});
    }

    TEST(DimensionData, SetIsValidAlwaysNotifiesAndANewObjectNotifiesNothing)
    {
        orra::NdbDataChangeUtils::ClearRecords();
        kivtest::TestDimensionData data;
        EXPECT_FALSE(data.GetIsValid());
        // Unlike the dimension's constructor, creating data records no write, so the sequence
        // checked below comes from the two SetIsValid calls alone.
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(&data).empty());
        data.SetIsValid(true);
        // Sets the value it already has. The setter does not compare first, so this call adds its
        // own three records and the total is six.
        data.SetIsValid(true);
        EXPECT_TRUE(data.GetIsValid());
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(&data), (Kinds{V, Pre, Post, V, Pre, Post}));
        EXPECT_EQ(data.QueryObject(kiv::TemporaryDimensionData::ClassType()), static_cast<void*>(&data));
        EXPECT_EQ(data.QueryObject(orra::NdbObjectSchematic::ClassType()), static_cast<void*>(&data));
        // Asking without a class answers null instead of the object, so callers must be ready for
        // a null result.
        EXPECT_EQ(data.QueryObject(nullptr), nullptr);
    }
}
