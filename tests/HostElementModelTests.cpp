// The host's element model: creating generic elements and handing objects over, components and
// their owners, deletion, basic information, data ids of element data and views, roles, and
// the data-change listener that makes elements stale.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KivTestFixtures.h"
#include "OrraCalculator.h"
#include "OrraDbObjectUtils.h"
#include "OrraDocument.h"
#include "OrraElementRoles.h"
#include "OrraGenericElement.h"
#include "OrraMathUtils.h"
#include "OrraNdbSchema.h"
#include "OrraRegenDataId.h"
#include "OrraWeakReference.h"

namespace
{
    using orra::ElementId;
    using orra::Vector3d;

    // What happened to the test objects, in order.
    using EventLog = std::vector<std::string>;

    // Stands in for a plug-in's external object and records what the host does to it: how often it
    // was given an owner, whether the document already knew that owner, and whether the owner was
    // still alive at destruction. The owner is held twice, as a raw pointer for the answers and as
    // a weak pointer for the destructor, which must not touch an element that has died.
    class TestExternalObject final : public orra::NdbObject, public orra::IExternalObject
    {
    public:
        // The log is borrowed and must outlive the object. Null switches logging off, for objects
        // that live on until the fixture's document is destroyed.
        explicit TestExternalObject(EventLog* log) : m_log(log) {}
        ~TestExternalObject() override
        {
            // Asks the weak pointer and not m_owner, which would still hold an address after the
            // element died. "Owner gone" is also what an object logs that was never given an
            // owner.
            if (m_log)
                m_log->push_back(m_ownerAlive.Get() != nullptr ? "external destroyed, owner alive"
                                                               : "external destroyed, owner gone");
        }

        const char* ObjectKind() const override { return orra::IExternalObject::ObjectKind(); }
        void* QueryObject(const char* classType) const override
        {
            return orra::IExternalObject::QueryObject(classType);
        }
        // Goes through QueryObject because the static_cast from void* cannot adjust an address: it
        // is right only if the answer is the element's NdbObject part. Without an owner there is
        // no top object and the answer is null.
        orra::NdbObject* GetTopOwnerObject() const override
        {
            if (m_owner == nullptr)
                return nullptr;
            return static_cast<orra::NdbObject*>(m_owner->QueryObject(orra::NdbObject::ClassType()));
        }

        // The built-in helper takes the Guid from the object's class schema. This class supplies
        // none, so the answer is the invalid Guid, which BuiltInClassGuidIsTheSchemaClassGuid
        // relies on.
        orra::Guid GetClassGuid() const override { return orra::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }
        orra::DbSerializationBehavior GetSerializationBehavior() const override
        {
            return orra::DbObjectUtils::GetBuiltInSerializationBehavior(this);
        }
        orra::DbCloneBehavior GetCloneBehavior() const override
        {
            return orra::DbObjectUtils::GetBuiltInCloneBehavior(this);
        }

        // Besides storing the owner, looks it up in its document by id at this very moment, so a
        // test can tell whether the element was registered before its object heard of it. A null
        // owner, or an owner without a document, leaves the flag false through the short-circuit.
        bool SetOwnerElement(orra::IElement* owner) override
        {
            m_owner = owner;
            m_ownerAlive.Reset(owner);
            ++m_setOwnerCalls;
            // What an external object relies on while its element is being created.
            m_ownerWasInDocument = owner != nullptr && owner->GetDocument() != nullptr &&
                                   owner->GetDocument()->GetElement(owner->GetElementId()) == owner;
            return true;
        }
        orra::IElement* GetOwnerElement() override { return m_owner; }
        const orra::IElement* GetOwnerElement() const override { return m_owner; }
        void UpdateForHostNotification(int) override {}
        void ReportReferencedElementIds(orra::IElementIdsReporter&) const override {}
        bool IsExternalFlagSet(int) const override { return false; }

        // A complete write: validation, pre-change, then post-change. MarkForWrite stops after the
        // second step, so a test can see whether pre-change alone makes the owner stale.
        void NotifyChange() const
        {
            orra::NdbDataChangeUtils::ValidatePropertyChange(this);
            orra::NdbDataChangeUtils::NotifyElementPreChange(this);
            orra::NdbDataChangeUtils::NotifyElementPostChange(this);
        }
        // Only validation and pre-change, as a write mark does.
        void MarkForWrite() const
        {
            orra::NdbDataChangeUtils::ValidatePropertyChange(this);
            orra::NdbDataChangeUtils::NotifyElementPreChange(this);
        }

        int m_setOwnerCalls = 0;
        bool m_ownerWasInDocument = false;

    private:
        EventLog* m_log;
        orra::IElement* m_owner = nullptr;
        // Empties itself when the element dies, unlike the raw pointer above.
        orra::WeakPtr<orra::IElement> m_ownerAlive;
    };

    // A component of interface I that logs its destruction under a label.
    template <class I>
    class LoggingComponent : public kivtest::ComponentBase<I>
    {
    public:
        // The label tells the component kinds apart in a shared log. As with the external object,
        // the log is borrowed and may be null.
        LoggingComponent(EventLog* log, std::string label) : m_log(log), m_label(std::move(label)) {}
        // Logs the moment of destruction, which is how the tests see when a replaced, removed or
        // deleted component dies.
        ~LoggingComponent() override
        {
            if (m_log)
                m_log->push_back(m_label + " destroyed");
        }

    private:
        EventLog* m_log;
        std::string m_label;
    };

    // Claims to have regeneration data and calculators but adds none, so installing it gives
    // regeneration no work of its own.
    class TestRegenerationComponent final : public LoggingComponent<orra::IElementRegenerationComponent>
    {
    public:
        using LoggingComponent::LoggingComponent;
        bool CanHaveRegenData() const override { return true; }
        bool CanHaveCalculators() const override { return true; }
        void GetCalculators(orra::ICalculatorCollection*) const override {}
    };

    // Visible in no view and without a shape: the tests use it for ownership and change
    // notification, not for drawing.
    class TestViewComponent final : public LoggingComponent<orra::IElementViewSpecificShapeComponent>
    {
    public:
        using LoggingComponent::LoggingComponent;
        bool IsVisibleInModelView(const orra::IModelView*) const override { return false; }
        orra::OwnerPtr<orra::IGraphicsElementShape> CreateViewSpecificElementShape(
            const orra::IModelView*) const override
        {
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        bool IsShapeFlagSet(int) const override { return false; }
        void ReceiveShapeNotification(int) override {}
    };

    // Refuses every move, rotation and scaling, because only its installation and lifetime matter
    // here.
    class TestTransformationComponent final : public LoggingComponent<orra::IElementTransformationComponent>
    {
    public:
        using LoggingComponent::LoggingComponent;
        bool Translate(const orra::IElementMoveContext&) override { return false; }
        bool Rotate(const Vector3d&, const Vector3d&, double) override { return false; }
        bool Scale(const Vector3d&, double) override { return false; }
        bool Transform(const orra::Matrix4d&) override { return false; }
        bool CanBeMoved() const override { return false; }
        bool CanBeRotated() const override { return false; }
        bool CanBeScaled() const override { return false; }
    };

