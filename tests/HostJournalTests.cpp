// The host's journals stay readable and clearable, hold a bounded number of records, and key
// nothing by the address of an object that died: a long editing session holds steady memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivDimensionTestKit.h"
#include "KivTestFixtures.h"
#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNodePath.h"
#include "OrraJournal.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"
#include "OrraUniqueString.h"

namespace
{
    // Walks one journal through three states: exactly full, one record past full, and cleared.
    // Dropping half in one go means an append shifts the survivors only once in a while, and the
    // size after an overflow is not the capacity but about half of it.
    TEST(HostJournal, KeepsEveryRecordUpToTheBoundThenDropsTheOlderHalf)
    {
        orra::Journal<int> journal;
        const int capacity = static_cast<int>(orra::JournalCapacity);
        // Each value equals its position, so the front value later tells how many records went
        // before it. A journal that is exactly full has dropped nothing yet; the overflow happens
        // on the append after it.
        for (int i = 0; i < capacity; ++i)
            journal.Append(i);
        ASSERT_EQ(journal.Records().size(), orra::JournalCapacity);
        EXPECT_EQ(journal.Records().front(), 0);
        EXPECT_EQ(journal.GetDroppedCount(), 0u);

        // With a capacity of 8 the journal would hold 0 to 7; appending 8 drops 0 to 3 and leaves
        // 4 to 8. That is 8 / 2 + 1 = 5 records, front 4, back 8, dropped 4. The sums hold as
        // written only for an even capacity.
        journal.Append(capacity);
        ASSERT_EQ(journal.Records().size(), orra::JournalCapacity / 2 + 1);
        EXPECT_EQ(journal.Records().front(), capacity / 2) << "the newest records are kept, in order";
        EXPECT_EQ(journal.Records().back(), capacity);
        EXPECT_EQ(journal.GetDroppedCount(), orra::JournalCapacity / 2);

        // Clearing also resets the dropped count, so the count covers only the time since the last
        // clear.
        journal.Clear();
        EXPECT_TRUE(journal.Records().empty());
        EXPECT_EQ(journal.GetDroppedCount(), 0u);
    }

    // These journals are reached through static calls and shared by every test in the process, so
    // the test empties them before it fills them and again when it is done.
    TEST(HostJournal, TheProcessWideJournalsAreBounded)
    {
        orra::DebugMessageMgr* messages = orra::DebugMessageMgr::GetDebugMessageMgr();
        messages->ClearWarnings();
        orra::AssertHelper::GetInstance()->ClearRecords();
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
        orra::IGraphicsNodePathCollector::ClearSearchRecords();
        kivtest::TestDimensionData data;
        orra::Document document;
        orra::OwnerPtr<orra::IGraphicsElementShape> opShape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        orra::OwnerPtr<orra::IGraphicsNodePathCollector> opCollector =
            orra::IGraphicsNodePathCollector::Create(&document, opShape.get());
        ASSERT_TRUE(opCollector);
        // Ten more than the capacity, so one record per round is enough to push a journal past its
        // bound.
        const size_t count = orra::JournalCapacity + 10;
        for (size_t i = 0; i < count; ++i)
        {
            messages->ShowDebugWarn(L"f", static_cast<int>(i), L"fn", L"m", L"a", L"d");
            orra::AssertHelper::GetInstance()->Assert("m", "f", static_cast<int>(i));
            orra::NdbDataChangeUtils::ValidatePropertyChange(&data);
            // Copying null is a recorded event too: its record carries an empty source kind rather
            // than a null pointer, which the string comparison below relies on.
            orra::NdbObjectCopyUtils::CopyObject(nullptr);
            opCollector->FindPaths({static_cast<int64_t>(i)});
        }
        EXPECT_LE(messages->GetWarnings().size(), orra::JournalCapacity);
        // The loop index travels as the line number, so the last record must hold count - 1. This
        // shows that an overflow discards old records and not the one being added; a size check
        // alone would not.
        EXPECT_EQ(messages->GetWarnings().back().Line, static_cast<int>(count - 1));
        EXPECT_LE(orra::AssertHelper::GetInstance()->GetRecords().size(), orra::JournalCapacity);
        EXPECT_EQ(orra::AssertHelper::GetInstance()->GetRecords().back().Line, static_cast<int>(count - 1));
        EXPECT_LE(orra::NdbDataChangeUtils::GetRecords().size(), orra::JournalCapacity);
        EXPECT_LE(orra::NdbObjectCopyUtils::GetRecords().size(), orra::JournalCapacity);
        EXPECT_STREQ(orra::NdbObjectCopyUtils::GetRecords().back().SourceKind, "");
        EXPECT_LE(orra::IGraphicsNodePathCollector::GetSearchRecords().size(), orra::JournalCapacity);
        EXPECT_EQ(orra::IGraphicsNodePathCollector::GetSearchRecords().back().NodeIdPath,
                  orra::GraphicsNodeIdPath{static_cast<int64_t>(count - 1)});
        orra::IGraphicsNodePathCollector::ClearSearchRecords();
        messages->ClearWarnings();
        orra::AssertHelper::GetInstance()->ClearRecords();
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
    }

