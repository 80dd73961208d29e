// The regenerator: collection of calculators from regeneration components, the index from input
// ids to readers, the queue of marks worked off in one run, once-per-run execution, deletions
// and touches while a run is going on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KivTestFixtures.h"
#include "OrraCalculator.h"
#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraRegenDataId.h"
#include "OrraRegenerator.h"

namespace
{
    using orra::ElementId;
    using orra::Vector3d;

    // Plain description from which a TestCalculator is built. The calculator keeps its own copy,
    // so editing a recipe later changes nothing about calculators that were already collected.
    struct CalculatorRecipe
    {
        std::wstring Name;
        RegenDataId Output;
        std::vector<RegenDataId> Inputs;
        // May be empty: Execute tests it first, so nullptr stands for a calculator that does
        // nothing but record its run.
        std::function<void()> OnExecute;
    };

    // Counters shared by every test calculator and component of one test.
    struct RegenProbe
    {
        // Names in the order of execution, one entry per call, so a second run of the same
        // calculator shows as a repeated name.
        std::vector<std::wstring> Executed;
        // Counts calls of ReportInputDataIds, not ids: a call that reports no input still adds
        // one.
        int InputReports = 0;
        // Counts calls of GetCalculators on the test components; a component that is not asked
        // leaves it alone, whatever number of recipes it holds.
        int Collections = 0;
    };

    class TestCalculator final : public orra::ICalculator
    {
    public:
        // The recipe is copied, while document and probe are borrowed. The probe is a member of
        // the fixture, so its address holds while a test resets its contents by assignment.
        TestCalculator(const CalculatorRecipe& recipe, orra::IDocument* document, RegenProbe* probe)
            : m_recipe(recipe), m_document(document), m_probe(probe)
        {
        }
        // Like a real calculator, reports nothing of an element that is gone.
        void ReportInputDataIds(std::vector<RegenDataId>& inputs) const override
        {
            // Counted before the filter below, so calls that report nothing are seen too. A
            // calculator without a document skips the filter and reports its inputs as given.
            ++m_probe->InputReports;
            for (const RegenDataId& input : m_recipe.Inputs)
                if (m_document == nullptr || m_document->GetElement(input.ObjectId) != nullptr)
                    inputs.push_back(input);
        }
        void Execute() override
        {
            // Recorded before the action runs. An action that deletes its own element therefore
            // still shows up in the list, and the names stand in the order in which executions
            // began.
            m_probe->Executed.push_back(m_recipe.Name);
            if (m_recipe.OnExecute)
                m_recipe.OnExecute();
        }
        std::wstring GetCalculatorName() const override { return m_recipe.Name; }
        orra::IDocument* GetDocument() const override { return m_document; }
        // The reference points into this calculator's recipe, so it ends with the calculator.
        // Whoever needs the id after another collection has to copy it.
        const RegenDataId& GetRegenDataId() const override { return m_recipe.Output; }

    private:
        CalculatorRecipe m_recipe;
        orra::IDocument* m_document;
        RegenProbe* m_probe;
    };

    // Gives a new calculator per recipe on every collection; the recipes may change between runs.
    class TestRegenerationComponent final : public kivtest::ComponentBase<orra::IElementRegenerationComponent>
    {
    public:
        // Takes the recipes by value and moves them in; the probe is borrowed and must outlive the
        // component.
        TestRegenerationComponent(std::vector<CalculatorRecipe> recipes, RegenProbe* probe)
            : Recipes(std::move(recipes)), m_probe(probe)
        {
        }

        // Together with CanHaveCalculators this gates collection: both have to answer true before
        // GetCalculators is called.
        bool CanHaveRegenData() const override { return RegenData; }
        bool CanHaveCalculators() const override { return Calculators; }
        void GetCalculators(orra::ICalculatorCollection* collection) const override
        {
            // Goes up although the method is const, because the counter lives in the shared probe
            // and not in the component.
            ++m_probe->Collections;
            // Without an owner element the calculators get a null document, which turns off their
            // check for deleted inputs.
            const orra::IElement* owner = GetOwnerElement();
            for (const CalculatorRecipe& recipe : Recipes)
                collection->AddCalculator(orra::OwnerPtr<orra::ICalculator>(new TestCalculator(
                                              recipe, owner ? owner->GetDocument() : nullptr, m_probe)),
                                          false);
        }

        // Public so that tests can rewrite it. An edit takes effect at the next collection: before
        // the first one it is enough to assign, after that the test must also call NotifyChange so
        // that the element is collected again.
        std::vector<CalculatorRecipe> Recipes;
        bool RegenData = true;
        bool Calculators = true;

    private:
        RegenProbe* m_probe;
    };

    // Puts calculators into the scene of the base fixture and watches them from two sides: m_probe
    // tells what the calculators and components saw, the journals of Regenerator() what the
    // regenerator says it did.
    class HostRegeneratorTest : public kivtest::HostSceneTest
    {
    protected:
        // A data id of the element named data.
        static RegenDataId Data(const orra::IElement* element, const wchar_t* name)
        {
            // The element id is part of the data id, so two elements can both use the name X and
            // still have different outputs. Many tests below rely on that.
            return RegenDataId(element->GetElementId(),
                               orra::IRegeneratorDataIdCreator::CreateRegenDataId(name, L"kivtest.Regen"), -1);
        }
        static RegenDataId ShapeOf(const orra::IElement* element)
        {
            // Needs an element that has a model shape. The id stays equal when the shape is
            // replaced, which lets tests hold on to it across changes, as the ids map of the
            // three-reader test does.
            return element->GetElementModelShape()->GetGraphicsElementShapeRdId();
        }