    // An arbitrary but recognisable value: the creation record must hand it back unchanged, and
    // the basic-information test reuses it as an implementation id.
    const orra::Guid kClassGuid{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};

    // The scene base class provides the document, a wall, a plan view, an elevation view and
    // access to the regenerator. A test's local variables die before that document does, so a
    // component or object that writes to a local log must be gone before its test body ends.
    class HostElementModelTest : public kivtest::HostSceneTest
    {
    protected:
        // Hands the new object over to the document and keeps a plain pointer to it for the test.
        // The out-parameter is set before creation is tried, and a failed creation destroys the
        // object, so callers must check the returned element before they use the pointer.
        orra::IGenericElement* CreateGeneric(TestExternalObject*& object, EventLog* log = nullptr)
        {
            object = new TestExternalObject(log);
            return orra::IGenericElement::Create(m_document.get(), orra::OwnerPtr<orra::IExternalObject>(object),
                                                 kClassGuid, orra::ElementCreationOptions::Normal,
                                                 orra::GuidUtils::GetInvalid(), false);
        }
    };

    // ---- Creation and ownership ----

    TEST_F(HostElementModelTest, GenericElementOwnsItsExternalObjectWhichKnowsItsOwnerOnReturn)
    {
        TestExternalObject* object = nullptr;
        orra::IGenericElement* element = CreateGeneric(object);
        ASSERT_NE(element, nullptr);

        EXPECT_EQ(element->GetExternalObject(), object);
        // The cast picks the const overload, which must answer the same object as the other one.
        EXPECT_EQ(static_cast<const orra::IGenericElement*>(element)->GetExternalObject(), object);
        // One hand-over per creation; a second call would mean that the host announces the owner
        // twice.
        EXPECT_EQ(object->m_setOwnerCalls, 1);
        EXPECT_EQ(object->GetOwnerElement(), element);
        EXPECT_TRUE(object->m_ownerWasInDocument) << "the element must be in its document when its object learns it";
        EXPECT_EQ(m_document->GetElement(element->GetElementId()), element);
        EXPECT_EQ(element->GetDocument(), m_document.get());

        const std::vector<orra::GenericElementCreationRecord>& creations = m_document->GetGenericElementCreations();
        // The fixture's wall and views leave no record in this list, so the one entry belongs to
        // the call above.
        ASSERT_EQ(creations.size(), 1u);
        EXPECT_TRUE(creations[0].Succeeded);
        EXPECT_EQ(creations[0].Element, element->GetElementId());
        EXPECT_TRUE(creations[0].Creation.ClassGuid == kClassGuid);
        // Pins the number behind Normal as well as the option that was passed.
        EXPECT_EQ(static_cast<int>(creations[0].Creation.Options), 1);
        EXPECT_FALSE(creations[0].Creation.Flag);
    }

    TEST_F(HostElementModelTest, TopOwnerObjectOfAnExternalObjectIsItsElement)
    {
        TestExternalObject* object = nullptr;
        orra::IGenericElement* element = CreateGeneric(object);
        ASSERT_NE(element, nullptr);

        orra::NdbObject* top = object->GetTopOwnerObject();
        ASSERT_NE(top, nullptr);
        // A cast across from the NdbObject part to the element interface. It works only if
        // GetTopOwnerObject returned the true address of that part.
        EXPECT_EQ(dynamic_cast<orra::IElement*>(top), element);
        EXPECT_EQ(dynamic_cast<orra::HostElement*>(top)->GetId(), element->GetElementId());
    }

    TEST_F(HostElementModelTest, FailedCreationAnswersNullAndDestroysTheObject)
    {
        // A case prepares a document and answers the target for the creation, which may be null.
        struct Case
        {
            const char* Name;
            std::function<orra::IDocument*(orra::Document&)> Prepare;
        };
        const std::vector<Case> cases = {
            {"failure switch",
             [](orra::Document& d)
             {
                 d.SetGenericElementCreationFails(true);
                 return static_cast<orra::IDocument*>(&d);
             }},
            {"no document", [](orra::Document&) { return static_cast<orra::IDocument*>(nullptr); }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // A new document per case, because the fixture's own holds a wall and views and its
            // element count would not be zero.
            orra::Document document;
            orra::IDocument* target = c.Prepare(document);
            EventLog log;
            orra::IGenericElement* element = orra::IGenericElement::Create(
                target, orra::OwnerPtr<orra::IExternalObject>(new TestExternalObject(&log)), kClassGuid,
                orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(), false);
            EXPECT_EQ(element, nullptr);
            EXPECT_EQ(document.GetElementCount(), 0u);
            // Exactly one entry: the object is destroyed once, although creation failed after
            // ownership had already passed to the call. "Owner gone" shows that no living element
            // was attached to it at that time.
            EXPECT_EQ(log, EventLog({"external destroyed, owner gone"}));
        }

        // The third way to fail, creation without an object, stands outside the table because
        // there is no object whose destruction could be logged.
        orra::Document document;
        EXPECT_EQ(orra::IGenericElement::Create(&document, orra::OwnerPtr<orra::IExternalObject>(), kClassGuid,
                                                orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(),
                                                false),
                  nullptr);
        EXPECT_EQ(document.GetElementCount(), 0u);
    }

    TEST_F(HostElementModelTest, IdsCountFromOneAndAreNeverReused)
    {
        // A separate document, since the fixture's has already given ids to its wall and views.
        orra::Document document;
        orra::PlainElement* a = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        orra::PlainElement* b = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        EXPECT_EQ(a->GetElementId(), ElementId(1));
        EXPECT_EQ(b->GetElementId(), ElementId(2));
        // Deletes the newest element on purpose: a counter derived from the highest id in use
        // would give out 2 again.
        ASSERT_TRUE(document.DeleteElement(ElementId(2)));
        // A view draws its id from the same counter as plain elements, so it gets 3 and the gap at
        // 2 stays.
        orra::ModelView* c = kivtest::CreatePlanView(document);
        EXPECT_EQ(c->GetElementId(), ElementId(3));
        EXPECT_EQ(document.GetElementIds(), std::vector<ElementId>({ElementId(1), ElementId(3)}));
    }

    TEST_F(HostElementModelTest, CreationSwitchesAffectOnlyTheNextElement)
    {
        // Both switches are set before a single creation and must be used up by it, so the second
        // element below comes out normal without any reset.
        m_document->SetNextElementIdNegative(true);
        m_document->SetNextElementWithoutBasicInformation(true);
        TestExternalObject* object = nullptr;
        orra::IGenericElement* odd = CreateGeneric(object);
        ASSERT_NE(odd, nullptr);
        EXPECT_FALSE(odd->GetElementId().IsValid());
        EXPECT_EQ(odd->GetBasicInformation(), nullptr);
        // The document finds the element even under an id that reports itself as invalid.
        EXPECT_EQ(m_document->GetElement(odd->GetElementId()), odd);

        // Reuses the pointer variable; the first object stays with its own element.
        orra::IGenericElement* normal = CreateGeneric(object);
        ASSERT_NE(normal, nullptr);
        EXPECT_TRUE(normal->GetElementId().IsValid());
        EXPECT_NE(normal->GetBasicInformation(), nullptr);
    }

    TEST_F(HostElementModelTest, ElementsAnswerNoDocumentOnlyWhileTheSwitchIsOn)
    {
        TestExternalObject* object = nullptr;
        orra::IGenericElement* generic = CreateGeneric(object);
        ASSERT_NE(generic, nullptr);
        orra::Document other;
        orra::PlainElement* elsewhere = other.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);

        // The switch changes what elements answer, not where they are kept. The checks cover a
        // generic element, a plain element and a view, with an element of another document as the
        // control.
        m_document->SetElementsAnswerWithoutDocument(true);
        EXPECT_TRUE(m_document->GetElementsAnswerWithoutDocument());
        EXPECT_EQ(generic->GetDocument(), nullptr);
        EXPECT_EQ(m_wall->GetDocument(), nullptr);
        EXPECT_EQ(m_planView->GetDocument(), nullptr);
        EXPECT_EQ(elsewhere->GetDocument(), &other) << "a switch of one document only";
        // The document still holds and finds them.
        EXPECT_EQ(m_document->GetElement(generic->GetElementId()), generic);

        m_document->SetElementsAnswerWithoutDocument(false);
        EXPECT_EQ(generic->GetDocument(), m_document.get());
        EXPECT_EQ(m_wall->GetDocument(), m_document.get());
    }