    // Open pre-changes are counted per object, and the allocator may hand a dead object's address
    // to the next one. Each round destroys an object with an open pre-change and then checks that
    // a new object inherits neither the count nor the records.
    TEST(HostJournal, ADeadObjectLeavesNoOpenPreChangeAndIsNotMistakenForItsSuccessor)
    {
        orra::NdbDataChangeUtils::ClearRecords();
        // Objects outside this test may have pre-changes open already, so the rounds compare with
        // this baseline and not with zero.
        const size_t openBefore = orra::NdbDataChangeUtils::GetOpenPreChangeObjectCount();
        for (int i = 0; i < 100; ++i)
        {
            auto first = std::make_unique<kivtest::TestDimension>();
            first->UpdateDimensionData(); // the write mark: a pre-change without post-change
            ASSERT_EQ(orra::NdbDataChangeUtils::GetOpenPreChangeCount(first.get()), 1);
            // The first object must die before the second is created; otherwise the address could
            // not be reused and the round would prove nothing.
            first.reset();
            EXPECT_EQ(orra::NdbDataChangeUtils::GetOpenPreChangeObjectCount(), openBefore);

            // Often at the very address of the first one.
            auto second = std::make_unique<kivtest::TestDimension>();
            EXPECT_EQ(orra::NdbDataChangeUtils::GetOpenPreChangeCount(second.get()), 0);
            // Construction alone yields two validate, pre-change, post-change triples. Any record
            // of the first object, such as its unmatched pre-change, would make this list longer.
            const std::vector<orra::NdbChangeKind> constructorOnly = {
                orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange, orra::NdbChangeKind::PostChange,
                orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange, orra::NdbChangeKind::PostChange};
            EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(second.get()), constructorOnly);
            orra::NdbDataChangeUtils::ClearRecords();
        }
        const kivtest::TestDimensionData a;
        const kivtest::TestDimensionData b(a);
        EXPECT_NE(a.GetObjectSerial(), b.GetObjectSerial()) << "a copy is another object";
        EXPECT_STREQ(orra::UniqueString::Intern(nullptr), "");
        // This compares pointers, not text: the kind is already an interned string, so interning
        // it again must hand back the same pointer.
        EXPECT_EQ(orra::UniqueString::Intern(a.ObjectKind()), a.ObjectKind());
    }

    // A long editing session: dimensions created, followed through moves, drawn, deleted.
    class HostJournalSession : public kivtest::HostSceneTest
    {
    protected:
        // Sizes of tables that describe present state. Unlike journals, which may fill up to a
        // bound, these must come back to the same value after each complete step.
        struct Sizes
        {
            size_t Tracked, Indexed, Open, Strings, Elements;
        };
        Sizes Measure()
        {
            // The values are matched to the fields by position and all share one type, so a
            // changed order would compile and mislabel the counts.
            return Sizes{Regenerator().GetTrackedElementCount(), Regenerator().GetIndexedInputCount(),
                         orra::NdbDataChangeUtils::GetOpenPreChangeObjectCount(), orra::UniqueString::GetCount(),
                         m_document->GetElementCount()};
        }
        // One complete cycle that deletes the element it creates, so its net effect on the
        // document's element count is zero.
        void Step(int i)
        {
            kivtest::TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_wall->GetElementId());
            const orra::ElementId id = pDimension->GetOwnerElementId();
            // The wall's y alternates between 0 and 1, so each step really moves it and the
            // dimension has a change to follow.
            m_document->SetElementPosition(m_wall->GetElementId(),
                                           {orra::Vector3d(0, i % 2, 0), orra::Vector3d(10, i % 2, 0)});
            m_document->Regenerate();
            m_document->Draw(m_planView);
            m_document->MoveElement(id, orra::Vector3d(1, 0, 0));
            m_document->DeleteElement(id);
            // Regenerating once more after the deletion lets the regenerator see it before
            // anything is measured.
            m_document->Regenerate();
        }
    };

    TEST_F(HostJournalSession, ALongEditingRunHoldsEveryJournalAndTableSteady)
    {
        // A warm-up, so that strings and table entries created on first use are already in the
        // baseline. It ends at i = 199 and the long run at i = 24999, both odd, so both
        // measurements see the wall at y = 1.
        for (int i = 0; i < 200; ++i)
            Step(i);
        const Sizes start = Measure();
        const int steps = 25000; // about 40 journal records each, several times the bound
        for (int i = 0; i < steps; ++i)
            Step(i);
        const Sizes end = Measure();

        EXPECT_EQ(end.Tracked, start.Tracked);
        EXPECT_EQ(end.Indexed, start.Indexed);
        EXPECT_EQ(end.Open, start.Open);
        EXPECT_EQ(end.Strings, start.Strings);
        EXPECT_EQ(end.Elements, start.Elements);
        EXPECT_LE(Regenerator().GetMarks().size(), orra::JournalCapacity);
        EXPECT_LE(Regenerator().GetExecutions().size(), orra::JournalCapacity);
        EXPECT_LE(Regenerator().GetCollections().size(), orra::JournalCapacity);
        EXPECT_LE(m_document->GetDrawRecords().size(), orra::JournalCapacity);
        EXPECT_LE(m_document->GetMoveRecords().size(), orra::JournalCapacity);
        EXPECT_LE(m_document->GetGenericElementCreations().size(), orra::JournalCapacity);
        EXPECT_LE(m_document->GetDeletedElementIds().size(), orra::JournalCapacity);
        EXPECT_LE(orra::NdbDataChangeUtils::GetRecords().size(), orra::JournalCapacity);
        // An overflow leaves at least half the capacity plus one, so a journal that has reached
        // its bound stays above half. A smaller size would mean the bound checks were never put to
        // the test.
        EXPECT_GT(orra::NdbDataChangeUtils::GetRecords().size(), orra::JournalCapacity / 2)
            << "the run did reach the bound";
        // Still readable: the last records are those of the last step.
        ASSERT_FALSE(m_document->GetDeletedElementIds().empty());
        // Each step deletes the very element it created, so the newest entries of the two journals
        // must name the same id.
        EXPECT_EQ(m_document->GetDeletedElementIds().back(), m_document->GetGenericElementCreations().back().Element);
    }
}
