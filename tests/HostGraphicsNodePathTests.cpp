// The host's graphics-node references and node-path look-up: references and their copies (also
// as a persisted property copied by schema), group transforms, finding nodes of a shape by id
// path with the transform along the path, the weak hold on the nodes found, and the switches that
// withhold parts of an answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KivVectorNear.h"
#include "OrraConstants.h"
#include "OrraDocument.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNode.h"
#include "OrraGraphicsNodeAndTransform.h"
#include "OrraGraphicsNodePath.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraMatrix4d.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"
#include "OrraNdbUtils.h"
#include "OrraUniIdentity.h"
#include "OrraUniqueString.h"

namespace
{
    using orra::ElementId;
    using orra::GraphicsNodeIdPath;
    using orra::Matrix4d;
    using orra::OwnerPtr;
    using orra::Vector3d;

    // Exact comparison would fail on the quarter turn: the cosine of a floating-point half pi is a
    // tiny non-zero number, so matrix entries and images come out near, not equal to, the whole
    // numbers expected.
    constexpr double kTolerance = 1e-9;

    // Uses EXPECT rather than ASSERT so that one run reports all wrong entries by row and column,
    // which shows whether the rotation part or the translation part is off.
    void ExpectNear(const Matrix4d& actual, const Matrix4d& expected)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(actual.Get(r, c), expected.Get(r, c), kTolerance) << "entry " << r << "," << c;
    }

    // A node that is no group.
    class TestLeaf final : public orra::IGraphicsNode
    {
    public:
        void SetGraphicsStyleId(const ElementId& styleId) override { m_styleId = styleId; }
        ElementId GetGraphicsStyleId() const override { return m_styleId; }
        // The three options are discarded and read back as false. Id and style are the state this
        // leaf keeps, and the look-ups here need just the id.
        void SetOptionA(bool) override {}
        void SetOptionB(bool) override {}
        void SetOptionC(bool) override {}
        bool GetOptionA() const override { return false; }
        bool GetOptionB() const override { return false; }
        bool GetOptionC() const override { return false; }
        void SetId(int64_t id) override { m_id = id; }
        int64_t GetId() const override { return m_id; }

    private:
        ElementId m_styleId = ElementId::InvalidID;
        int64_t m_id = 0;
    };

    // Builds a group, hands it to the parent and returns a borrowed pointer. The parent owns the
    // group from then on, so the pointer must not be deleted or used after the tree is gone.
    // Without a transform argument the group's transform stays unset, which is a different state
    // from a set identity.
    orra::IGraphicsNodeGroup* AddGroup(orra::IGraphicsNodeGroup& parent, int64_t id,
                                       const Matrix4d* transform = nullptr)
    {
        OwnerPtr<orra::IGraphicsNodeGroup> group = orra::IGraphicsNodeGroup::Create();
        group->SetId(id);
        if (transform != nullptr)
            group->SetTransform(*transform);
        // Must be read before the move below, because the owner is empty once the parent has taken
        // the group.
        orra::IGraphicsNodeGroup* raw = group.get();
        parent.AddChild(std::move(group));
        return raw;
    }

    // Same ownership as AddGroup: the parent owns the leaf and the caller gets a borrowed pointer,
    // used to compare a found node by address. Ids repeat within the test trees, so an id alone
    // would not tell which node was found.
    const orra::IGraphicsNode* AddLeaf(orra::IGraphicsNodeGroup& parent, int64_t id)
    {
        OwnerPtr<TestLeaf> leaf(new TestLeaf());
        leaf->SetId(id);
        const orra::IGraphicsNode* raw = leaf.get();
        parent.AddChild(std::move(leaf));
        return raw;
    }

    // Every switch off again when a test ends, whatever it checked.
    struct SwitchReset
    {
        // The switches are static and shared by all tests in the process. A failed ASSERT returns
        // from the test early, and the destructor still runs then, so a switch cannot leak into
        // the next test.
        ~SwitchReset() { orra::IGraphicsNodePathCollector::ResetSwitches(); }
    };

    // ---------------------------------------------------------------------------------------------
    // References

    TEST(HostGraphicsNodeReference, CreateKeepsElementAndPathAndCloneIsIndependent)
    {
        struct Case
        {
            const char* Name;
            ElementId Element;
            GraphicsNodeIdPath Path;
        };
        // The cases take an empty path, a negative id and both ends of the 64-bit range, so an id
        // narrowed to 32 bits or treated as unsigned on the way would be noticed.
        const Case cases[] = {
            {"nested path", ElementId(7), {1, 2, 3}},
            {"no element, empty path", ElementId::InvalidID, {}},
            {"extreme ids", ElementId(0), {-5, INT64_MAX, INT64_MIN}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            OwnerPtr<orra::IGraphicsNodeReference> original = orra::IGraphicsNodeReference::Create(c.Element, c.Path);
            ASSERT_TRUE(original);
            EXPECT_EQ(original->GetElementId(), c.Element);
            EXPECT_EQ(original->GetGraphicsNodeIdPath(), c.Path);

            OwnerPtr<orra::IGraphicsNodeReference> clone = original->Clone();
            ASSERT_TRUE(clone);
            EXPECT_NE(clone.get(), original.get());
            // Compares the addresses of the two path vectors: the clone must own its path, not
            // return a reference to the one inside the original.
            EXPECT_NE(&clone->GetGraphicsNodeIdPath(), &original->GetGraphicsNodeIdPath());

            // The original is destroyed before the clone is read again, so the clone's answers
            // cannot come from the original's storage.
            original.reset();
            EXPECT_EQ(clone->GetElementId(), c.Element);
            EXPECT_EQ(clone->GetGraphicsNodeIdPath(), c.Path);

            // A clone of a clone is as good as the first.
            OwnerPtr<orra::IGraphicsNodeReference> second = clone->Clone();
            clone.reset();
            EXPECT_EQ(second->GetElementId(), c.Element);
            EXPECT_EQ(second->GetGraphicsNodeIdPath(), c.Path);
        }
    }

    TEST(HostGraphicsNodeReference, ClassTypeIsTheInternedQualifiedName)
    {
        const char* classType = orra::IGraphicsNodeReference::ClassType();
        EXPECT_STREQ(classType, "orra::IGraphicsNodeReference");
        // Compares pointers, not text: the class type must be the very string held in the
        // unique-string table. The check above has already covered the spelling.
        EXPECT_EQ(classType, orra::UniqueString::Find("orra::IGraphicsNodeReference", false)->c_str());
    }

    // ---------------------------------------------------------------------------------------------
    // A reference held as a persisted property, copied by schema

    // A reference implemented outside the host module, counting its live objects.
    class CountingReference final : public orra::IGraphicsNodeReference
    {
    public:
        // With cloneFails set, the object works normally except that Clone gives an empty owner,
        // which lets a test drive the failure path of a copy.
        CountingReference(const ElementId& element, GraphicsNodeIdPath path, bool cloneFails = false)
            : m_element(element), m_path(std::move(path)), m_cloneFails(cloneFails)
        {
            ++s_live;
        }
        // Written out because a defaulted copy constructor would not raise s_live while the
        // destructor still lowers it. Each clone would then leave the count one too low.
        CountingReference(const CountingReference& o)
            : orra::IGraphicsNodeReference(o), m_element(o.m_element), m_path(o.m_path), m_cloneFails(o.m_cloneFails)
        {
            ++s_live;
        }
        ~CountingReference() override { --s_live; }

        ElementId GetElementId() const override { return m_element; }
        const GraphicsNodeIdPath& GetGraphicsNodeIdPath() const override { return m_path; }
        OwnerPtr<orra::IGraphicsNodeReference> Clone() const override
        {
            if (m_cloneFails)
                return OwnerPtr<orra::IGraphicsNodeReference>();
            // Goes through the copy constructor, so the clone is counted and also inherits
            // m_cloneFails.
            return OwnerPtr<orra::IGraphicsNodeReference>(new CountingReference(*this));
        }

        // Number of objects alive now, from either constructor. Tests compare it with a value
        // taken beforehand rather than with zero, since the source's own reference may be counted
        // too.
        static int s_live;

    private:
        ElementId m_element;
        GraphicsNodeIdPath m_path;
        bool m_cloneFails;
    };
    int CountingReference::s_live = 0;

    // Differs from the element ids the tests put in a source (12 and 3), so a factory value left
    // behind in a copy shows up as a wrong element.
    const ElementId kFactoryElement(999);

    // A persisted class with one node-reference property. Its factory may put a reference of its
    // own into the slot, which a copy must replace.
    class NodeReferenceHolder final : public orra::NdbObjectSchematic
    {
    public:
        // The flag is read at construction, so what counts is its value at the moment an object is
        // built: a holder made before the flag is raised starts with an empty slot.
        NodeReferenceHolder()
        {
            if (s_factoryPresets)
                Ref = OwnerPtr<orra::IGraphicsNodeReference>(new CountingReference(kFactoryElement, {999}));
        }

        const orra::NdbClassSchema* GetClassSchema() const override { return Schema(); }
        bool CanUseSchema() const override { return true; }

        // Given to the schema as the way to make a new instance. A copy therefore starts from
        // whatever the constructor above leaves in the slot.
        static OwnerPtr<orra::NdbObject> Make() { return OwnerPtr<orra::NdbObject>(new NodeReferenceHolder()); }

        static const orra::NdbClassSchema* Schema()
        {
            // A function-local static: the lambda runs on the first call and later calls return
            // the same pointer, so the class is registered once per process however many tests
            // ask.
            static const orra::NdbClassSchema* s_schema = []
            {
                orra::NdbClassSchema* schema = orra::NdbClassSchemaLibraryOfCode::GetInstance()->CreateClassSchema(
                    orra::NdbObjectSchematic::GetClassId(),
                    orra::ClassId(L"6A1D3F20 - 4B57 - 4C8E - 9D13 - 2F7E8A90B4C6"), L"orra::NdbObjectSchematic",
                    L"NodeReferenceHolder", &Make, _GUID{}, L"HostGraphicsNodePathTests", sizeof(NodeReferenceHolder));
                // The probe exists for measuring, so presets are off while it is built and the
                // earlier value is put back straight after. Otherwise a first call made with the
                // flag on would give the probe a reference it has no use for.
                const bool presets = s_factoryPresets;
                s_factoryPresets = false;
                NodeReferenceHolder probe;
                s_factoryPresets = presets;
                // The offset is counted from the NdbObject base and not from the start of the
                // holder, as the two need not coincide. It is measured on a live object because
                // offsetof is not guaranteed for a class with virtual functions and bases. Members
                // added before Ref are accounted for without a change here.
                const auto offset =
                    static_cast<uint64_t>(reinterpret_cast<const char*>(&probe.Ref) -
                                          reinterpret_cast<const char*>(static_cast<const orra::NdbObject*>(&probe)));
                orra::NdbClassSchema::AddPropertySchema(orra::NdbPropertySchemaType::GraphicsNodeReference,
                                                        orra::IntOrFloatType::None, orra::IntBaseType::None, 16, schema,
                                                        L"Ref", L"orra::OwnerPtr<orra::IGraphicsNodeReference>", offset,
                                                        0x111);
                return schema;
            }();
            return s_schema;
        }

        OwnerPtr<orra::IGraphicsNodeReference> Ref;
        // Read by every NodeReferenceHolder constructor. Set it through the FactoryPresets guard
        // so it is off again after the scope.
        static bool s_factoryPresets;
    };
    bool NodeReferenceHolder::s_factoryPresets = false;

    struct FactoryPresets
    {
        explicit FactoryPresets(bool on) { NodeReferenceHolder::s_factoryPresets = on; }
        // Goes back to false, not to the previous value, so guards must not be nested: the inner
        // one would switch presets off for the rest of the outer scope.
        ~FactoryPresets() { NodeReferenceHolder::s_factoryPresets = false; }
    };

    TEST(HostGraphicsNodeReferenceCopy, SchemaCopyGivesTheCopyItsOwnReference)
    {
        enum class Source
        {
            Empty,
            HostReference,
            OtherImplementation
        };
        struct Case
        {
            const char* Name;
            Source Holds;
            // Hides the guard type of the same name inside this struct only. In the loop below,
            // the plain name still means the guard.
            bool FactoryPresets;
        };
        // Each kind of source but the last runs with and without a factory value. The second case
        // is the subtle one: copying an empty slot must actively clear the target, since skipping
        // it would leave element 999 in the copy.
        const Case cases[] = {
            {"empty slot stays empty", Source::Empty, false},
            {"empty slot empties the factory's value", Source::Empty, true},
            {"host reference is cloned", Source::HostReference, false},
            {"host reference replaces the factory's value", Source::HostReference, true},
            {"other implementation is cloned through its own Clone", Source::OtherImplementation, true},
        };
        ASSERT_NE(NodeReferenceHolder::Schema(), nullptr);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const GraphicsNodeIdPath path{4, 0, -2};
            // Built before the guard is raised, so the source starts with an empty slot and holds
            // just what the case puts there.
            OwnerPtr<NodeReferenceHolder> source(new NodeReferenceHolder());
            if (c.Holds == Source::HostReference)
                source->Ref = orra::IGraphicsNodeReference::Create(ElementId(12), path);
            else if (c.Holds == Source::OtherImplementation)
                source->Ref = OwnerPtr<orra::IGraphicsNodeReference>(new CountingReference(ElementId(12), path));
            // Taken after the source is filled, so it already includes the source's own counting
            // reference where there is one.
            const int liveBefore = CountingReference::s_live;

            // Declared outside the inner scope so that the copy outlives the guard, which needs to
            // cover the call to CopyObject and no more.
            OwnerPtr<orra::NdbObject> copied;
            {
                FactoryPresets presets(c.FactoryPresets);
                copied = orra::NdbObjectCopyUtils::CopyObject(source.get());
            }
            ASSERT_TRUE(copied);
            // CopyObject answers with the base type. The cast also proves that the copy was made
            // as the same class as the source.
            auto* copy = dynamic_cast<NodeReferenceHolder*>(copied.get());
            ASSERT_NE(copy, nullptr);
            // The factory's own reference is gone; a clone of another implementation is alive.
            EXPECT_EQ(CountingReference::s_live, liveBefore + (c.Holds == Source::OtherImplementation ? 1 : 0));

            if (c.Holds == Source::Empty)
            {
                EXPECT_FALSE(copy->Ref);
                continue;
            }
            ASSERT_TRUE(copy->Ref);
            EXPECT_NE(copy->Ref.get(), source->Ref.get());
            // Checked in both directions: a host reference must not turn into a counting one, and
            // a counting one must stay its own type. The second holds only if the copy calls the
            // virtual Clone instead of building a host reference from element and path.
            EXPECT_EQ(dynamic_cast<CountingReference*>(copy->Ref.get()) != nullptr,
                      c.Holds == Source::OtherImplementation);
            // With the source gone, the reads below prove that the copied reference shares no
            // storage with it.
            source.reset();
            EXPECT_EQ(copy->Ref->GetElementId(), ElementId(12));
            EXPECT_EQ(copy->Ref->GetGraphicsNodeIdPath(), path);
        }
    }

    TEST(HostGraphicsNodeReferenceCopy, ReferenceThatCannotBeClonedFailsTheCopy)
    {
        ASSERT_NE(NodeReferenceHolder::Schema(), nullptr);
        NodeReferenceHolder source;
        // The third argument makes Clone return an empty owner. The reference is otherwise
        // readable, so the failed clone is what the copy has to react to.
        source.Ref = OwnerPtr<orra::IGraphicsNodeReference>(new CountingReference(ElementId(3), {1}, true));
        const int liveBefore = CountingReference::s_live;
        // The records are static and may still hold entries of earlier tests. Clearing them is
        // what makes the count of exactly one below meaningful.
        orra::NdbObjectCopyUtils::ClearRecords();

        // Presets are on so that the abandoned copy has a reference of its own to release. Without
        // that, the live count below could not reveal a leaked copy.
        FactoryPresets presets(true);
        // An empty result is required: a copy with an empty slot would look like a success and
        // silently lose the reference.
        EXPECT_FALSE(orra::NdbObjectCopyUtils::CopyObject(&source));
        ASSERT_EQ(orra::NdbObjectCopyUtils::GetRecords().size(), 1u);
        EXPECT_FALSE(orra::NdbObjectCopyUtils::GetRecords().back().Succeeded);
        EXPECT_EQ(CountingReference::s_live, liveBefore) << "the abandoned copy is destroyed with its factory value";
        EXPECT_TRUE(source.Ref) << "the source keeps its reference";
    }

    // ---------------------------------------------------------------------------------------------
    // Group transforms

    TEST(HostGraphicsNodeGroupTransform, GroupsAndShapesStartWithoutTransformAndCanDropIt)
    {
        OwnerPtr<orra::IGraphicsNodeGroup> group = orra::IGraphicsNodeGroup::Create();
        OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        // A shape is used here through its group interface, so the same checks run on both kinds.
        // The owners above keep the objects alive while this array borrows them.
        orra::IGraphicsNodeGroup* groups[] = {group.get(), shape.get()};
        const Matrix4d move = Matrix4d::Translation(Vector3d(1, 2, 3));
        for (orra::IGraphicsNodeGroup* g : groups)
        {
            SCOPED_TRACE(g->ObjectKind());
            // A null pointer, not an identity matrix, stands for no transform at this level. Path
            // results behave differently and give a matrix in both situations.
            EXPECT_EQ(g->GetTransform(), nullptr);
            g->SetTransform(move);
            ASSERT_NE(g->GetTransform(), nullptr);
            EXPECT_TRUE(
                kivtest::VectorNear(g->GetTransform()->TransformPoint(Vector3d::Zero), Vector3d(1, 2, 3), kTolerance));
            // Setting replaces and does not combine: the origin must land at (0, 0, 4), while a
            // product with the earlier move would put it at (1, 2, 7).
            g->SetTransform(Matrix4d::Translation(Vector3d(0, 0, 4)));
            EXPECT_TRUE(
                kivtest::VectorNear(g->GetTransform()->TransformPoint(Vector3d::Zero), Vector3d(0, 0, 4), kTolerance));
            g->ClearTransform();
            EXPECT_EQ(g->GetTransform(), nullptr);
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Node paths

    // A nested shape with transforms on the shape and on two levels of groups:
    //   shape  T0 = move (1, 2, 3)
    //   [0] leaf 3
    //   [1] group 1  T1 = quarter turn about Z through the origin
    //       [0] group 2  T2 = move (0, 0, 5)
    //           [0] leaf 3
    //       [1] leaf 4
    class HostGraphicsNodePath : public ::testing::Test
    {
    protected:
        // Children are added in the order of the drawing above, because the position among its
        // siblings is what GetChildIndices reports. Inserting a child earlier shifts the expected
        // indices.
        void SetUp() override
        {
            m_shape = orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
            const Matrix4d t0 = Matrix4d::Translation(Vector3d(1, 2, 3));
            const Matrix4d t1 = Matrix4d::Rotation(Vector3d::Zero, Vector3d::UnitZ, orra::Constants::MATH_PI_2);
            const Matrix4d t2 = Matrix4d::Translation(Vector3d(0, 0, 5));
            m_shape->SetTransform(t0);
            m_topLeaf = AddLeaf(*m_shape, 3);
            m_group1 = AddGroup(*m_shape, 1, &t1);
            m_group2 = AddGroup(*m_group1, 2, &t2);
            m_innerLeaf = AddLeaf(*m_group2, 3);
            m_leaf4 = AddLeaf(*m_group1, 4);
        }

        // Makes a new collector for each call and lets it go on return, so the tests using this
        // helper also rely on the collection staying usable without its collector. An empty result
        // means nothing was found.
        OwnerPtr<orra::IGraphicsNodePathCollection> Find(const GraphicsNodeIdPath& path)
        {
            OwnerPtr<orra::IGraphicsNodePathCollector> collector =
                orra::IGraphicsNodePathCollector::Create(&m_document, m_shape.get());
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // here and the null case is handled in the next statement. Tests that expect an empty
            // result still fail if the collector was missing.
            EXPECT_TRUE(collector);
            return collector ? collector->FindPaths(path) : OwnerPtr<orra::IGraphicsNodePathCollection>();
        }

        orra::Document m_document;
        OwnerPtr<orra::IGraphicsElementShape> m_shape;
        // These raw pointers are borrowed from the tree owned by m_shape and are valid as long as
        // it lives. This leaf and m_innerLeaf both have id 3, so they are told apart by address.
        const orra::IGraphicsNode* m_topLeaf = nullptr;
        orra::IGraphicsNodeGroup* m_group1 = nullptr;
        orra::IGraphicsNodeGroup* m_group2 = nullptr;
        const orra::IGraphicsNode* m_innerLeaf = nullptr;
        const orra::IGraphicsNode* m_leaf4 = nullptr;
    };

    TEST_F(HostGraphicsNodePath, FindsTheNestedNodeWithTheTransformAlongItsPath)
    {
        // Images of the point (1, 0, 0) and the direction (1, 0, 0), worked out by hand: the
        // innermost transform acts first, a group's own transform counts for the group itself.
        struct Case
        {
            const char* Name;
            GraphicsNodeIdPath Path;
            // Called in the loop for the expected node. The lambdas let group and leaf members
            // share one type, as each result converts to a plain node pointer.
            std::function<const orra::IGraphicsNode*()> Node;
            // Positions among siblings, not ids: the id path 1, 2, 3 runs through child 1 of the
            // shape, then child 0, then child 0, giving {1, 0, 0}.
            std::vector<int> Indices;
            // For the path 1, 2, 3 the point goes from (1, 0, 0) to (1, 0, 5) by T2, to (0, 1, 5)
            // by T1 and to (1, 3, 8) by T0.
            Vector3d PointImage;
            // Moves do not affect a direction, so just the quarter turn shows: (0, 1, 0) below
            // group 1 and unchanged (1, 0, 0) for the leaf directly under the shape.
            Vector3d DirectionImage;
        };
        const Case cases[] = {
            {"group on the first level", {1}, [this] { return m_group1; }, {1}, Vector3d(1, 3, 3), Vector3d(0, 1, 0)},
            {"group on the second level",
             {1, 2},
             [this] { return m_group2; },
             {1, 0},
             Vector3d(1, 3, 8),
             Vector3d(0, 1, 0)},
            {"leaf on the third level",
             {1, 2, 3},
             [this] { return m_innerLeaf; },
             {1, 0, 0},
             Vector3d(1, 3, 8),
             Vector3d(0, 1, 0)},
            {"leaf beside a group", {1, 4}, [this] { return m_leaf4; }, {1, 1}, Vector3d(1, 3, 3), Vector3d(0, 1, 0)},
            {"leaf on the first level", {3}, [this] { return m_topLeaf; }, {0}, Vector3d(2, 2, 3), Vector3d(1, 0, 0)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            OwnerPtr<orra::IGraphicsNodePathCollection> found = Find(c.Path);
            ASSERT_TRUE(found);
            // Exactly one path, although id 3 occurs twice in the tree: the number of ids fixes
            // the depth, so {3} meets the top leaf and {1, 2, 3} the inner one.
            ASSERT_EQ(found->GetPaths().size(), 1u);
            const orra::IGraphicsNodePath* path = found->GetPaths()[0];
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(path->GetChildIndices(), c.Indices);

            orra::GraphicsNodeAndTransform record = path->GetGraphicsNodeAndTransform();
            // This and the next check are fatal because the lines after them use the proxy and the
            // node.
            ASSERT_FALSE(record.m_wpGraphicsNode.IsEmpty());
            ASSERT_TRUE(record.m_wpGraphicsNode.GetProxy()->IsValid());
            EXPECT_EQ(record.m_wpGraphicsNode.Get(), c.Node());
            ASSERT_NE(record.GetTransform(), nullptr);
            EXPECT_TRUE(kivtest::VectorNear(record.GetTransform()->TransformPoint(Vector3d(1, 0, 0)), c.PointImage,
                                            kTolerance));
            EXPECT_TRUE(kivtest::VectorNear(record.GetTransform()->TransformVector(Vector3d(1, 0, 0)), c.DirectionImage,
                                            kTolerance));
        }
    }

    // Checks all sixteen entries, where the test above probes one point and one direction.
    TEST_F(HostGraphicsNodePath, TransformIsTheProductOfTheGroupTransformsOuterFirst)
    {
        const Matrix4d t0 = *m_shape->GetTransform();
        const Matrix4d t1 = *m_group1->GetTransform();
        const Matrix4d t2 = *m_group2->GetTransform();
        OwnerPtr<orra::IGraphicsNodePathCollection> found = Find({1, 2, 3});
        ASSERT_TRUE(found);
        orra::GraphicsNodeAndTransform record = found->GetPaths()[0]->GetGraphicsNodeAndTransform();
        ASSERT_NE(record.GetTransform(), nullptr);
        // The rightmost factor acts first, so the innermost group stands last. The reversed
        // product t2 * t1 * t0 would send (1, 0, 0) to (-2, 2, 8) instead of (1, 3, 8).
        ExpectNear(*record.GetTransform(), t0 * t1 * t2);
    }

    TEST_F(HostGraphicsNodePath, GroupsWithoutTransformCountAsTheIdentity)
    {
        // With the outer and inner transforms dropped, the quarter turn of group 1 is all that
        // remains, so the result must equal it entry by entry.
        m_shape->ClearTransform();
        m_group2->ClearTransform();
        OwnerPtr<orra::IGraphicsNodePathCollection> found = Find({1, 2, 3});
        ASSERT_TRUE(found);
        orra::GraphicsNodeAndTransform record = found->GetPaths()[0]->GetGraphicsNodeAndTransform();
        ASSERT_NE(record.GetTransform(), nullptr);
        ExpectNear(*record.GetTransform(), *m_group1->GetTransform());

        m_group1->ClearTransform();
        // Searched again instead of reusing the earlier collection, so the check does not depend
        // on when a path works out its transform.
        found = Find({1, 2, 3});
        ASSERT_TRUE(found);
        record = found->GetPaths()[0]->GetGraphicsNodeAndTransform();
        ASSERT_NE(record.GetTransform(), nullptr) << "a path always has a transform";
        EXPECT_TRUE(record.GetTransform()->IsIdentity());
    }

    TEST_F(HostGraphicsNodePath, PathsThatLeadNowhereFindNothing)
    {
        struct Case
        {
            const char* Name;
            GraphicsNodeIdPath Path;
        };
        // Ids are matched level by level, starting with the children of the shape. {2} fails
        // because group 2 sits under group 1, {3, 2} and {3, 1} stop at a leaf, which has no
        // children, and {2, 1} finds no first-level child with id 2.
        const Case cases[] = {
            {"empty path", {}},
            {"absent id", {7}},
            {"id of a deeper level only", {2}},
            {"second level under the wrong parent", {3, 2}},
            {"through a leaf", {3, 1}},
            {"one level too deep", {1, 2, 3, 4}},
            {"absent id on the second level", {1, 9}},
            {"right ids, wrong order", {2, 1}},
        };
        orra::IGraphicsNodePathCollector::ClearSearchRecords();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // No match gives an empty owner, not a collection of size zero, so callers must test
            // the result before calling GetPaths.
            EXPECT_FALSE(Find(c.Path));
        }
        const auto& records = orra::IGraphicsNodePathCollector::GetSearchRecords();
        // One record per search is expected, the empty path included, so a search that gives up
        // early must still write its record.
        ASSERT_EQ(records.size(), std::size(cases));
        for (const orra::GraphicsNodePathSearchRecord& r : records)
            EXPECT_EQ(r.PathCount, 0u);
    }

    TEST_F(HostGraphicsNodePath, SearchesAreJournaled)
    {
        orra::IGraphicsNodePathCollector::ClearSearchRecords();
        OwnerPtr<orra::IGraphicsNodePathCollector> collector =
            orra::IGraphicsNodePathCollector::Create(&m_document, m_shape.get());
        ASSERT_TRUE(collector);
        EXPECT_EQ(collector->GetDocument(), &m_document);
        EXPECT_EQ(collector->GetGraphicsElementShape(), m_shape.get());
        // The result is dropped on purpose: the journal entry must not depend on anyone keeping
        // the collection.
        collector->FindPaths({1, 4});
        collector->FindPaths({8});
        const auto& records = orra::IGraphicsNodePathCollector::GetSearchRecords();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].Document, &m_document);
        EXPECT_EQ(records[0].Shape, m_shape.get());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments. The one-element path below has no comma and does without them.
        EXPECT_EQ(records[0].NodeIdPath, (GraphicsNodeIdPath{1, 4}));
        EXPECT_EQ(records[0].PathCount, 1u);
        EXPECT_EQ(records[1].NodeIdPath, GraphicsNodeIdPath{8});
        EXPECT_EQ(records[1].PathCount, 0u);
        orra::IGraphicsNodePathCollector::ClearSearchRecords();
        EXPECT_TRUE(orra::IGraphicsNodePathCollector::GetSearchRecords().empty());
    }

    TEST_F(HostGraphicsNodePath, NullDocumentOrShapeGivesNoCollector)
    {
        struct Case
        {
            const char* Name;
            orra::IDocument* Document;
            const orra::IGraphicsElementShape* Shape;
        };
        // Each null is tried alone and then both together, so a check that covers just one
        // argument would be caught.
        const Case cases[] = {
            {"no document", nullptr, m_shape.get()},
            {"no shape", &m_document, nullptr},
            {"neither", nullptr, nullptr},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_FALSE(orra::IGraphicsNodePathCollector::Create(c.Document, c.Shape));
        }
    }

    // Several children sharing ids:
    //   [0] A group 1  move (1, 0, 0)
    //       [0] x leaf 2
    //       [1] y group 2 (no transform)
    //           [0] v leaf 2
    //       [2] leaf 4
    //   [1] B group 9
    //       [0] z leaf 2
    //   [2] C group 1  move (0, 5, 0)
    //       [0] w leaf 2
    TEST(HostGraphicsNodePathMatches, EveryMatchIsAPathInDepthFirstOrder)
    {
        orra::Document document;
        OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        const Matrix4d moveA = Matrix4d::Translation(Vector3d(1, 0, 0));
        const Matrix4d moveC = Matrix4d::Translation(Vector3d(0, 5, 0));
        // Names from the drawing above mapped to node addresses. Five nodes share id 2, so
        // expected matches are written by name and looked up here.
        std::map<std::string, const orra::IGraphicsNode*> nodes;
        orra::IGraphicsNodeGroup* a = AddGroup(*shape, 1, &moveA);
        nodes["x"] = AddLeaf(*a, 2);
        orra::IGraphicsNodeGroup* y = AddGroup(*a, 2);
        nodes["y"] = y;
        nodes["v"] = AddLeaf(*y, 2);
        // Not entered in the map, since no case may find it. It is there as a sibling with another
        // id that the search has to pass over.
        AddLeaf(*a, 4);
        orra::IGraphicsNodeGroup* b = AddGroup(*shape, 9);
        nodes["z"] = AddLeaf(*b, 2);
        orra::IGraphicsNodeGroup* c = AddGroup(*shape, 1, &moveC);
        nodes["w"] = AddLeaf(*c, 2);
        // Where each node's origin lands. v gets the move of A alone because y has no transform, z
        // has none along its path, and w gets the move of C. Mixing up the two groups with id 1
        // would show at once.
        const std::map<std::string, Vector3d> originImages = {
            {"x", Vector3d(1, 0, 0)}, {"y", Vector3d(1, 0, 0)}, {"v", Vector3d(1, 0, 0)},
            {"z", Vector3d(0, 0, 0)}, {"w", Vector3d(0, 5, 0)},
        };

        struct Expected
        {
            const char* Node;
            std::vector<int> Indices;
        };
        struct Case
        {
            const char* Name;
            GraphicsNodeIdPath Path;
            std::vector<Expected> Matches;
        };
        // For {1, 2}, A is searched first and gives x at {0, 0} and y at {0, 1}; B is skipped for
        // its id but still counts as a position, so w is at {2, 0}. v is not listed because it
        // lies one level deeper. For {1, 2, 2}, x and w match the second id but are leaves, so v
        // remains.
        const Case cases[] = {
            {"two groups share the first id", {1, 2}, {{"x", {0, 0}}, {"y", {0, 1}}, {"w", {2, 0}}}},
            {"only the nested one is three deep", {1, 2, 2}, {{"v", {0, 1, 0}}}},
            {"one branch by its own id", {9, 2}, {{"z", {1, 0}}}},
        };
        // One collector serves all cases, so a search must leave nothing behind that changes the
        // next.
        OwnerPtr<orra::IGraphicsNodePathCollector> collector =
            orra::IGraphicsNodePathCollector::Create(&document, shape.get());
        ASSERT_TRUE(collector);
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.Name);
            OwnerPtr<orra::IGraphicsNodePathCollection> found = collector->FindPaths(k.Path);
            ASSERT_TRUE(found);
            const std::vector<const orra::IGraphicsNodePath*>& paths = found->GetPaths();
            // Fatal, because the loop below uses the same index for both lists and would run past
            // the shorter one.
            ASSERT_EQ(paths.size(), k.Matches.size());
            for (size_t i = 0; i < paths.size(); ++i)
            {
                SCOPED_TRACE(k.Matches[i].Node);
                ASSERT_NE(paths[i], nullptr);
                EXPECT_EQ(paths[i]->GetChildIndices(), k.Matches[i].Indices);
                orra::GraphicsNodeAndTransform record = paths[i]->GetGraphicsNodeAndTransform();
                // With at(), a misspelt name throws; operator[] would insert a null pointer and
                // compare against that.
                EXPECT_EQ(record.m_wpGraphicsNode.Get(), nodes.at(k.Matches[i].Node));
                ASSERT_NE(record.GetTransform(), nullptr);
                EXPECT_TRUE(kivtest::VectorNear(record.GetTransform()->TransformPoint(Vector3d::Zero),
                                                originImages.at(k.Matches[i].Node), kTolerance));
            }
        }
    }

    // The nodes found die with the shape they were found in, however the element loses it; the
    // answered records and paths outlive them and only report them gone.
    TEST(HostGraphicsNodePathLifetime, FoundNodeDiesWithItsShape)
    {
        struct Case
        {
            const char* Name;
            // Each function makes the document drop the shape in its own way. What must hold
            // afterwards is the same for all three.
            std::function<void(orra::Document&, const ElementId&)> LoseShape;
        };
        // The first case is the strictest: the new shape again has a leaf 8 under a group 4, so
        // the old record must go dead instead of passing over to the node that now matches.
        const Case cases[] = {
            {"shape rebuilt with the same ids",
             [](orra::Document& d, const ElementId& id)
             {
                 OwnerPtr<orra::IGraphicsElementShape> rebuilt =
                     orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
                 AddLeaf(*AddGroup(*rebuilt, 4), 8);
                 // A failed ASSERT inside this lambda leaves the lambda alone. The test goes on,
                 // and the checks on the dead node below then fail as well.
                 ASSERT_TRUE(d.SetElementModelShape(id, std::move(rebuilt)));
             }},
            {"model shape removed",
             [](orra::Document& d, const ElementId& id) { ASSERT_TRUE(d.RemoveElementModelShape(id)); }},
            {"element deleted", [](orra::Document& d, const ElementId& id) { ASSERT_TRUE(d.DeleteElement(id)); }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::Document document;
            orra::PlainElement* element = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
            ASSERT_NE(element, nullptr);
            // Copied by value, since the element itself is gone in the last case and must not be
            // asked for its id afterwards.
            const ElementId id = element->GetElementId();
            OwnerPtr<orra::IGraphicsElementShape> shape =
                orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
            const Matrix4d move = Matrix4d::Translation(Vector3d(0, 3, 0));
            // The address is taken while the shape is still held here. Handing the shape to the
            // document moves ownership and not the nodes, which the comparison with the found node
            // relies on.
            const orra::IGraphicsNode* node = AddLeaf(*AddGroup(*shape, 4, &move), 8);
            ASSERT_TRUE(document.SetElementModelShape(id, std::move(shape)));

            // The look-up as a reference is resolved: element, its model shape, the reference's path.
            OwnerPtr<orra::IGraphicsNodeReference> reference = orra::IGraphicsNodeReference::Create(id, {4, 8});
            const orra::IElement* target = document.GetElement(reference->GetElementId());
            ASSERT_NE(target, nullptr);
            ASSERT_NE(target->GetElementModelShape(), nullptr);
            OwnerPtr<orra::IGraphicsNodePathCollector> collector = orra::IGraphicsNodePathCollector::Create(
                &document, target->GetElementModelShape()->GetGraphicsElementShape());
            ASSERT_TRUE(collector);
            OwnerPtr<orra::IGraphicsNodePathCollection> found =
                collector->FindPaths(reference->GetGraphicsNodeIdPath());
            ASSERT_TRUE(found);
            orra::GraphicsNodeAndTransform record = found->GetPaths()[0]->GetGraphicsNodeAndTransform();
            ASSERT_EQ(record.m_wpGraphicsNode.Get(), node);

            // After this call node is the address of a destroyed leaf, and element and target may
            // be gone too, so none of them is used below.
            c.LoseShape(document, id);

            // Not empty but without a node: a record can thus tell a node that has died from one
            // that was never set.
            EXPECT_FALSE(record.m_wpGraphicsNode.IsEmpty());
            ASSERT_NE(record.m_wpGraphicsNode.GetProxy(), nullptr);
            EXPECT_FALSE(record.m_wpGraphicsNode.GetProxy()->IsValid());
            EXPECT_EQ(record.m_wpGraphicsNode.Get(), nullptr);
            ASSERT_NE(record.GetTransform(), nullptr) << "the transform is the record's own";
            EXPECT_TRUE(kivtest::VectorNear(record.GetTransform()->TransformPoint(Vector3d::Zero), Vector3d(0, 3, 0),
                                            kTolerance));

            // Asks the old path for a new record after the loss. The path must hold its node
            // weakly as well, or this would hand out a dangling pointer.
            orra::GraphicsNodeAndTransform later = found->GetPaths()[0]->GetGraphicsNodeAndTransform();
            EXPECT_EQ(later.m_wpGraphicsNode.Get(), nullptr);
            EXPECT_EQ(collector->GetGraphicsElementShape(), nullptr);
            // In the first case the element now has a shape where 4, 8 would match. The collector
            // stays bound to the shape it was created with and does not look up the element's
            // current one.
            EXPECT_FALSE(collector->FindPaths({4, 8})) << "a collector whose shape died finds nothing";
        }
    }

    TEST(HostGraphicsNodePathLifetime, RecordCopiesShareTheNodeButOwnTheirTransform)
    {
        orra::Document document;
        OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        const Matrix4d move = Matrix4d::Translation(Vector3d(2, 0, 0));
        const orra::IGraphicsNode* node = AddLeaf(*AddGroup(*shape, 1, &move), 1);
        OwnerPtr<orra::IGraphicsNodePathCollector> collector =
            orra::IGraphicsNodePathCollector::Create(&document, shape.get());
        ASSERT_TRUE(collector);
        OwnerPtr<orra::IGraphicsNodePathCollection> found = collector->FindPaths({1, 1});
        ASSERT_TRUE(found);

        // Default-constructed first and assigned inside the scope, so the copy assignment is what
        // gets tested, and the copy outlives its original.
        orra::GraphicsNodeAndTransform copy;
        {
            orra::GraphicsNodeAndTransform original = found->GetPaths()[0]->GetGraphicsNodeAndTransform();
            copy = original;
            // Both records share one proxy, so the death of the node reaches every copy at once.
            // The transforms must be separate objects, or the copy's would dangle after this
            // scope.
            EXPECT_EQ(copy.m_wpGraphicsNode.GetProxy(), original.m_wpGraphicsNode.GetProxy());
            ASSERT_NE(copy.GetTransform(), nullptr);
            EXPECT_NE(copy.GetTransform(), original.GetTransform());
        }
        // Collection and collector go first while the shape stays. The node must still be
        // reachable, as its life depends on the shape and not on the search that found it.
        found.reset();
        collector.reset();
        EXPECT_EQ(copy.m_wpGraphicsNode.Get(), node);
        EXPECT_TRUE(
            kivtest::VectorNear(copy.GetTransform()->TransformPoint(Vector3d::Zero), Vector3d(2, 0, 0), kTolerance));
        // The shape was the last owner of the leaf, so the copied record must now report null even
        // though nobody touched the record itself.
        shape.reset();
        EXPECT_EQ(copy.m_wpGraphicsNode.Get(), nullptr);
    }

    // ---------------------------------------------------------------------------------------------
    // Switches

    TEST(HostGraphicsNodePathSwitches, AnswersWithholdWhatTheSwitchSaysWhileItIsOn)
    {
        struct Case
        {
            const char* Name;
            // A plain function pointer is enough, because the switches are static functions taking
            // a bool.
            void (*Switch)(bool);
            bool NodeEmpty;
            bool NodeDead;
            bool TransformAbsent;
        };
        // Each switch spoils one part of the answer and must leave the others intact, so every row
        // has exactly one true value.
        const Case cases[] = {
            {"without transform", &orra::IGraphicsNodePathCollector::SetAnswerWithoutTransform, false, false, true},
            {"without node", &orra::IGraphicsNodePathCollector::SetAnswerWithoutNode, true, false, false},
            {"with a dead node", &orra::IGraphicsNodePathCollector::SetAnswerDeadNode, false, true, false},
        };
        orra::Document document;
        OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        // Neither the leaf nor the shape has a transform, yet a full answer still carries one, so
        // a null transform below is the work of the switch.
        const orra::IGraphicsNode* node = AddLeaf(*shape, 6);
        OwnerPtr<orra::IGraphicsNodePathCollector> collector =
            orra::IGraphicsNodePathCollector::Create(&document, shape.get());
        ASSERT_TRUE(collector);
        // The path is found before any switch is turned on and is used for all cases, which shows
        // that the switches act on existing paths and not on the search.
        OwnerPtr<orra::IGraphicsNodePathCollection> found = collector->FindPaths({6});
        ASSERT_TRUE(found);
        const orra::IGraphicsNodePath* path = found->GetPaths()[0];
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Inside the loop, so each case starts with all switches off, even when a failed check
            // leaves the body early.
            SwitchReset reset;
            c.Switch(true);
            orra::GraphicsNodeAndTransform record = path->GetGraphicsNodeAndTransform();
            EXPECT_EQ(record.m_wpGraphicsNode.IsEmpty(), c.NodeEmpty);
            // An empty record has no node to ask about, so the proxy is used only in the other
            // cases.
            if (!c.NodeEmpty)
            {
                EXPECT_EQ(record.m_wpGraphicsNode.GetProxy()->IsValid(), !c.NodeDead);
                // A dead node answers null through Get while the record itself is not empty, the
                // same state as after the real loss of a shape.
                EXPECT_EQ(record.m_wpGraphicsNode.Get(), c.NodeDead ? nullptr : node);
            }
            EXPECT_EQ(record.GetTransform() == nullptr, c.TransformAbsent);

            // Read when the record is answered: off again, the same path answers in full.
            c.Switch(false);
            record = path->GetGraphicsNodeAndTransform();
            EXPECT_EQ(record.m_wpGraphicsNode.Get(), node);
            EXPECT_NE(record.GetTransform(), nullptr);
        }
    }

    TEST(HostGraphicsNodePathSwitches, CreationSwitchGivesNoCollectorAndResetEndsIt)
    {
        orra::Document document;
        OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        // Placed before the switch is turned on, so that it is undone on every way out of the
        // test.
        SwitchReset reset;
        orra::IGraphicsNodePathCollector::SetCreateFails(true);
        EXPECT_FALSE(orra::IGraphicsNodePathCollector::Create(&document, shape.get()));
        orra::IGraphicsNodePathCollector::ResetSwitches();
        // The same arguments now give a collector, which proves that the switch alone caused the
        // refusal above.
        EXPECT_TRUE(orra::IGraphicsNodePathCollector::Create(&document, shape.get()));
    }
}