    TEST_F(HostElementModelTest, EveryComponentLearnsItsOwnerWhenInstalledAndReplacedOnesDie)
    {
        // The wall outlives this test body and the components write to this log, so the loop must
        // leave none of them installed when it ends.
        EventLog log;
        orra::IElement* wall = m_wall;

        // One row per component slot, so the same install, replace and remove sequence runs over
        // three slots with different types. The install step also answers how often the new
        // component was given an owner.
        struct Kind
        {
            const char* Label;
            std::function<int(EventLog*)> InstallAndCountOwnerCalls;
            std::function<const void*()> Installed;
            std::function<void()> Remove;
        };
        // Set by the install steps to the address of the newest component. They convert to the
        // interface type before void*, because the getters return interface pointers and the
        // address of the whole object may differ from that of its interface part.
        const void* last = nullptr;
        const std::vector<Kind> kinds = {
            {"regeneration",
             [&](EventLog* l)
             {
                 auto* c = new TestRegenerationComponent(l, "regeneration");
                 last = static_cast<const orra::IElementRegenerationComponent*>(c);
                 EXPECT_TRUE(
                     wall->SetElementRegenerationComponent(orra::OwnerPtr<orra::IElementRegenerationComponent>(c)));
                 EXPECT_EQ(c->GetOwnerElement(), wall);
                 return c->GetSetOwnerCalls();
             },
             [&] { return static_cast<const void*>(wall->GetElementRegenerationComponent()); },
             [&] { wall->SetElementRegenerationComponent(orra::OwnerPtr<orra::IElementRegenerationComponent>()); }},
            {"view",
             [&](EventLog* l)
             {
                 auto* c = new TestViewComponent(l, "view");
                 last = static_cast<const orra::IElementViewSpecificShapeComponent*>(c);
                 EXPECT_TRUE(wall->SetElementViewSpecificShapeComponent(
                     orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(c)));
                 EXPECT_EQ(c->GetOwnerElement(), wall);
                 return c->GetSetOwnerCalls();
             },
             [&] { return static_cast<const void*>(wall->GetElementViewSpecificShapeComponent()); },
             [&] {
                 wall->SetElementViewSpecificShapeComponent(orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>());
             }},
            {"transformation",
             [&](EventLog* l)
             {
                 auto* c = new TestTransformationComponent(l, "transformation");
                 last = static_cast<const orra::IElementTransformationComponent*>(c);
                 EXPECT_TRUE(
                     wall->SetElementTransformationComponent(orra::OwnerPtr<orra::IElementTransformationComponent>(c)));
                 EXPECT_EQ(c->GetOwnerElement(), wall);
                 return c->GetSetOwnerCalls();
             },
             [&] { return static_cast<const void*>(wall->GetElementTransformationComponent()); },
             [&] { wall->SetElementTransformationComponent(orra::OwnerPtr<orra::IElementTransformationComponent>()); }},
        };

        for (const Kind& kind : kinds)
        {
            SCOPED_TRACE(kind.Label);
            // The log starts empty for each kind, then holds one entry after the replacement and
            // two after the removal.
            log.clear();
            EXPECT_EQ(kind.InstallAndCountOwnerCalls(&log), 1);
            // Kept apart because the second installation overwrites `last`.
            const void* first = last;
            EXPECT_EQ(kind.Installed(), first);
            EXPECT_TRUE(log.empty());

            EXPECT_EQ(kind.InstallAndCountOwnerCalls(&log), 1);
            // `last` now names the second component, so this proves that the slot holds the new
            // one and not the one just destroyed.
            EXPECT_EQ(kind.Installed(), last);
            EXPECT_EQ(log, EventLog({std::string(kind.Label) + " destroyed"})) << "the replaced component dies";

            // Installing an empty pointer is how a component is removed. It destroys the second
            // component, which adds the second log entry.
            kind.Remove();
            EXPECT_EQ(kind.Installed(), nullptr);
            EXPECT_EQ(log.size(), 2u);
        }
    }

    TEST_F(HostElementModelTest, InstallingAComponentMakesTheElementStale)
    {
        // Fatal, because on a wall that is stale already the check after the installation would
        // prove nothing.
        ASSERT_FALSE(Regenerator().IsElementStale(m_wall->GetElementId()));
        // Gets no log, since the component stays on the wall after the test body has ended.
        m_wall->SetElementViewSpecificShapeComponent(
            orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(new TestViewComponent(nullptr, "view")));
        EXPECT_TRUE(Regenerator().IsElementStale(m_wall->GetElementId()));
        m_document->Regenerate();
        EXPECT_FALSE(Regenerator().IsElementStale(m_wall->GetElementId()));
    }

    // ---- Deletion ----