        // A plain element whose regeneration component gives calculators built from recipes;
        // make(element) answers the recipes once the element (and so its id) exists.
        orra::PlainElement* AddCalculatorElement(
            const std::function<std::vector<CalculatorRecipe>(const orra::IElement*)>& make,
            TestRegenerationComponent** componentOut = nullptr)
        {
            // The element has to exist before make is called, since the recipes contain data ids
            // built from its element id.
            orra::PlainElement* element =
                m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT);
            // make runs once, right here, so what it captures by reference has to live for this
            // call only. What an OnExecute captures must instead live for as long as runs can
            // happen.
            auto* component = new TestRegenerationComponent(make(element), &m_probe);
            // Ownership passes to the element. The raw pointer kept in component is borrowed from
            // here on and ends with the element.
            element->SetElementRegenerationComponent(orra::OwnerPtr<orra::IElementRegenerationComponent>(component));
            if (componentOut)
                *componentOut = component;
            return element;
        }

        // An element with one calculator that reads the wall's shape.
        TestRegenerationComponent* AddReaderOfTheWall(const wchar_t* name)
        {
            // Filled through the out parameter below; the caller uses it to edit the recipe and to
            // call NotifyChange.
            TestRegenerationComponent* component = nullptr;
            AddCalculatorElement(
                [&](const orra::IElement* e) {
                    return std::vector<CalculatorRecipe>{{name, Data(e, L"X"), {ShapeOf(m_wall)}, nullptr}};
                },
                &component);
            return component;
        }

        // Replacing the shape marks the wall's shape id as changed. Nothing runs until the next
        // Regenerate, so a test can add other changes or deletions in between.
        void MarkWallChanged()
        {
            m_document->SetElementModelShape(m_wall->GetElementId(),
                                             kivtest::CreateModelShapeFor(m_wall->GetElementId()));
        }

        // Collects everything built so far and forgets what that did.
        void Settle()
        {
            // The run has to come first: it collects the new components and uses up the marks left
            // by building the scene. Clearing the journals and the probe before it would leave
            // those collections, and any executions, in the counts a test checks.
            m_document->Regenerate();
            Regenerator().ClearJournals();
            // Assigned in place, so the pointers held by calculators and components stay valid.
            m_probe = RegenProbe();
        }

        // The interface that calculators and document code see. Regenerator() is used for the
        // journals, the index and the other queries of the tests.
        orra::IRegenerator* Interface() { return m_document->GetRegenerator(); }