    TEST_F(HostElementModelTest, DeletionDestroysComponentsThenObjectThenElement)
    {
        EventLog log;
        TestExternalObject* object = nullptr;
        orra::IGenericElement* element = CreateGeneric(object, &log);
        ASSERT_NE(element, nullptr);
        element->SetElementRegenerationComponent(
            orra::OwnerPtr<orra::IElementRegenerationComponent>(new TestRegenerationComponent(&log, "regeneration")));
        element->SetElementViewSpecificShapeComponent(
            orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(new TestViewComponent(&log, "view")));
        element->SetElementTransformationComponent(orra::OwnerPtr<orra::IElementTransformationComponent>(
            new TestTransformationComponent(&log, "transformation")));

        const ElementId id = element->GetElementId();
        // The weak pointers are taken while everything lives. After the deletion they are the
        // means to ask about the objects without reading freed memory.
        orra::WeakPtr<orra::IElement> weakElement(element);
        orra::WeakPtr<orra::IExternalObject> weakObject(object);
        orra::WeakPtr<orra::IElementViewSpecificShapeComponent> weakView(
            element->GetElementViewSpecificShapeComponent());
        ASSERT_NE(weakElement.Get(), nullptr);

        ASSERT_TRUE(m_document->DeleteElement(id));

        // Three components and the external object, each destroyed once. The size check is fatal
        // because the lines below index up to [3].
        ASSERT_EQ(log.size(), 4u);
        // The three components first (in any order), then the external object while the
        // element still lives.
        EXPECT_NE(log[0].find("destroyed"), std::string::npos);
        EXPECT_EQ(log[3], "external destroyed, owner alive");
        // Together with the check of log[3], this shows that no component outlived the external
        // object, without fixing an order among the components.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(log[static_cast<size_t>(i)].find("external"), std::string::npos) << log[static_cast<size_t>(i)];

        EXPECT_EQ(m_document->GetElement(id), nullptr);
        EXPECT_EQ(weakElement.Get(), nullptr);
        EXPECT_EQ(weakObject.Get(), nullptr);
        EXPECT_EQ(weakView.Get(), nullptr);
        // The proxy behind a weak pointer outlives its element and reports it as gone, so it can
        // still be asked here.
        EXPECT_FALSE(weakElement.GetProxy()->IsValid());
        EXPECT_EQ(m_document->GetDeletedElementIds(), std::vector<ElementId>({id}));
        EXPECT_FALSE(m_document->DeleteElement(id)) << "a second deletion finds nothing";
    }

    TEST_F(HostElementModelTest, DestroyingTheDocumentDestroysEveryElementInTheSameOrder)
    {
        // Declared outside the inner scope, so it is still alive when the document's destructor
        // destroys the objects that write to it.
        EventLog log;
        {
            orra::Document document;
            auto* object = new TestExternalObject(&log);
            orra::IGenericElement* element = orra::IGenericElement::Create(
                &document, orra::OwnerPtr<orra::IExternalObject>(object), kClassGuid,
                orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(), false);
            ASSERT_NE(element, nullptr);
            element->SetElementViewSpecificShapeComponent(
                orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(new TestViewComponent(&log, "view")));
        }
        // With a single component the order is fully determined and the whole log can be compared.
        // The owner still being alive shows that the document takes an element apart as a single
        // deletion does.
        EXPECT_EQ(log, EventLog({"view destroyed", "external destroyed, owner alive"}));
    }

    // What the destruction listener below heard: the document, and how many elements it still held.
    std::vector<std::pair<const orra::IDocument*, size_t>>& HeardDestructions()
    {
        // The listener is a plain function with no argument for a context, so what it hears goes
        // into this static list. The list lasts for the whole program and a test has to clear it
        // first.
        static std::vector<std::pair<const orra::IDocument*, size_t>> s_heard;
        return s_heard;
    }

    // Runs while the document is being destroyed and records how many elements are left. The
    // static_cast relies on the document being an orra::Document, which holds for the ones this
    // test creates.
    void HearDestruction(const orra::IDocument* document)
    {
        HeardDestructions().emplace_back(document, static_cast<const orra::Document*>(document)->GetElementCount());
    }

    TEST_F(HostElementModelTest, DestructionListenersHearADocumentAfterItsElementsUntilRemoved)
    {
        HeardDestructions().clear();
        orra::Document::AddDestructionListener(&HearDestruction);
        // Held by a unique_ptr so that the test decides when the document dies, between adding and
        // removing the listener.
        auto heard = std::make_unique<orra::Document>();
        heard->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        // Noted before the reset; afterwards it is only compared and not followed.
        const orra::IDocument* heardAddress = heard.get();
        heard.reset();
        orra::Document::RemoveDestructionListener(&HearDestruction);
        orra::Document::RemoveDestructionListener(&HearDestruction); // no longer there: nothing happens
        // This document dies after the removal, so it must add no entry.
        std::make_unique<orra::Document>().reset();

        using Heard = std::vector<std::pair<const orra::IDocument*, size_t>>;
        // One entry with a count of 0, although a wall was created: the elements were gone before
        // the listener was called.
        EXPECT_EQ(HeardDestructions(), Heard({{heardAddress, 0u}}));
    }

    // ---- Basic information and element data ----

    TEST(HostUniIdentity, EqualOnlyWhenEveryByteIsEqual)
    {
        const orra::Guid base{0x6A3E0C11, 0x2B47, 0x4C1D, {0x9E, 0x10, 0x51, 0x7F, 0x3A, 0x00, 0x00, 0x01}};
        const orra::UniIdentity identity(base);
        EXPECT_TRUE(identity == orra::UniIdentity(base));
        EXPECT_FALSE(identity != orra::UniIdentity(base));
        // Each field, and each byte of Data4 alone, told apart; also a bit that a narrower field
        // would drop.
        std::vector<orra::Guid> others(11, base);
        // Entries 0 to 2 each change one of the three number fields by one bit. Here 0x6A3E0C11
        // becomes 0xEA3E0C11, a difference that is lost if the field is compared in fewer than 32
        // bits.
        others[0].Data1 ^= 0x80000000u;
        others[1].Data2 ^= 0x8000u;
        others[2].Data3 ^= 0x0001u;
        // Entries 3 to 10 each flip the top bit of one Data4 byte, so with the three above the
        // vector's 11 copies each differ from the base in a single bit.
        for (int i = 0; i < 8; ++i)
            others[static_cast<size_t>(3 + i)].Data4[i] ^= 0x80u;
        for (size_t i = 0; i < others.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_FALSE(identity == orra::UniIdentity(others[i]));
            // Inequality is checked on its own, as it may be written separately from equality.
            EXPECT_TRUE(identity != orra::UniIdentity(others[i]));
        }
        EXPECT_FALSE(orra::UniIdentity::InvalidUid.IsValid());
        EXPECT_TRUE(identity.IsValid());
    }

    TEST_F(HostElementModelTest, BasicInformationRoundTripsAndStartsEmpty)
    {
        TestExternalObject* object = nullptr;
        orra::IGenericElement* element = CreateGeneric(object);
        ASSERT_NE(element, nullptr);
        orra::IElementBasicInformation* information = element->GetBasicInformation();
        ASSERT_NE(information, nullptr);
        EXPECT_TRUE(information->GetCategoryUid() == orra::UniIdentity::InvalidUid);
        EXPECT_TRUE(information->GetImplementationUid() == orra::UniIdentity::InvalidUid);
        EXPECT_TRUE(information->GetName().empty());

        const orra::UniIdentity implementation(kClassGuid);
        information->SetCategoryUid(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT);
        information->SetImplementationUid(implementation);
        // A name outside ASCII shows that the text is kept as wide characters, without a lossy
        // conversion.
        information->SetName(L"临时元素");

        // Reads back through the const access path, so both overloads are shown to reach the same
        // data.
        const orra::IElementBasicInformation* read =
            static_cast<const orra::IGenericElement*>(element)->GetBasicInformation();
        EXPECT_TRUE(read->GetCategoryUid() == orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT);
        EXPECT_FALSE(read->GetCategoryUid() == orra::BuiltInCategoryUniIdentities::BICU_WALL);
        EXPECT_TRUE(read->GetImplementationUid() == implementation);
        EXPECT_EQ(read->GetName(), L"临时元素");
        // Compares addresses, not text: a caller may keep the reference, and a getter that
        // answered a copy would not even compile here.
        EXPECT_EQ(&read->GetName(), &information->GetName()) << "answers refer to the element's own storage";
    }

    TEST_F(HostElementModelTest, BuiltInCategoriesAreDistinctAndValid)
    {
        using namespace orra::BuiltInCategoryUniIdentities;
        const orra::UniIdentity all[] = {BICU_TEMPORARY_ELEMENT, BICU_REFERENCE_PLANE, BICU_WALL,
                                         orra::ILinkElementProxy::GetImplementationUid()};
        // Compares each pair once. For four ids that is 3 + 2 + 1 = 6 comparisons, including the
        // link proxy's implementation id against the categories.
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(all[i].IsValid());
            for (size_t j = i + 1; j < 4; ++j)
                EXPECT_TRUE(all[i] != all[j]) << i << " vs " << j;
        }
        EXPECT_FALSE(orra::UniIdentity::InvalidUid.IsValid());
    }