        RegenProbe m_probe;
    };

    // A run must cost what the change touches and not what the document holds: with 300 other
    // readers in place, one change of the wall may wake A and, through A's own mark, B.
    TEST_F(HostRegeneratorTest, ChangingAnElementRunsItsWriterThenTheReaderOnceEachAndNothingElse)
    {
        // Many unrelated elements, each with a calculator reading its own wall's shape.
        for (int i = 0; i < 300; ++i)
        {
            // Each pass makes a wall of its own, for example from (0, 1, 0) to (5, 1, 0) for i =
            // 0, so no two of these calculators share an input.
            orra::PlainElement* other =
                kivtest::CreateWallLikeElement(*m_document, Vector3d(0, i + 1.0, 0), Vector3d(5, i + 1.0, 0));
            AddCalculatorElement(
                [&](const orra::IElement* e) {
                    return std::vector<CalculatorRecipe>{{L"Other", Data(e, L"Out"), {ShapeOf(other)}, nullptr}};
                });
        }
        // Declared outside the lambdas because A's recipe sets it, B's recipe copies it and A's
        // action reads it by reference during the run. A must therefore be created before B, or B
        // would record an id that is not set yet.
        RegenDataId x;
        const orra::PlainElement* a = AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                x = Data(e, L"X");
                return std::vector<CalculatorRecipe>{
                    {L"A", x, {ShapeOf(m_wall)}, [this, &x] { Interface()->MarkRegenDataChanged(x); }}};
            });
        const orra::PlainElement* b = AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"B", Data(e, L"Y"), {x}, nullptr}};
            });
        Settle();

        // The wall's mark leads to A, A marks x while it executes, and that mark leads to B in the
        // same run.
        MarkWallChanged();
        m_document->Regenerate();

        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"A", L"B"}));
        // Nothing was collected again and no other calculator was asked anything.
        EXPECT_EQ(m_probe.Collections, 0);
        // Zero even for A and B: the run finds its readers through the inputs recorded at
        // collection and does not ask for them again.
        EXPECT_EQ(m_probe.InputReports, 0);
        EXPECT_TRUE(Regenerator().GetCollections().empty());

        const std::vector<orra::RegenExecutionRecord>& executions = Regenerator().GetExecutions();
        ASSERT_EQ(executions.size(), 2u);
        EXPECT_EQ(executions[0].Element, a->GetElementId());
        EXPECT_EQ(executions[0].OutputId, x);
        EXPECT_EQ(executions[1].Element, b->GetElementId());
        EXPECT_EQ(executions[1].CalculatorName, L"B");
        // An equal run number shows that B was reached by the mark made inside the run and did not
        // need a second one.
        EXPECT_EQ(executions[0].Run, executions[1].Run);

        // Tells the mark made by A's action, which carries InsideRun, from the wall's mark, which
        // was made before the run began.
        bool sawInsideMark = false;
        for (const orra::RegenMarkRecord& mark : Regenerator().GetMarks())
            if (mark.Id == x)
                sawInsideMark = mark.InsideRun;
        EXPECT_TRUE(sawInsideMark);
        // The mark of x was made during the run, yet it is worked off by it and not left for the
        // next.
        EXPECT_EQ(Regenerator().GetPendingMarkCount(), 0u);
    }

    TEST_F(HostRegeneratorTest, ACalculatorReadingSeveralMarkedIdsRunsOncePerRun)
    {
        // C is created first to get the lower element id. Its inputs stay empty for now, since x
        // does not exist until A has been built.
        TestRegenerationComponent* cComponent = nullptr;
        const orra::PlainElement* c = AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"C", Data(e, L"Z"), {}, nullptr}};
            },
            &cComponent);
        RegenDataId x;
        AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                x = Data(e, L"X");
                return std::vector<CalculatorRecipe>{
                    {L"A", x, {ShapeOf(m_wall)}, [this, &x] { Interface()->MarkRegenDataChanged(x); }}};
            });
        // C has the lower id and reads the wall twice and A's output.
        cComponent->Recipes[0].Inputs = {ShapeOf(m_wall), ShapeOf(m_wall), x};
        // This is C's first collection, so the inputs assigned just above are the ones recorded
        // and no NotifyChange is needed.
        Settle();

        const std::vector<const orra::ICalculator*> calculators = Regenerator().GetCalculatorsOf(c->GetElementId());
        ASSERT_EQ(calculators.size(), 1u);
        // The wall was reported twice but is recorded once, at its first place: {wall, wall, x}
        // becomes {wall, x}.
        EXPECT_EQ(Regenerator().GetRecordedInputsOf(calculators[0]), std::vector<RegenDataId>({ShapeOf(m_wall), x}));

        // C has the lower id but reads A's output, so A goes first; C then sees A's mark and runs once.
        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"A", L"C"}));

        // The next run starts afresh.
        MarkWallChanged();
        m_document->Regenerate();
        // Once-per-run is forgotten between runs: A and C appear a second time, again in
        // dependency order.
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"A", L"C", L"A", L"C"}));
    }

    // S reads its own output and marks both of its inputs while it executes. Each of these marks
    // leads back to S, so without the rule of one execution per run this would go on without end.
    TEST_F(HostRegeneratorTest, ACalculatorMarkingItsOwnOutputAndInputDoesNotLoop)
    {
        AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                // These ids are locals of make and are gone when the calculator runs, so the
                // action captures them by value.
                RegenDataId self = Data(e, L"Self");
                const RegenDataId wallShape = ShapeOf(m_wall);
                return std::vector<CalculatorRecipe>{{L"S",
                                                      self,
                                                      {self, wallShape},
                                                      [this, self, wallShape]
                                                      {
                                                          Interface()->MarkRegenDataChanged(self);
                                                          Interface()->MarkRegenDataChanged(wallShape);
                                                      }}};
            });
        Settle();

        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"S"}));
        EXPECT_EQ(Regenerator().GetPendingMarkCount(), 0u);

        // A run with no new change: had the two inside marks been kept for later, S would run here
        // and the size would be 2.
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed.size(), 1u) << "marks made inside a run are used up by that run";
    }

    // The counterpart of the first test: the same chain, but A does not mark x. Executing a
    // calculator does not mark its output, so B, which reads x, stays idle.
    TEST_F(HostRegeneratorTest, ExecutingMarksNothingByItself)
    {
        RegenDataId x;
        AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                x = Data(e, L"X");
                return std::vector<CalculatorRecipe>{{L"A", x, {ShapeOf(m_wall)}, nullptr}};
            });
        AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"B", Data(e, L"Y"), {x}, nullptr}};
            });
        Settle();

        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"A"}));
        for (const orra::RegenMarkRecord& mark : Regenerator().GetMarks())
            EXPECT_FALSE(mark.InsideRun);
    }

    TEST_F(HostRegeneratorTest, CalculatorsOfADeletedElementAreNotRun)
    {
        const orra::PlainElement* a = AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"A", Data(e, L"X"), {ShapeOf(m_wall)}, nullptr}};
            });
        Settle();
        // Copied before the deletion, since the element pointer must not be followed afterwards.
        const ElementId aId = a->GetElementId();
        // Makes sure the calculator was in the index, so that the empty results below come from
        // the deletion.
        ASSERT_EQ(Regenerator().GetReadersOf(ShapeOf(m_wall)).size(), 1u);

        m_document->DeleteElement(aId);
        // No run lies between the deletion and this query: the index is cleaned by the deletion
        // itself.
        EXPECT_TRUE(Regenerator().GetReadersOf(ShapeOf(m_wall)).empty());
        EXPECT_TRUE(Regenerator().GetCalculatorsOf(aId).empty());

        // The wall still changes and is still marked, but its only reader is gone.
        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_TRUE(m_probe.Executed.empty());
    }

    // P and Q both read the wall, and P deletes one of the two elements from inside its own
    // execution. A calculator whose element goes before its turn must be passed over, and the rest
    // of the run must go on.
    TEST_F(HostRegeneratorTest, ElementsDeletedWhileARunExecutesAreSkippedSafely)
    {
        struct Case
        {
            const char* Name;
            bool DeleteSelf;
            std::vector<std::wstring> Expected;
        };
        // In the first case P removes Q while Q is still waiting, so P alone is recorded. In the
        // second P removes its own element after it has begun, so P is recorded and Q still gets
        // its turn.
        const Case cases[] = {
            {"deletes a later reader", false, {L"P"}},
            {"deletes its own element", true, {L"P", L"Q"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Captured by reference in P's action because it gets its value further down, after Q
            // has been created.
            ElementId victim;
            orra::PlainElement* p = AddCalculatorElement(
                [&](const orra::IElement* e)
                {
                    const ElementId self = e->GetElementId();
                    return std::vector<CalculatorRecipe>{
                        {L"P", Data(e, L"X"), {ShapeOf(m_wall)}, [this, &victim, self, &c] {
                             m_document->DeleteElement(c.DeleteSelf ? self : victim);
                         }}};
                });
            orra::PlainElement* q = AddCalculatorElement(
                [&](const orra::IElement* e) {
                    return std::vector<CalculatorRecipe>{{L"Q", Data(e, L"X"), {ShapeOf(m_wall)}, nullptr}};
                });
            const ElementId pId = p->GetElementId();
            victim = q->GetElementId();
            // The cases mean something only if P runs before Q, and with no dependency between
            // them that follows from the lower element id.
            ASSERT_LT(pId, victim);
            Settle();

            MarkWallChanged();
            m_document->Regenerate();
            EXPECT_EQ(m_probe.Executed, c.Expected);
            // Confirms that the deletion made inside the run really took place.
            EXPECT_EQ(m_document->GetElement(c.DeleteSelf ? pId : victim), nullptr);
            // Clean up what is left of this case.
            m_document->DeleteElement(pId);
            // Both cases share one document, so a survivor would still read the wall and run in
            // the next case. One of the two ids has already been deleted by the action.
            m_document->DeleteElement(victim);
        }
    }

    TEST_F(HostRegeneratorTest, ReadersRunInElementIdOrderThenCollectionOrder)
    {
        // The component of the lower element is kept so that it can be made stale later on.
        TestRegenerationComponent* first = nullptr;
        const orra::PlainElement* e1 = AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                return std::vector<CalculatorRecipe>{{L"1a", Data(e, L"A"), {ShapeOf(m_wall)}, nullptr},
                                                     {L"1b", Data(e, L"B"), {ShapeOf(m_wall)}, nullptr}};
            },
            &first);
        AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"2", Data(e, L"A"), {ShapeOf(m_wall)}, nullptr}};
            });
        Settle();

        // Collecting the lower element again adds its calculators to the index after those of the
        // higher one; they still run first.
        first->NotifyChange();
        // NotifyChange itself collects nothing; it makes the element stale, and the next
        // Regenerate collects it.
        ASSERT_TRUE(Regenerator().IsElementStale(e1->GetElementId()));
        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"1a", L"1b", L"2"}));
        // Just the touched element is collected again; the journal was emptied by Settle, so this
        // one record belongs to the last run.
        ASSERT_EQ(Regenerator().GetCollections().size(), 1u);
        EXPECT_EQ(Regenerator().GetCollections()[0].Element, e1->GetElementId());
        EXPECT_EQ(Regenerator().GetCollections()[0].CalculatorCount, 2);
    }

    // Three readers of two walls, each collected again in turn, with the same inputs or others, or
    // deleted: after every step each wall's readers, each calculator's recorded inputs and what a
    // change of each wall runs are what the readers' inputs now say.
    TEST_F(HostRegeneratorTest, ReadersCollectedAgainWithTheSameOrOtherInputsKeepTheIndexRight)
    {
        orra::PlainElement* other = kivtest::CreateWallLikeElement(*m_document, Vector3d(0, 5, 0), Vector3d(5, 5, 0));
        // Filled once and used through the whole test, although the shapes are replaced over and
        // over, because their ids do not change with them.
        std::map<std::wstring, RegenDataId> ids{{L"wall", ShapeOf(m_wall)}, {L"other", ShapeOf(other)}};
        struct Reader
        {
            // What the reader should be reading at present. It is updated with each step and later
            // compared with what the regenerator has recorded.
            std::vector<std::wstring> Reads;
            TestRegenerationComponent* Component = nullptr;
            // Not to be followed once the element has been deleted; the alive flags below see to
            // that.
            const orra::PlainElement* Element = nullptr;
        };
        std::vector<Reader> readers{{{L"wall", L"other"}}, {{L"wall"}}, {{L"other", L"wall"}}};
        // Keeps the order of the names, because recorded inputs are compared in order. An unknown
        // name makes at() throw.
        auto inputsOf = [&](const std::vector<std::wstring>& reads)
        {
            std::vector<RegenDataId> inputs;
            for (const std::wstring& read : reads)
                inputs.push_back(ids.at(read));
            return inputs;
        };
        // Readers are named from one while the vector counts from zero: readers[0] is the
        // calculator named 1.
        for (size_t i = 0; i < readers.size(); ++i)
            readers[i].Element = AddCalculatorElement(
                [&](const orra::IElement* e) {
                    return std::vector<CalculatorRecipe>{
                        {std::to_wstring(i + 1), Data(e, L"X"), inputsOf(readers[i].Reads), nullptr}};
                },
                &readers[i].Component);
        Settle();

        struct Step
        {
            // Index into readers, so 1 means the calculator named 2.
            size_t Reader;
            bool Delete;
            std::vector<std::wstring> Reads;
            // Readers expected for the wall once the step is done, in order of element id;
            // OtherReaders is the same for the second wall.
            std::vector<std::wstring> WallReaders;
            std::vector<std::wstring> OtherReaders;
        };
        // Steps 0 and 1 collect with unchanged inputs. In step 2 calculator 1 drops the wall,
        // leaving 2 and 3 there; in step 3 calculator 2 adds the other wall, giving it 1, 2 and 3.
        // Step 4 deletes 3. Steps 5 and 6 repeat 2's inputs, first in the same order and then
        // swapped. In step 7 calculator 1 goes back to the wall and drops the other.
        const std::vector<Step> steps{
            {1, false, {L"wall"}, {L"1", L"2", L"3"}, {L"1", L"3"}},
            {0, false, {L"wall", L"other"}, {L"1", L"2", L"3"}, {L"1", L"3"}},
            {0, false, {L"other"}, {L"2", L"3"}, {L"1", L"3"}},
            {1, false, {L"wall", L"other"}, {L"2", L"3"}, {L"1", L"2", L"3"}},
            {2, true, {}, {L"2"}, {L"1", L"2"}},
            {1, false, {L"wall", L"other"}, {L"2"}, {L"1", L"2"}},
            {1, false, {L"other", L"wall"}, {L"2"}, {L"1", L"2"}},
            {0, false, {L"wall"}, {L"1", L"2"}, {L"2"}},
        };
        std::vector<bool> alive(readers.size(), true);
        for (size_t n = 0; n < steps.size(); ++n)
        {
            const Step& step = steps[n];
            Reader& reader = readers[step.Reader];
            if (step.Delete)
            {
                m_document->DeleteElement(reader.Element->GetElementId());
                // From here on the reader is skipped by the checks, and no later step names it.
                alive[step.Reader] = false;
            }
            else
            {
                reader.Reads = step.Reads;
                reader.Component->Recipes[0].Inputs = inputsOf(step.Reads);
                // Without this the element would not be stale, and the old recorded inputs would
                // stay in the index.
                reader.Component->NotifyChange();
            }
            // Brings the index up to date before it is asked; after a deletion it also works off
            // what the deletion marked.
            m_document->Regenerate();
            for (const auto& [name, id] : ids)
            {
                // Compared in order, so a reader collected again must return to its place by
                // element id and not to the end of the list.
                std::vector<std::wstring> names;
                for (const orra::ICalculator* calculator : Regenerator().GetReadersOf(id))
                    names.push_back(calculator->GetCalculatorName());
                EXPECT_EQ(names, name == L"wall" ? step.WallReaders : step.OtherReaders)
                    << "step " << n << ", " << name;

                // Reset for each wall, so Executed holds just what this one change runs.
                m_probe = RegenProbe();
                m_document->SetElementModelShape(id.ObjectId, kivtest::CreateModelShapeFor(id.ObjectId));
                m_document->Regenerate();
                // Compared with the names the index gave, so the query and the run have to agree,
                // including their order.
                EXPECT_EQ(m_probe.Executed, names) << "step " << n << ", a change of " << name;
            }
            for (size_t i = 0; i < readers.size(); ++i)
            {
                if (!alive[i])
                    continue;
                const std::vector<const orra::ICalculator*> calculators =
                    Regenerator().GetCalculatorsOf(readers[i].Element->GetElementId());
                ASSERT_EQ(calculators.size(), 1u);
                // Order counts here: after step 6 calculator 2 must have recorded the other wall
                // first and the first wall second.
                EXPECT_EQ(Regenerator().GetRecordedInputsOf(calculators[0]), inputsOf(readers[i].Reads))
                    << "step " << n << ", reader " << i + 1;
            }
        }
    }

    TEST_F(HostRegeneratorTest, ATouchedElementIsCollectedAgainWithItsNewInputs)
    {
        orra::PlainElement* other = kivtest::CreateWallLikeElement(*m_document, Vector3d(0, 5, 0), Vector3d(5, 5, 0));
        TestRegenerationComponent* component = AddReaderOfTheWall(L"A");
        Settle();

        // Replaces the old input instead of adding to it, so the wall must lose its reader as
        // well.
        component->Recipes[0].Inputs = {ShapeOf(other)};
        component->NotifyChange();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Collections, 1);
        // Collecting an element is not a reason to execute its calculators; that takes a mark on
        // one of their inputs.
        EXPECT_TRUE(m_probe.Executed.empty());

        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_TRUE(m_probe.Executed.empty()) << "the old input is no longer read";

        m_document->SetElementModelShape(other->GetElementId(), kivtest::CreateModelShapeFor(other->GetElementId()));
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"A"}));
    }

    TEST_F(HostRegeneratorTest, ElementsTouchedDuringARunWaitForTheNextRun)
    {
        // Captured by reference in P's action, since the component it points to is created after
        // P.
        TestRegenerationComponent* lateComponent = nullptr;
        AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                return std::vector<CalculatorRecipe>{
                    {L"P", Data(e, L"X"), {ShapeOf(m_wall)}, [&lateComponent] { lateComponent->NotifyChange(); }}};
            });
        const orra::PlainElement* late = AddCalculatorElement(
            [&](const orra::IElement* e) {
                // Late has no inputs, so it cannot be executed by a mark; what counts here is when
                // it is collected.
                return std::vector<CalculatorRecipe>{{L"Late", Data(e, L"X"), {}, nullptr}};
            },
            &lateComponent);
        Settle();

        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"P"}));
        // P's action makes the element stale when the collecting part of this run is already over.
        // The element is left stale rather than collected halfway through the marks.
        EXPECT_TRUE(Regenerator().GetCollections().empty());
        EXPECT_TRUE(Regenerator().IsElementStale(late->GetElementId()));

        m_document->Regenerate();
        ASSERT_EQ(Regenerator().GetCollections().size(), 1u);
        EXPECT_EQ(Regenerator().GetCollections()[0].Element, late->GetElementId());
        // The collection carries the number of the latest run, so it was the second run that made
        // it.
        EXPECT_EQ(Regenerator().GetCollections()[0].Run, Regenerator().GetRunCount());
    }

    TEST_F(HostRegeneratorTest, MarksWaitForTheNextRunAndArePendingOnce)
    {
        AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"A", Data(e, L"X"), {ShapeOf(m_wall)}, nullptr}};
            });
        Settle();

        // Marks through the interface directly, without changing the shape.
        Interface()->MarkRegenDataChanged(ShapeOf(m_wall));
        Interface()->MarkRegenDataChanged(ShapeOf(m_wall));
        EXPECT_TRUE(m_probe.Executed.empty());
        // The same id marked twice is pending once, while the journal below keeps a record of each
        // call.
        EXPECT_EQ(Regenerator().GetPendingMarkCount(), 1u);
        ASSERT_EQ(Regenerator().GetMarks().size(), 2u);
        EXPECT_FALSE(Regenerator().GetMarks()[0].InsideRun);

        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"A"}));
        EXPECT_EQ(Regenerator().GetPendingMarkCount(), 0u);
    }

    // Collection needs a yes to both questions, so one of the four combinations leads to
    // GetCalculators.
    TEST_F(HostRegeneratorTest, ComponentAnswersDecideWhetherCalculatorsAreCollected)
    {
        struct Case
        {
            bool RegenData;
            bool Calculators;
            int ExpectedCollections;
        };
        const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "regen data " << c.RegenData << ", calculators " << c.Calculators);
            TestRegenerationComponent* component = nullptr;
            const orra::PlainElement* element = AddCalculatorElement(
                [&](const orra::IElement* e) {
                    return std::vector<CalculatorRecipe>{{L"A", Data(e, L"X"), {ShapeOf(m_wall)}, nullptr}};
                },
                &component);
            // Set before the first Regenerate, so the component's first answers are already those
            // of the case.
            component->RegenData = c.RegenData;
            component->Calculators = c.Calculators;
            // Settle is not used here because it would run the very collection that is to be
            // counted.
            m_probe = RegenProbe();
            m_document->Regenerate();
            EXPECT_EQ(m_probe.Collections, c.ExpectedCollections);
            // The component holds one recipe, so the number of calculators equals the number of
            // collections, 1 or 0.
            EXPECT_EQ(Regenerator().GetCalculatorsOf(element->GetElementId()).size(),
                      static_cast<size_t>(c.ExpectedCollections));
            // Takes this case's calculator out, so that the next case starts without it.
            m_document->DeleteElement(element->GetElementId());
        }
    }

    TEST_F(HostRegeneratorTest, InvalidateAllCollectsEveryElementAndInputlessCalculatorsNeverRun)
    {
        // A static switch that outlasts this test, so it is turned on for a single Regenerate and
        // then off again.
        orra::DefaultRegenerationComponent::SetAddsCalculator(true);
        orra::PlainElement* plain = m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        plain->SetElementRegenerationComponent(
            orra::IElementRegenerationComponent::CreateDefaultRegenerationComponent());
        m_document->Regenerate();
        // Switched off before the first ASSERT, which leaves the test body on failure and would
        // otherwise carry the setting into later tests.
        orra::DefaultRegenerationComponent::SetAddsCalculator(false);

        const std::vector<const orra::ICalculator*> calculators = Regenerator().GetCalculatorsOf(plain->GetElementId());
        ASSERT_EQ(calculators.size(), 1u);
        // A copy and not a reference: InvalidateAll and the next run replace the calculators,
        // while the id is still needed for the mark below.
        const RegenDataId output = calculators[0]->GetRegenDataId();
        EXPECT_EQ(output.ObjectId, plain->GetElementId());
        EXPECT_EQ(calculators[0]->GetCalculatorName(), orra::DefaultRegenerationComponent::GetCalculatorName());

        Regenerator().ClearJournals();
        Interface()->InvalidateAll();
        // Staleness covers elements without a regeneration component as well; whether a collection
        // comes of it is decided in the run.
        for (const ElementId& id : m_document->GetElementIds())
            EXPECT_TRUE(Regenerator().IsElementStale(id));
        // A pending mark for the run to work off, on an id that the element's own calculator
        // wrote. It must not lead to an execution.
        Interface()->MarkRegenDataChanged(output);
        m_document->Regenerate();
        EXPECT_TRUE(Regenerator().GetExecutions().empty());
        // Only the element with a component gives a collection; the switch is off again now.
        ASSERT_EQ(Regenerator().GetCollections().size(), 1u);
        EXPECT_EQ(Regenerator().GetCollections()[0].Element, plain->GetElementId());
        // A component that gives no calculators is still journaled as collected, with a count of
        // zero.
        EXPECT_EQ(Regenerator().GetCollections()[0].CalculatorCount, 0);
    }

    // R marks its own input and then asks for a run while one is going on. The inner call must
    // return without running anything, or R would be entered again from within itself.
    TEST_F(HostRegeneratorTest, RegenerateInsideExecuteIsIgnored)
    {
        int depth = 0;
        // Highest nesting seen: 1 if the inner Regenerate returns at once, 2 if it had executed R
        // again. Settle does not reset it, so it covers that run too.
        int maxDepth = 0;
        AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                const RegenDataId self = Data(e, L"X");
                return std::vector<CalculatorRecipe>{{L"R",
                                                      self,
                                                      {ShapeOf(m_wall)},
                                                      [this, &depth, &maxDepth]
                                                      {
                                                          ++depth;
                                                          maxDepth = std::max(maxDepth, depth);
                                                          // Gives the inner call something to work on, so an
                                                          // inner run would show up as a second execution.
                                                          Interface()->MarkRegenDataChanged(ShapeOf(m_wall));
                                                          m_document->Regenerate();
                                                          --depth;
                                                      }}};
            });
        Settle();
        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"R"}));
        EXPECT_EQ(maxDepth, 1);
        // The ignored inner call must not leave the regenerator in its running state after the
        // outer run is over.
        EXPECT_FALSE(Regenerator().IsRunning());
    }

    // The id read here has a reader, A, so if logging a read counted as a change, A would run in
    // the Regenerate below.
    TEST_F(HostRegeneratorTest, ReadsAreJournaledOnly)
    {
        AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"A", Data(e, L"X"), {ShapeOf(m_wall)}, nullptr}};
            });
        Settle();
        Interface()->LogRegenDataRead(ShapeOf(m_wall), true);
        Interface()->LogRegenDataRead(ShapeOf(m_wall), false);
        m_document->Regenerate();

        const std::vector<orra::RegenReadRecord>& reads = Regenerator().GetReads();
        // Both calls are kept, in order and with their own flag, although the id is the same;
        // reads are not merged the way pending marks are.
        ASSERT_EQ(reads.size(), 2u);
        EXPECT_EQ(reads[0].Id, ShapeOf(m_wall));
        EXPECT_TRUE(reads[0].Flag);
        EXPECT_FALSE(reads[1].Flag);
        EXPECT_TRUE(Regenerator().GetMarks().empty());
        EXPECT_TRUE(m_probe.Executed.empty());
    }

    // ---- Dependency order ---------------------------------------------------------------------
    // One calculator per element, created in the order listed (so with ascending ids). Each reads
    // the wall and/or the outputs of others by name and marks its own output when it executes.
    struct OrderSpec
    {
        // Also the key under which other specs refer to this calculator's output, so it must be
        // unique within a case and must not be the word wall.
        std::wstring Name;
        std::vector<std::wstring> Reads; // L"wall" or another calculator's name
    };

    struct OrderCase
    {
        const char* Name;
        std::vector<OrderSpec> Specs; // in creation order
        // Full order of execution for one change of the wall, with each calculator named once.
        std::vector<std::wstring> Expected;
        // Number of assertions the run is expected to record: 0 where the dependencies have no
        // cycle, 1 where one cycle has to be broken.
        size_t CycleAssertions;
    };
    // Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
    // OrderCase. It makes failures show the case's name.
    void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.Name; }

    class HostRegeneratorOrderTest : public HostRegeneratorTest, public ::testing::WithParamInterface<OrderCase>
    {
    protected:
        // Works in two passes because a spec may read a calculator listed after it. In the chain
        // created backwards, C reads B and B reads A, and neither output id exists when its reader
        // is created.
        void Build(const std::vector<OrderSpec>& specs)
        {
            std::vector<TestRegenerationComponent*> components;
            std::map<std::wstring, RegenDataId> outputs;
            for (const OrderSpec& spec : specs)
            {
                TestRegenerationComponent* component = nullptr;
                AddCalculatorElement(
                    [&](const orra::IElement* e)
                    {
                        outputs[spec.Name] = Data(e, L"Out");
                        // No recipes yet; this pass is there to create the elements in order and
                        // to learn their output ids.
                        return std::vector<CalculatorRecipe>{};
                    },
                    &component);
                components.push_back(component);
            }
            for (size_t i = 0; i < specs.size(); ++i)
            {
                CalculatorRecipe recipe{specs[i].Name, outputs[specs[i].Name], {}, nullptr};
                // Throws for a name that is not in the case, so a misspelt dependency ends the
                // test instead of dropping an input.
                for (const std::wstring& read : specs[i].Reads)
                    recipe.Inputs.push_back(read == L"wall" ? ShapeOf(m_wall) : outputs.at(read));
                // A copy for the action to capture by value, since recipe lives for one pass of
                // the loop.
                const RegenDataId output = recipe.Output;
                recipe.OnExecute = [this, output] { Interface()->MarkRegenDataChanged(output); };
                components[i]->Recipes = {recipe};
                components[i]->NotifyChange();
            }
            Settle();
            // The record list belongs to a shared instance. Cleared after Settle, so assertions
            // from the first run or from earlier tests do not count towards the case.
            orra::AssertHelper::GetInstance()->ClearRecords();
        }
    };

    // When several calculators are free, the lowest element id goes first, and the choice is made
    // anew after each execution. In the case A, B, X, running A frees B, which then goes before X
    // although X was free from the start.
    TEST_P(HostRegeneratorOrderTest, EachCalculatorRunsOnceAfterEveryCalculatorWhoseOutputItReads)
    {
        const OrderCase& c = GetParam();
        Build(c.Specs);

        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, c.Expected);
        EXPECT_EQ(Regenerator().GetPendingMarkCount(), 0u);
        const std::vector<orra::AssertRecord>& assertions = orra::AssertHelper::GetInstance()->GetRecords();
        ASSERT_EQ(assertions.size(), c.CycleAssertions);
        // The text is compared whole, with the leading exclamation mark and the inner quotes.
        for (const orra::AssertRecord& assertion : assertions)
            EXPECT_EQ(assertion.Message, "!\"Regeneration: a cycle among calculators was broken\"");
        std::vector<uint64_t> runs;
        for (const orra::RegenExecutionRecord& execution : Regenerator().GetExecutions())
            runs.push_back(execution.Run);
        // A set drops equal numbers, so a size of 1 means that all executions share a run. It also
        // fails with 0 if nothing was executed.
        EXPECT_EQ(std::set<uint64_t>(runs.begin(), runs.end()).size(), 1u) << "one run";

        // Nothing is left over for the next run.
        m_probe = RegenProbe();
        m_document->Regenerate();
        EXPECT_TRUE(m_probe.Executed.empty());
    }

    // In the diamond D has the lowest id, then C, B and A. The wall frees A, A frees C and B, C
    // goes first by id, and D waits for both: A, C, B, D. In the case with a reader of a cycle, A
    // and B wait for each other while D waits for A. The cycle is broken at A, which frees D and
    // B, and D has the lower id: A, D, B.
    INSTANTIATE_TEST_SUITE_P(
        HostOrderCases, HostRegeneratorOrderTest,
        ::testing::Values(
            OrderCase{
                "chain created in order", {{L"A", {L"wall"}}, {L"B", {L"A"}}, {L"C", {L"B"}}}, {L"A", L"B", L"C"}, 0},
            OrderCase{
                "chain created backwards", {{L"C", {L"B"}}, {L"B", {L"A"}}, {L"A", {L"wall"}}}, {L"A", L"B", L"C"}, 0},
            OrderCase{"diamond, the join read twice but run once",
                      {{L"D", {L"B", L"C"}}, {L"C", {L"A"}}, {L"B", {L"A"}}, {L"A", {L"wall"}}},
                      {L"A", L"C", L"B", L"D"},
                      0},
            OrderCase{"reader created before the calculator it reads, both reading the wall",
                      {{L"R", {L"wall", L"W"}}, {L"W", {L"wall"}}},
                      {L"W", L"R"},
                      0},
            OrderCase{"independent readers in id order", {{L"P", {L"wall"}}, {L"Q", {L"wall"}}}, {L"P", L"Q"}, 0},
            OrderCase{"a reader freed by its writer goes before a later id already free",
                      {{L"A", {L"wall"}}, {L"B", {L"A"}}, {L"X", {L"wall"}}},
                      {L"A", L"B", L"X"},
                      0},
            OrderCase{"a reader with a lower id than its writer goes as soon as it is free",
                      {{L"R", {L"W"}}, {L"W", {L"wall"}}, {L"X", {L"wall"}}},
                      {L"W", L"R", L"X"},
                      0},
            OrderCase{
                "cycle entered at its first calculator", {{L"A", {L"wall", L"B"}}, {L"B", {L"A"}}}, {L"A", L"B"}, 1},
            OrderCase{"a reader of a cycle, created before it, waits for the cycle",
                      {{L"D", {L"wall", L"A"}}, {L"A", {L"wall", L"B"}}, {L"B", {L"A"}}},
                      {L"A", L"D", L"B"},
                      1},
            OrderCase{"cycle entered after the calculator it is broken at",
                      {{L"B", {L"A"}}, {L"A", {L"wall", L"B"}}},
                      {L"A", L"B"},
                      1}));

    TEST_F(HostRegeneratorTest, StaleElementsAreCollectedBeforeTheMarksOfTheSameRunAreWorkedOff)
    {
        orra::PlainElement* other = kivtest::CreateWallLikeElement(*m_document, Vector3d(0, 5, 0), Vector3d(5, 5, 0));
        TestRegenerationComponent* component = AddReaderOfTheWall(L"A");
        Settle();

        // The calculator now reads the other element; both the touch and the mark of the new
        // input happen before the run.
        component->Recipes[0].Inputs = {ShapeOf(other)};
        // Makes the element stale; the two marks that follow are for its old input and its new
        // one.
        component->NotifyChange();
        // The old input changes too. Were marks matched before the collection, the index would
        // still list A under the wall and not under the other element.
        MarkWallChanged();
        m_document->SetElementModelShape(other->GetElementId(), kivtest::CreateModelShapeFor(other->GetElementId()));
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Collections, 1);
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"A"})) << "run once, for its new input";
        ASSERT_EQ(Regenerator().GetExecutions().size(), 1u);
        // Collection and execution share a run number, so the new input is honoured in the very
        // run that learns of it.
        EXPECT_EQ(Regenerator().GetExecutions()[0].Run, Regenerator().GetCollections()[0].Run);
    }

    // ---- Deletion -------------------------------------------------------------------------------
    TEST_F(HostRegeneratorTest, DeletingAnInputElementRerunsItsReaderWhichNoLongerReadsIt)
    {
        orra::PlainElement* other = kivtest::CreateWallLikeElement(*m_document, Vector3d(0, 5, 0), Vector3d(5, 5, 0));
        // Taken while the element exists; after the deletion there is no shape left to ask for the
        // id.
        const RegenDataId otherShape = ShapeOf(other);
        const orra::PlainElement* reader = AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"P", Data(e, L"X"), {ShapeOf(m_wall), otherShape}, nullptr}};
            });
        Settle();
        ASSERT_EQ(Regenerator().GetReadersOf(otherShape).size(), 1u);

        m_document->DeleteElement(other->GetElementId());
        bool marked = false;
        for (const orra::RegenMarkRecord& mark : Regenerator().GetMarks())
            marked = marked || mark.Id == otherShape;
        EXPECT_TRUE(marked) << "the deleted element's data id is marked";
        // The reader is made stale so that it reports its inputs anew. TestCalculator leaves out
        // inputs whose element is gone, which takes otherShape off its list.
        EXPECT_TRUE(Regenerator().IsElementStale(reader->GetElementId()));

        m_document->Regenerate();
        EXPECT_EQ(m_probe.Collections, 1) << "collected anew first";
        // P runs although no calculator reads otherShape any more after the collection, so the
        // execution is owed to the deletion and not to a lookup in the new index.
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"P"})) << "then run once";
        EXPECT_TRUE(Regenerator().GetReadersOf(otherShape).empty());
        const std::vector<const orra::ICalculator*> calculators =
            Regenerator().GetCalculatorsOf(reader->GetElementId());
        ASSERT_EQ(calculators.size(), 1u);
        EXPECT_EQ(Regenerator().GetRecordedInputsOf(calculators[0]), std::vector<RegenDataId>({ShapeOf(m_wall)}));

        // A fresh probe, so an execution in the next run would stand alone in the list.
        m_probe = RegenProbe();
        m_document->Regenerate();
        EXPECT_TRUE(m_probe.Executed.empty()) << "forced once only";
    }

    TEST_F(HostRegeneratorTest, DeletingAReaderTakesItsCalculatorsOutAndRerunsTheReadersOfItsOutput)
    {
        RegenDataId x;
        const orra::PlainElement* writer = AddCalculatorElement(
            [&](const orra::IElement* e)
            {
                x = Data(e, L"X");
                return std::vector<CalculatorRecipe>{{L"A", x, {ShapeOf(m_wall)}, nullptr}};
            });
        AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"B", Data(e, L"Y"), {x}, nullptr}};
            });
        Settle();
        // Taken after Settle, so the difference below is the effect of the deletion alone.
        const size_t trackedBefore = Regenerator().GetTrackedElementCount();

        // Kept for the queries below, when the writer pointer can no longer be used.
        const ElementId writerId = writer->GetElementId();
        m_document->DeleteElement(writerId);
        EXPECT_TRUE(Regenerator().GetReadersOf(ShapeOf(m_wall)).empty());
        EXPECT_TRUE(Regenerator().GetCalculatorsOf(writerId).empty());
        EXPECT_EQ(Regenerator().GetTrackedElementCount(), trackedBefore - 1);

        // Marks the input of the deleted writer as well. B does not read the wall, so B's run
        // comes from the deletion of the element that x belongs to.
        MarkWallChanged();
        m_document->Regenerate();
        EXPECT_EQ(m_probe.Executed, std::vector<std::wstring>({L"B"}))
            << "the deleted writer never runs; its reader does";
    }

    TEST_F(HostRegeneratorTest, DeletingAReaderWithAMarkPendingRunsNothingOfIt)
    {
        const orra::PlainElement* reader = AddCalculatorElement(
            [&](const orra::IElement* e) {
                return std::vector<CalculatorRecipe>{{L"R", Data(e, L"X"), {ShapeOf(m_wall)}, nullptr}};
            });
        Settle();
        // R has one recorded input, the wall's shape, so deleting it must lower this count by
        // exactly one.
        const size_t indexedBefore = Regenerator().GetIndexedInputCount();

        // The mark comes before the deletion, so it is already pending when its reader disappears.
        MarkWallChanged();
        ASSERT_GT(Regenerator().GetPendingMarkCount(), 0u);
        const ElementId readerId = reader->GetElementId();
        m_document->DeleteElement(readerId);
        EXPECT_EQ(Regenerator().GetIndexedInputCount(), indexedBefore - 1);
        m_document->Regenerate();
        EXPECT_TRUE(m_probe.Executed.empty());
        EXPECT_TRUE(Regenerator().GetExecutions().empty());
        // The mark is used up even though no reader was left for it.
        EXPECT_EQ(Regenerator().GetPendingMarkCount(), 0u);
        // A deleted id must not stay behind as stale, or later runs would keep an element to
        // collect that no longer exists.
        EXPECT_FALSE(Regenerator().IsElementStale(readerId));
    }
}