    TEST_F(HostElementModelTest, WallDataAnswersPointsSystemsAndItsOwnDataIds)
    {
        const ElementId id = m_wall->GetElementId();
        const orra::IElementPosition* position = m_wall->GetElementPosition();
        ASSERT_NE(position, nullptr);
        ASSERT_EQ(position->GetControlPointCount(), 2);
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(position->GetControlPoint(0), Vector3d(0, 0, 0), 1e-9));
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(position->GetControlPoint(1), Vector3d(10, 0, 0), 1e-9));
        // The wall has two control points, so index 2 is past the end: the answer is the zero
        // vector and not a failure. A caller cannot tell that from a real point at the origin
        // without asking for the count.
        EXPECT_TRUE(position->GetControlPoint(2) == Vector3d::Zero);
        ASSERT_EQ(position->GetCoordinateSystems().size(), 1u);
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(position->GetCoordinateSystems()[0].GetX(), Vector3d::UnitX, 1e-9));

        const orra::IElementModelShape* modelShape = m_wall->GetElementModelShape();
        ASSERT_NE(modelShape, nullptr);
        ASSERT_NE(modelShape->GetGraphicsElementShape(), nullptr);
        EXPECT_EQ(modelShape->GetGraphicsElementShape()->GetElementId(), id);

        // Four position ids exist even though this wall has two control points: they stand for the
        // position data and not for single points.
        const std::vector<std::pair<RegenDataId, const wchar_t*>> expected = {
            {modelShape->GetGraphicsElementShapeRdId(), L"GraphicsElementShape"},
            {position->GetFirstPositionRdId(), L"Position1"},
            {position->GetSecondPositionRdId(), L"Position2"},
            {position->GetThirdPositionRdId(), L"Position3"},
            {position->GetFourthPositionRdId(), L"Position4"},
        };
        for (const auto& e : expected)
        {
            // Copies wide characters into chars for the trace text, which is fine for these ASCII
            // names.
            SCOPED_TRACE(std::string(e.second, e.second + wcslen(e.second)));
            EXPECT_EQ(e.first.ObjectId, id);
            // An extra id of -1 goes with data that is not numbered. The points of a position
            // behaviour, in the next test, carry their index there.
            EXPECT_EQ(e.first.ExtraId, -1);
            // Leads from the number back to the registered name, so the test does not depend on
            // which numbers were given out.
            const orra::IRegeneratorDataIdCreator::Entry* entry =
                orra::IRegeneratorDataIdCreator::FindEntry(e.first.DataId);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->DataName, e.second);
        }
        EXPECT_EQ(m_wall->GetElementPositionBehavior(), nullptr);
        EXPECT_EQ(m_wall->GetHostElementId(), ElementId::InvalidID);
    }

    TEST_F(HostElementModelTest, ChangingElementDataMarksExactlyItsIds)
    {
        const ElementId id = m_wall->GetElementId();
        const orra::IElementModelShape* modelShape = m_wall->GetElementModelShape();
        const orra::IElementPosition* position = m_wall->GetElementPosition();
        // Copied before the changes below replace and remove the shape, so the later comparisons
        // no longer need the shape or position objects. The order counts, since the marks are
        // compared as a sequence.
        const std::vector<RegenDataId> shapeAndPosition = {
            modelShape->GetGraphicsElementShapeRdId(), position->GetFirstPositionRdId(),
            position->GetSecondPositionRdId(), position->GetThirdPositionRdId(), position->GetFourthPositionRdId()};

        // Answers the ids marked since the last call and clears the marks, so each check sees one
        // change alone. The first call expects exactly five, so the fixture must leave no marks
        // behind.
        auto marked = [&]
        {
            std::vector<RegenDataId> ids;
            for (const orra::RegenMarkRecord& mark : Regenerator().GetMarks())
            {
                EXPECT_FALSE(mark.InsideRun);
                ids.push_back(mark.Id);
            }
            Regenerator().ClearMarks();
            return ids;
        };

        // Replacing the shape alone marks the position ids too, and setting the position alone
        // marks the shape id: the host treats the two as one group.
        m_document->SetElementModelShape(id, kivtest::CreateModelShapeFor(id));
        EXPECT_EQ(marked(), shapeAndPosition);
        m_document->SetElementPosition(id, {Vector3d(0, 0, 0), Vector3d(0, 5, 0)});
        EXPECT_EQ(marked(), shapeAndPosition);

        // The position behaviour is a group of its own, with one id for each point it holds.
        m_document->SetElementPositionBehavior(id, {Vector3d(1, 0, 0), Vector3d(2, 0, 0)});
        const orra::IElementPositionBehavior* behavior = m_wall->GetElementPositionBehavior();
        ASSERT_NE(behavior, nullptr);
        ASSERT_EQ(behavior->GetPointCount(), 2);
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(behavior->GetPoint(1), Vector3d(2, 0, 0), 1e-9));
        EXPECT_EQ(behavior->GetPointRdId(1).ExtraId, 1);
        // The points share one data id and differ in the extra id, so a calculator that depends on
        // one point can name just that one.
        EXPECT_EQ(behavior->GetPointRdId(0).DataId, behavior->GetPointRdId(1).DataId);
        EXPECT_EQ(marked(), std::vector<RegenDataId>({behavior->GetPointRdId(0), behavior->GetPointRdId(1)}));

        // Removal marks the same five ids as a change, so whatever depends on the shape learns
        // that it is gone.
        m_document->RemoveElementModelShape(id);
        EXPECT_EQ(m_wall->GetElementModelShape(), nullptr);
        EXPECT_EQ(marked(), shapeAndPosition);

        // The host id has no data id of its own, so changing it marks nothing and triggers no
        // calculator through marks.
        m_document->SetElementHostId(id, m_planView->GetElementId());
        EXPECT_EQ(m_wall->GetHostElementId(), m_planView->GetElementId());
        EXPECT_TRUE(marked().empty());
        // An id that is not in the document is refused with false.
        EXPECT_FALSE(m_document->SetElementModelShape(ElementId(999), kivtest::CreateModelShapeFor(ElementId(999))));
    }

    // ---- Views ----

    TEST_F(HostElementModelTest, ViewsAnswerTheirFrameAndFourDistinctIds)
    {
        // The plan looks straight down. Right is X and up is Y, and X × Y = Z points back against
        // the view direction.
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(m_planView->GetViewDirection(), Vector3d::NegaUnitZ, 1e-12));
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(m_planView->GetRightDirection(), Vector3d::UnitX, 1e-12));
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(m_planView->GetUpDirection(), Vector3d::UnitY, 1e-12));
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(m_elevationView->GetViewDirection(), Vector3d::UnitY, 1e-12));
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(m_elevationView->GetUpDirection(), Vector3d::UnitZ, 1e-12));

        const orra::IModelView* views[] = {m_planView, m_elevationView};
        for (const orra::IModelView* view : views)
        {
            const std::vector<RegenDataId> ids = {view->GetFirstViewRdId(), view->GetSecondViewRdId(),
                                                  view->GetThirdViewRdId(), view->GetFourthViewRdId()};
            // The inner loop starts at i + 1, so each pair of a view's four ids is compared once.
            for (size_t i = 0; i < ids.size(); ++i)
            {
                EXPECT_EQ(ids[i].ObjectId, view->GetElementId());
                EXPECT_EQ(ids[i].ExtraId, -1);
                // Data ids count from one, so a smaller number would mean that the name was not
                // registered.
                EXPECT_GE(ids[i].DataId, 1);
                for (size_t j = i + 1; j < ids.size(); ++j)
                    EXPECT_NE(ids[i].DataId, ids[j].DataId);
            }
        }
        // The same data of two views has the same data id. The views are told apart by the object
        // id alone.
        EXPECT_EQ(m_planView->GetFirstViewRdId().DataId, m_elevationView->GetFirstViewRdId().DataId)
            << "views share data names, not element ids";
    }

    TEST_F(HostElementModelTest, ChangingAViewMarksItsFourIds)
    {
        const orra::ElementId viewId = m_elevationView->GetElementId();
        // Origin and direction change in one call, which must mark each of the view's ids once and
        // not once per value.
        ASSERT_TRUE(m_document->SetModelViewFrame(viewId, Vector3d(1, 2, 3), Vector3d::NegaUnitX, Vector3d::UnitY,
                                                  Vector3d::UnitZ));
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(m_elevationView->GetOrigin(), Vector3d(1, 2, 3), 1e-12));
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(m_elevationView->GetViewDirection(), Vector3d::NegaUnitX, 1e-12));

        // The marks are not cleared beforehand, so this too relies on a fixture that leaves none.
        std::vector<RegenDataId> marked;
        for (const orra::RegenMarkRecord& mark : Regenerator().GetMarks())
            marked.push_back(mark.Id);
        EXPECT_EQ(marked, std::vector<RegenDataId>(
                              {m_elevationView->GetFirstViewRdId(), m_elevationView->GetSecondViewRdId(),
                               m_elevationView->GetThirdViewRdId(), m_elevationView->GetFourthViewRdId()}));
        // The id exists but belongs to a wall, so the call is refused because of the element's
        // kind.
        EXPECT_FALSE(m_document->SetModelViewFrame(m_wall->GetElementId(), Vector3d(), Vector3d::UnitZ, Vector3d::UnitX,
                                                   Vector3d::UnitY))
            << "a wall is no view";
    }

    // ---- Kinds and roles through QueryObject ----

    TEST_F(HostElementModelTest, QueryObjectAnswersByKindAndRole)
    {
        TestExternalObject* object = nullptr;
        orra::IGenericElement* generic = CreateGeneric(object);
        ASSERT_NE(generic, nullptr);
        orra::PlainElement* plane =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
        // The role, not the category, makes an element answer as a reference plane. The instance
        // below shows it best: it has the same category as the fixture's wall, yet only the one
        // with the role answers as IInstance.
        plane->AddRole(orra::ElementRole::ReferencePlane);
        orra::PlainElement* instance = m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        instance->AddRole(orra::ElementRole::Instance);

        struct Row
        {
            const char* Name;
            const orra::IElement* Element;
            // generic, view, instance, reference plane, link proxy, link document element, link document type
            bool Answers[7];
        };
        const Row rows[] = {
            {"generic", generic, {true, false, false, false, false, false, false}},
            {"view", m_planView, {false, true, false, false, false, false, false}},
            {"wall", m_wall, {false, false, false, false, false, false, false}},
            {"reference plane", plane, {false, false, false, true, false, false, false}},
            {"instance", instance, {false, false, true, false, false, false, false}},
        };
        // The order must match the columns of Answers in Row, because the loop below pairs them by
        // index.
        const char* types[] = {orra::IGenericElement::ClassType(),   orra::IModelView::ClassType(),
                               orra::IInstance::ClassType(),         orra::IReferencePlane::ClassType(),
                               orra::ILinkElementProxy::ClassType(), orra::ILinkDocumentElement::ClassType(),
                               orra::ILinkDocumentType::ClassType()};
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.Name);
            // Compares raw addresses: a caller casts the void* straight back to the requested
            // type, so it must point at exactly that part of the element.
            EXPECT_EQ(row.Element->QueryObject(orra::IElement::ClassType()), static_cast<const void*>(row.Element));
            void* ndb = row.Element->QueryObject(orra::NdbObject::ClassType());
            ASSERT_NE(ndb, nullptr);
            // The void* is first read as NdbObject, the type that was asked for, and only then
            // cast across. Reading it directly as IElement would be wrong if the two parts lie at
            // different addresses.
            EXPECT_EQ(dynamic_cast<const orra::IElement*>(static_cast<orra::NdbObject*>(ndb)), row.Element);
            // A null type name is a legal question and is answered with null, as is a type that no
            // element has.
            EXPECT_EQ(row.Element->QueryObject(nullptr), nullptr);
            EXPECT_EQ(row.Element->QueryObject(orra::ICalculator::ClassType()), nullptr);
            for (size_t i = 0; i < 7; ++i)
                EXPECT_EQ(row.Element->QueryObject(types[i]) != nullptr, row.Answers[i]) << types[i];
        }

        // Answers are the sub-objects named.
        EXPECT_EQ(generic->QueryObject(orra::IGenericElement::ClassType()), static_cast<void*>(generic));
        // Casts to exactly the type that was queried and then uses it, which shows that the
        // pointer is a working interface and not just non-null.
        auto* asPlane = static_cast<orra::IReferencePlane*>(plane->QueryObject(orra::IReferencePlane::ClassType()));
        ASSERT_NE(asPlane, nullptr);
        EXPECT_EQ(asPlane->GetReferencePlaneRdId().ObjectId, plane->GetElementId());
        EXPECT_EQ(asPlane->GetReferencePlaneRdId().ExtraId, -1);
    }

    TEST_F(HostElementModelTest, LinkProxyAnswersTheLinkedElementWhileItLives)
    {
        // Lives in the test body and so dies before the fixture's document, which still holds the
        // proxy. The test does not ask the proxy for its element after that.
        orra::Document linked;
        orra::PlainElement* linkedWall = kivtest::CreateWallLikeElement(linked, Vector3d(0, 0, 0), Vector3d(0, 4, 0));

        orra::PlainElement* proxy =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT);
        // The implementation id marks the element as a link proxy in its basic information, while
        // the role makes QueryObject answer the interface. They are separate settings and the
        // proxy gets both.
        proxy->GetBasicInformation()->SetImplementationUid(orra::ILinkElementProxy::GetImplementationUid());
        proxy->AddRole(orra::ElementRole::LinkElementProxy);
        // The link is given as a document and an id.
        proxy->SetLinkedElement(&linked, linkedWall->GetElementId());

        auto* asProxy =
            static_cast<const orra::ILinkElementProxy*>(proxy->QueryObject(orra::ILinkElementProxy::ClassType()));
        ASSERT_NE(asProxy, nullptr);
        EXPECT_EQ(asProxy->GetLinkedElement(), linkedWall);
        linked.DeleteElement(linkedWall->GetElementId());
        // Once the linked element is deleted the proxy answers null and not a stale pointer, so
        // callers have to check each answer.
        EXPECT_EQ(asProxy->GetLinkedElement(), nullptr);

        // Takes away the interface while the element itself stays.
        proxy->RemoveRole(orra::ElementRole::LinkElementProxy);
        EXPECT_EQ(proxy->QueryObject(orra::ILinkElementProxy::ClassType()), nullptr);
    }

    // ---- Styles, built-in object answers, data ids ----

    TEST_F(HostElementModelTest, StyleManagerAnswersItsTablesUnlessRemoved)
    {
        orra::IGraphicsStyleManager* manager = m_document->GetGraphicsStyleManager();
        ASSERT_NE(manager, nullptr);
        using orra::BuiltInCategoryUniIdentities::BICU_WALL;
        EXPECT_EQ(manager->GetGraphicsStyleIdByCategoryUid(BICU_WALL), ElementId::InvalidID);
        // The tables are filled through the host's own manager class and read through the
        // plug-in's interface, so both must lead to the same data.
        m_document->GetHostGraphicsStyleManager()->SetGraphicsStyleIdForCategory(BICU_WALL, ElementId(42));
        m_document->GetHostGraphicsStyleManager()->SetGraphicsStyleIdForName(L"thin", ElementId(43));
        EXPECT_EQ(manager->GetGraphicsStyleIdByCategoryUid(BICU_WALL), ElementId(42));
        // A category without an entry keeps answering the invalid id after another one was set.
        EXPECT_EQ(manager->GetGraphicsStyleIdByCategoryUid(orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE),
                  ElementId::InvalidID);
        EXPECT_EQ(m_document->GetHostGraphicsStyleManager()->GetGraphicsStyleIdByName(L"thin"), ElementId(43));

        m_document->SetGraphicsStyleManagerRemoved(true);
        EXPECT_EQ(m_document->GetGraphicsStyleManager(), nullptr);
        m_document->SetGraphicsStyleManagerRemoved(false);
        // Removal only hides the manager: the same object is back when the switch is turned off.
        EXPECT_EQ(m_document->GetGraphicsStyleManager(), manager);
    }

    TEST_F(HostElementModelTest, BuiltInClassGuidIsTheSchemaClassGuid)
    {
        TestExternalObject withoutSchema(nullptr);
        EXPECT_TRUE(withoutSchema.GetClassGuid() == orra::GuidUtils::GetInvalid());
        EXPECT_EQ(withoutSchema.GetSerializationBehavior(), orra::DbSerializationBehavior::BuiltIn);
        EXPECT_EQ(withoutSchema.GetCloneBehavior(), orra::DbCloneBehavior::BuiltIn);
        // Null is accepted and gives the same invalid Guid as an object without a schema.
        EXPECT_TRUE(orra::DbObjectUtils::GetClassGuidThroughBuiltInMethod(nullptr) == orra::GuidUtils::GetInvalid());

        const std::vector<const orra::NdbClassSchema*>& schemas =
            orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas();
        ASSERT_FALSE(schemas.empty()) << "the plug-in linked into this program registers its schemas at load";
        // A minimal object whose schema is chosen at run time, so each registered schema can be
        // tried without creating the plug-in's own classes.
        struct WithSchema : orra::NdbObject
        {
            explicit WithSchema(const orra::NdbClassSchema* schema) : Schema(schema) {}
            const orra::NdbClassSchema* GetClassSchema() const override { return Schema; }
            const orra::NdbClassSchema* Schema;
        };
        for (const orra::NdbClassSchema* schema : schemas)
        {
            WithSchema object(schema);
            // The Guid comes from the schema's class id, so an object's class can be found again
            // from the Guid alone.
            EXPECT_TRUE(orra::DbObjectUtils::GetClassGuidThroughBuiltInMethod(&object) ==
                        schema->GetClassId().GetGuid());
        }
    }

    TEST(HostRegenDataIdCreator, OneIdPerPairCountingFromOne)
    {
        // The counter covers the whole program, including registrations by the plug-in and by
        // other tests, so only the difference can be checked. The same holds for a, b and c, whose
        // actual numbers are not fixed.
        const uint64_t callsBefore = orra::IRegeneratorDataIdCreator::GetCallCount();
        const int a = orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"kivtest.Data", L"kivtest.ClassA");
        const int b = orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"kivtest.Data", L"kivtest.ClassB");
        // Swaps the two names; a lookup key that joined them without regard to order would give
        // the first id again.
        const int c = orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"kivtest.ClassA", L"kivtest.Data");
        // A known pair gets its old id back and adds no entry, but it still counts as a call,
        // hence four calls for three ids.
        EXPECT_EQ(orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"kivtest.Data", L"kivtest.ClassA"), a);
        EXPECT_NE(a, b);
        EXPECT_NE(a, c) << "data name and class name are not interchangeable";
        EXPECT_EQ(orra::IRegeneratorDataIdCreator::GetCallCount(), callsBefore + 4);
        EXPECT_EQ(orra::IRegeneratorDataIdCreator::FindRegenDataId(L"kivtest.Data", L"kivtest.ClassB"), b);
        // Looking up an unknown pair answers -1 and does not register it.
        EXPECT_EQ(orra::IRegeneratorDataIdCreator::FindRegenDataId(L"kivtest.Never", L"kivtest.Never"), -1);

        const std::vector<orra::IRegeneratorDataIdCreator::Entry> entries =
            orra::IRegeneratorDataIdCreator::GetEntries();
        // The entry at index i has the id i + 1, so ids run without gaps and the list can serve as
        // a table from id to names.
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].DataId, static_cast<int>(i) + 1);
        const orra::IRegeneratorDataIdCreator::Entry* entry = orra::IRegeneratorDataIdCreator::FindEntry(b);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->DataName, L"kivtest.Data");
        EXPECT_EQ(entry->ClassName, L"kivtest.ClassB");
        // Zero lies just below the first id, so it finds nothing.
        EXPECT_EQ(orra::IRegeneratorDataIdCreator::FindEntry(0), nullptr);
    }

    TEST(HostRegenDataId, EqualityAndHashUseAllThreeParts)
    {
        const RegenDataId base(ElementId(5), 3, -1);
        // Each variant differs from the base in one part: object id, data id or extra id.
        const RegenDataId variants[] = {RegenDataId(ElementId(6), 3, -1), RegenDataId(ElementId(5), 4, -1),
                                        RegenDataId(ElementId(5), 3, 0)};
        std::hash<RegenDataId> hash;
        EXPECT_TRUE(base == RegenDataId(ElementId(5), 3, -1));
        // Equal ids must have equal hashes or hashed containers would lose them. For the variants
        // only inequality is checked, since different ids may share a hash.
        EXPECT_EQ(hash(base), hash(RegenDataId(ElementId(5), 3, -1)));
        for (const RegenDataId& v : variants)
        {
            EXPECT_FALSE(base == v);
            EXPECT_TRUE(base != v);
        }
    }

    // ---- Data-change notifications touch elements ----

    TEST_F(HostElementModelTest, NotificationsOnOwnedObjectsMakeTheirElementStale)
    {
        TestExternalObject* object = nullptr;
        orra::IGenericElement* generic = CreateGeneric(object);
        ASSERT_NE(generic, nullptr);
        // Kept as a plain pointer so the test can notify through it; the wall owns it from the
        // next statement on. It has no log, because it is destroyed with the fixture's document.
        auto* component = new TestViewComponent(nullptr, "view"); // outlives this scope
        m_wall->SetElementViewSpecificShapeComponent(
            orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(component));
        // Creating the element and installing the component leave staleness behind. It is cleared
        // here so that the notifications below are the sole cause of what is seen.
        m_document->Regenerate();
        ASSERT_FALSE(Regenerator().IsElementStale(generic->GetElementId()));
        ASSERT_FALSE(Regenerator().IsElementStale(m_wall->GetElementId()));

        struct Case
        {
            const char* Name;
            // Runs one notification; Expected names the element that must become stale from it,
            // which is the owner and not the object that was notified.
            std::function<void()> Notify;
            ElementId Expected;
        };
        const std::vector<Case> cases = {
            {"external object, full write", [&] { object->NotifyChange(); }, generic->GetElementId()},
            {"external object, write mark only", [&] { object->MarkForWrite(); }, generic->GetElementId()},
            {"component", [&] { component->NotifyChange(); }, m_wall->GetElementId()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            c.Notify();
            EXPECT_TRUE(Regenerator().IsElementStale(c.Expected));
            // Clears the staleness again, so the next case starts from a fresh element. Two cases
            // expect the same element, and the second would pass on the first one's mark
            // otherwise.
            m_document->Regenerate();
            EXPECT_FALSE(Regenerator().IsElementStale(c.Expected));
        }

        // Validation alone and objects without owner touch nothing, and do not fail.
        orra::NdbDataChangeUtils::ValidatePropertyChange(object);
        // Has no owner, so the notification has no element to reach and must pass quietly.
        TestExternalObject orphan(nullptr);
        orphan.NotifyChange();
        // Covers both calls above: validation of an owned object and the full sequence on one
        // without an owner.
        EXPECT_FALSE(Regenerator().IsElementStale(generic->GetElementId()));
        EXPECT_FALSE(Regenerator().IsElementStale(m_wall->GetElementId()));
    }

    // ---- The default regeneration component ----

    TEST_F(HostElementModelTest, DefaultRegenerationComponentAnswersTrueAndRecordsItsOwner)
    {
        // The test owns this component and does not install it, so the owner has to be set by hand
        // below and the component outlives that owner.
        orra::OwnerPtr<orra::IElementRegenerationComponent> component =
            orra::IElementRegenerationComponent::CreateDefaultRegenerationComponent();
        ASSERT_TRUE(component);
        EXPECT_TRUE(component->CanHaveRegenData());
        EXPECT_TRUE(component->CanHaveCalculators());
        EXPECT_EQ(component->GetOwnerElement(), nullptr);
        // The answer must be the address of the interface part itself, which is what the owning
        // pointer holds.
        EXPECT_EQ(component->QueryObject(orra::IElementRegenerationComponent::ClassType()),
                  static_cast<void*>(component.get()));
        EXPECT_NE(component->QueryObject(orra::INoElementIdDbObject::ClassType()), nullptr);
        EXPECT_EQ(component->QueryObject(orra::IElementViewSpecificShapeComponent::ClassType()), nullptr);

        orra::PlainElement* owner = m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        EXPECT_TRUE(component->SetOwnerElement(owner));
        EXPECT_EQ(component->GetOwnerElement(), owner);

        orra::CalculatorCollection collection;
        component->GetCalculators(&collection);
        // By default nothing is added, so the same collection can be passed again below and still
        // end with exactly one calculator.
        EXPECT_EQ(collection.GetCalculatorCount(), 0);

        // A static switch that affects the default components of the whole program. It is turned
        // off directly after the one call, before an assertion can leave the test with it on.
        orra::DefaultRegenerationComponent::SetAddsCalculator(true);
        component->GetCalculators(&collection);
        orra::DefaultRegenerationComponent::SetAddsCalculator(false);
        ASSERT_EQ(collection.GetCalculatorCount(), 1);
        const orra::ICalculator* calculator = collection.GetCalculator(0);
        // The calculator's own data id and document are derived from the owner, so the owner must
        // be set before calculators are collected.
        EXPECT_EQ(calculator->GetRegenDataId().ObjectId, owner->GetElementId());
        EXPECT_EQ(calculator->GetDocument(), m_document.get());
        std::vector<RegenDataId> inputs;
        calculator->ReportInputDataIds(inputs);
        EXPECT_TRUE(inputs.empty());

        // Deletes the owner while the component and the collected calculator still exist; from
        // here on only the component is asked.
        m_document->DeleteElement(owner->GetElementId());
        EXPECT_EQ(component->GetOwnerElement(), nullptr) << "the owner is held weakly";
    }
}
