// The host's foundation services as the plug-in relies on them: interned strings, weak
// references, owner pointers and their deleters, and the schema-driven object copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <thread>
#include <vector>

#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraDebugMessage.h"
#include "OrraDevUtils.h"
#include "OrraNdbSchema.h"
#include "OrraNdbUtils.h"
#include "OrraUniqueString.h"
#include "OrraWeakReference.h"

namespace
{
    // The second text is put together at run time, so the two pointers can match only if the
    // lookup compares characters. Identical literals could share an address without any interning.
    TEST(HostUniqueString, EqualTextsGiveTheSamePointerForever)
    {
        const orra::UniqueString* a = orra::UniqueString::Find("kivtest::Interned", true);
        ASSERT_NE(a, nullptr);
        std::string sameText = std::string("kivtest::") + "Interned";
        const orra::UniqueString* b = orra::UniqueString::Find(sameText, true);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a->c_str(), b->c_str());
        EXPECT_EQ(a->GetContent(), "kivtest::Interned");

        // A different text must get a different entry. Without this check, a table that answered
        // one entry for everything would pass the lines above.
        const orra::UniqueString* other = orra::UniqueString::Find("kivtest::Other", true);
        EXPECT_NE(other->c_str(), a->c_str());
    }

    TEST(HostUniqueString, LookupWithoutCreationFindsOnlyInternedTexts)
    {
        // This holds only while nothing in the process interns this text with creation switched
        // on, so keep the literal out of other tests.
        EXPECT_EQ(orra::UniqueString::Find("kivtest::NeverInterned", false), nullptr);
        // The count covers the whole process, so it is compared as a difference. It grows by one
        // only if the text below is new to the process and nothing else interns a text between the
        // two reads.
        size_t before = orra::UniqueString::GetCount();
        const orra::UniqueString* created = orra::UniqueString::Find("kivtest::NowInterned", true);
        EXPECT_EQ(orra::UniqueString::GetCount(), before + 1);
        EXPECT_EQ(orra::UniqueString::Find("kivtest::NowInterned", false), created);
    }

    // Eight threads ask for the same new text at once. If two of them each created an entry, their
    // character pointers would differ and the final loop would show it.
    TEST(HostUniqueString, ConcurrentFirstUseInternsOnce)
    {
        // The vector gets its full size before any thread starts and is not resized afterwards.
        // Each thread writes its own element, so the writes need no lock.
        std::vector<const char*> seen(8, nullptr);
        std::vector<std::thread> threads;
        // The index is captured by value because the loop changes it while threads are still
        // starting. By reference, several threads could write the same slot or one past the end.
        for (size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, i] { seen[i] = orra::UniqueString::Find("kivtest::Raced", true)->c_str(); });
        // Joining makes the threads' writes visible here, so the slots may be read only after this
        // loop.
        for (std::thread& t : threads)
            t.join();
        for (const char* p : seen)
            EXPECT_EQ(p, seen[0]);
    }

    // Adds nothing to its base. It gives the tests a concrete type that they can create and delete
    // while watching the proxy.
    class Referent : public orra::WeakReferenceable
    {
    public:
        ~Referent() override = default;
    };

    // Follows the proxy's count by hand: 1 held by the referent, 2 after the explicit Ref, 1 again
    // after the referent is deleted, and 0 at the final UnRef.
    TEST(HostWeakReference, ProxyOutlivesItsReferentAndReportsItGone)
    {
        auto* referent = new Referent();
        orra::WeakReferenceable::Proxy* proxy = referent->GetOrCreateProxy();
        EXPECT_EQ(proxy, referent->GetOrCreateProxy()) << "one proxy per referent";
        // This reference keeps the proxy alive past the delete below. Without it, the referent
        // would hold the last one, and the later calls on the proxy would read freed memory.
        proxy->Ref();
        EXPECT_EQ(proxy->GetRefCount(), 2);
        EXPECT_TRUE(proxy->IsValid());
        EXPECT_EQ(proxy->Get(), referent);

        delete referent;
        EXPECT_FALSE(proxy->IsValid());
        EXPECT_EQ(proxy->Get(), nullptr);
        EXPECT_EQ(proxy->GetRefCount(), 1);
        proxy->UnRef(); // the last holder frees the proxy
    }

    TEST(HostWeakReference, WeakPtrCopiesShareTheProxyAndDieQuietly)
    {
        auto* referent = new Referent();
        orra::WeakPtr<Referent> first(referent);
        orra::WeakPtr<Referent> second = first;
        EXPECT_EQ(first.GetProxy(), second.GetProxy());
        // One count belongs to the referent and one to each of the two holders.
        EXPECT_EQ(first.GetProxy()->GetRefCount(), 3);
        EXPECT_EQ(second.Get(), referent);
        delete referent;
        EXPECT_EQ(first.Get(), nullptr);
        EXPECT_EQ(second.Get(), nullptr);
        // IsEmpty tells whether a holder has a proxy, not whether the referent is alive. This
        // holder still has its proxy after the delete, so it is not empty although Get answers
        // null. Code that needs the object must test Get.
        EXPECT_FALSE(first.IsEmpty());
        orra::WeakPtr<Referent> empty;
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_EQ(empty.Get(), nullptr);
    }

    // Assigning a holder to itself, or to another holder of the same proxy, keeps it and its count.
    TEST(HostWeakReference, AWeakPtrAssignedToItselfKeepsItsReferent)
    {
        auto* referent = new Referent();
        orra::WeakPtr<Referent> first(referent);
        // Through this reference, the next line assigns the holder to itself. An assignment that
        // cleared its target before reading the source would lose the proxy there.
        orra::WeakPtr<Referent>& alias = first;
        first = alias;
        EXPECT_EQ(first.Get(), referent);
        EXPECT_EQ(first.GetProxy()->GetRefCount(), 2) << "the referent's and this holder's";
        orra::WeakPtr<Referent> second(referent);
        // Both sides already hold the same proxy, so the count was 3 before this line and must be
        // 3 after it. Taking a reference without dropping the old one would give 4.
        second = first;
        EXPECT_EQ(second.Get(), referent);
        EXPECT_EQ(first.GetProxy()->GetRefCount(), 3);
        delete referent;
        EXPECT_EQ(first.Get(), nullptr);
    }

    // An interface without a virtual destructor, as several of the plug-in's are.
    class INoVirtualDestructor
    {
    public:
        // A pure virtual function makes the class polymorphic, so dynamic casts from it work.
        // Deleting a derived object through this type is still undefined behaviour, which is why
        // an owner pointer to it must remember how to destroy the concrete object.
        virtual int Answer() const = 0;
    };

    // Reports its destruction through a counter and owns heap memory. A destroy that skipped this
    // destructor would leave the counter unchanged and lose the vector's buffer.
    class Counted final : public INoVirtualDestructor
    {
    public:
        // The counter is borrowed and written in the destructor, so it must outlive the object.
        // The tests declare it before the owner pointers for that reason.
        explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
        ~Counted() { ++*m_destroyed; }
        int Answer() const override { return 42; }

    private:
        std::vector<int> m_payload = std::vector<int>(16, 7); // a leak here would show under the sanitizer
        int* m_destroyed;
    };

    // Takes the first place in TwoBases and so pushes the interface part away from the object's
    // start. The tag is read after a cast to show that the pointer landed on the right part.
    class SecondBase
    {
    public:
        virtual ~SecondBase() = default;
        int m_tag = 5;
    };

    // The interface is the second base, so a pointer to it differs from a pointer to the object.
    // With 8-byte pointers, the usual layout puts it at offset 16: a virtual table pointer, the
    // int tag and padding come first. A deleter must undo that shift before it frees the memory.
    class TwoBases final : public SecondBase, public INoVirtualDestructor
    {
    public:
        explicit TwoBases(int* destroyed) : m_destroyed(destroyed) {}
        ~TwoBases() override { ++*m_destroyed; }
        int Answer() const override { return 7; }

    private:
        int* m_destroyed;
    };

    TEST(HostOwnerPtr, DeletesTheConcreteObjectThroughAnInterfaceWithoutVirtualDestructor)
    {
        int destroyed = 0;
        // The destroy count is shared by the whole process and other tests raise it too, so only
        // the difference has a meaning.
        uint64_t destroysBefore = orra::OwnerPtrDeleter::GetDestroyCount();
        {
            orra::OwnerPtr<INoVirtualDestructor> p(new Counted(&destroyed));
            EXPECT_EQ(p->Answer(), 42);
            // The move leaves the source empty and the target as sole owner. Both go out of scope
            // at the brace, yet just one destroy may be counted.
            orra::OwnerPtr<INoVirtualDestructor> moved = std::move(p);
            EXPECT_FALSE(p);
            EXPECT_TRUE(moved);
        }
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyCount(), destroysBefore + 1);
    }

    // One object passes through three owner types, with a failed cast in between, and must be
    // destroyed exactly once at the end. The deleter has to reach the TwoBases destructor
    // whichever part the pointer stands at.
    TEST(HostOwnerPtr, UpCastAndDynamicCastKeepTheCreationDeleter)
    {
        int destroyed = 0;
        {
            orra::OwnerPtr<TwoBases> concrete(new TwoBases(&destroyed));
            // Kept for comparing addresses only. Ownership stays with the owner pointer, and the
            // next line empties that one.
            TwoBases* raw = concrete.get();
            orra::OwnerPtr<INoVirtualDestructor> asInterface = std::move(concrete);
            // The interface part is not at the object's start.
            EXPECT_NE(static_cast<void*>(asInterface.get()), static_cast<void*>(raw));

            // The cast takes its source as an lvalue and empties it only on success. The object is
            // a TwoBases, so asking for a Counted gives an empty result and the source must go on
            // owning it.
            orra::OwnerPtr<Counted> failed = orra::DynamicOwnerCast<Counted>(asInterface);
            EXPECT_FALSE(failed);
            EXPECT_TRUE(asInterface) << "a failed cast leaves the source owning";

            // A cast between sibling bases: neither type derives from the other, so the way leads
            // through the object's run-time type. Success moves the ownership, and the source is
            // empty afterwards.
            orra::OwnerPtr<SecondBase> cross = orra::DynamicOwnerCast<SecondBase>(asInterface);
            ASSERT_TRUE(cross);
            EXPECT_FALSE(asInterface);
            EXPECT_EQ(cross->m_tag, 5);
        }
        EXPECT_EQ(destroyed, 1);
    }

    // The journal is process-wide state. The test clears it before use, turns it on only around
    // the part it measures, then turns it off and empties it so that later tests start from the
    // default.
    TEST(HostOwnerPtr, TheDestroyJournalNamesTheCreationTypeWhileItIsOn)
    {
        int destroyed = 0;
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        // A temporary owner destroys its object while the journal is off. This raises the counter
        // to 1 but must add no entry.
        orra::OwnerPtr<INoVirtualDestructor>(new Counted(&destroyed)).reset();
        EXPECT_TRUE(orra::OwnerPtrDeleter::GetDestroyJournal().empty()) << "off by default";

        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        {
            orra::OwnerPtr<TwoBases> concrete(new TwoBases(&destroyed));
            orra::OwnerPtr<INoVirtualDestructor> asInterface = std::move(concrete);
            orra::OwnerPtr<INoVirtualDestructor> counted(new Counted(&destroyed));
        }
        // Released pointers leave the deleter's hands, so the plain delete on the next line must
        // not appear in the journal even though it is still on.
        orra::OwnerPtr<int> released(new int(3));
        delete released.release(); // given up: no Destroy call
        // Turning the journal off stops the recording but keeps the entries already made, which
        // the comparison below reads.
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);

        // Destroyed in reverse order of declaration, each as the type it was created as.
        EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyJournal(),
                  std::vector<std::string>({"(anonymous namespace)::Counted", "(anonymous namespace)::TwoBases"}));
        // One object was destroyed before the journal was on and two while it was on.
        EXPECT_EQ(destroyed, 3);
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        EXPECT_TRUE(orra::OwnerPtrDeleter::GetDestroyJournal().empty());
    }

    // A first base large enough to put the next base beyond the places that have shared deleters.
    class LargeFirstBase
    {
    public:
        virtual ~LargeFirstBase() = default;
        // With an 8-byte virtual table pointer in front, these 200 bytes put the next base at
        // offset 208 in the usual layout.
        char m_bytes[200] = {};
    };

    // Has the same shape as TwoBases but with the interface part far from the start. The tests use
    // it where the deleter has to be one object's own and not a shared one.
    class FarInterface final : public LargeFirstBase, public INoVirtualDestructor
    {
    public:
        explicit FarInterface(int* destroyed) : m_destroyed(destroyed) {}
        ~FarInterface() override { ++*m_destroyed; }
        int Answer() const override { return 9; }

    private:
        std::vector<int> m_payload = std::vector<int>(16, 7);
        int* m_destroyed;
    };

    // A part with a virtual destructor that does not start its object.
    class Tail
    {
    public:
        virtual ~Tail() = default;
    };

    // Handed to an owner pointer as a Tail pointer, so the concrete type is not known at that
    // point. Destruction then relies on the virtual destructor of Tail, and the journal names Tail
    // instead of this class.
    class HeadAndTail final : public SecondBase, public Tail
    {
    public:
        explicit HeadAndTail(int* destroyed) : m_destroyed(destroyed) {}
        ~HeadAndTail() override { ++*m_destroyed; }

    private:
        int* m_destroyed;
    };

    // Deleters are compared by address to see whether they are shared. The owner pointer is taken
    // by reference, so looking at it moves no ownership.
    template <class T>
    const orra::OwnerPtrDeleter* DeleterOf(const orra::OwnerPtr<T>& p)
    {
        return orra::OwnerPtrAccess::GetDeleter(p);
    }

    // A deleter is shared by objects with the same creation type that are held at the same place
    // inside the object. If either differs, so does the deleter. The journal shows at the end that
    // sharing does not mix up the types.
    TEST(HostOwnerPtr, ObjectsMadeAtTheirStartShareOneDeleterPerTypeAndPlace)
    {
        int destroyed = 0;
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        {
            orra::OwnerPtr<INoVirtualDestructor> a(new Counted(&destroyed));
            orra::OwnerPtr<INoVirtualDestructor> b(new Counted(&destroyed));
            EXPECT_EQ(DeleterOf(a), DeleterOf(b)) << "made as the same type, held at the same place";

            // Held at the interface part of a two-base object, within the shared range.
            orra::OwnerPtr<INoVirtualDestructor> c(new TwoBases(&destroyed));
            // The second object of the pair is what shows sharing: both are TwoBases held at the
            // interface part, so their deleters must be the same one.
            orra::OwnerPtr<INoVirtualDestructor> d(new TwoBases(&destroyed));
            EXPECT_EQ(DeleterOf(c), DeleterOf(d));
            orra::OwnerPtr<TwoBases> e(new TwoBases(&destroyed));
            EXPECT_NE(DeleterOf(e), DeleterOf(c)) << "another place in the object";
            // The source was held at the object's start with that place's deleter. Its pointer now
            // stands at the interface part, so keeping the old deleter would apply the wrong shift
            // when the object is destroyed.
            orra::OwnerPtr<INoVirtualDestructor> moved = std::move(e);
            EXPECT_EQ(DeleterOf(moved), DeleterOf(c)) << "an up-cast takes the deleter of the new place";

            // Beyond the shared range, and a part that does not start its object: deleters of
            // their own, one per object.
            orra::OwnerPtr<INoVirtualDestructor> far1(new FarInterface(&destroyed));
            orra::OwnerPtr<INoVirtualDestructor> far2(new FarInterface(&destroyed));
            EXPECT_NE(DeleterOf(far1), DeleterOf(far2));
            // The cast comes before the owner pointer is built, so the constructor sees a Tail
            // pointer to the middle of an object and cannot tell where that object starts.
            orra::OwnerPtr<Tail> tail1(static_cast<Tail*>(new HeadAndTail(&destroyed)));
            orra::OwnerPtr<Tail> tail2(static_cast<Tail*>(new HeadAndTail(&destroyed)));
            EXPECT_NE(DeleterOf(tail1), DeleterOf(tail2));
        }
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
        // Two Counted, three TwoBases, two FarInterface and two HeadAndTail make nine. The pointer
        // that was moved from owns nothing and adds neither a destruction nor a journal entry.
        EXPECT_EQ(destroyed, 9);
        // Reverse order of declaration, each as the type it was created as.
        EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyJournal(),
                  std::vector<std::string>({"(anonymous namespace)::Tail", "(anonymous namespace)::Tail",
                                            "(anonymous namespace)::FarInterface", "(anonymous namespace)::FarInterface",
                                            "(anonymous namespace)::TwoBases", "(anonymous namespace)::TwoBases",
                                            "(anonymous namespace)::TwoBases", "(anonymous namespace)::Counted",
                                            "(anonymous namespace)::Counted"}));
        orra::OwnerPtrDeleter::ClearDestroyJournal();
    }

    // Ownership goes from the start of the object to a distant part and back, once by casts and
    // once by release. Each of the two objects must still be destroyed once and be journaled as
    // FarInterface.
    TEST(HostOwnerPtr, CastsThatMoveThePointerFarStillDestroyTheObjectOnceAsItsType)
    {
        int destroyed = 0;
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        {
            // Made at its start (shared), then up-cast beyond the shared range and back.
            orra::OwnerPtr<FarInterface> concrete(new FarInterface(&destroyed));
            orra::OwnerPtr<INoVirtualDestructor> asInterface = std::move(concrete);
            EXPECT_EQ(asInterface->Answer(), 9);
            // The source now stands at the interface part, and this cast brings the pointer back
            // to the object's start, since LargeFirstBase is the first base.
            orra::OwnerPtr<LargeFirstBase> first = orra::DynamicOwnerCast<LargeFirstBase>(asInterface);
            ASSERT_TRUE(first);
            // The static cast takes its source as an rvalue and does no run-time check, so the
            // caller must know the real type. Here the object was created as a FarInterface.
            orra::OwnerPtr<FarInterface> back = orra::StaticOwnerCast<FarInterface>(std::move(first));
            EXPECT_EQ(back->Answer(), 9);

            // Given up far from the start, then owned again as what it was made as.
            orra::OwnerPtr<INoVirtualDestructor> given(new FarInterface(&destroyed));
            // The released pointer still stands at the interface part. The static cast takes the
            // base offset off again, so the new owner gets the object's real start.
            FarInterface* raw = static_cast<FarInterface*>(given.release());
            EXPECT_EQ(destroyed, 0);
            orra::OwnerPtr<FarInterface> again(raw);
        }
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyJournal(),
                  std::vector<std::string>(2, "(anonymous namespace)::FarInterface"));
        orra::OwnerPtrDeleter::ClearDestroyJournal();
    }

    TEST(HostOwnerPtr, ReleaseGivesUpOwnershipWithoutDestroying)
    {
        int destroyed = 0;
        orra::OwnerPtr<INoVirtualDestructor> p(new Counted(&destroyed));
        INoVirtualDestructor* raw = p.release();
        EXPECT_FALSE(p);
        EXPECT_EQ(destroyed, 0);
        // After the release, the caller must delete the object as its concrete type. Deleting
        // through the interface would be undefined, because that has no virtual destructor.
        delete static_cast<Counted*>(raw);
        EXPECT_EQ(destroyed, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Schema-driven copy of a small class hierarchy with every property kind.
namespace kivtest
{
    // The underlying type is fixed so that it agrees with the int32_t type name given when the
    // Kind property is registered. The non-zero value lets a copied value be told from a default
    // one.
    enum class Mode : int32_t
    {
        A = 0,
        B = 7
    };

    // The object owned by CopyDerived. It has a schema of its own, so a deep copy can go through
    // its registered property as well.
    class CopyChild : public orra::NdbObjectSchematic
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        CopyChild() = default;
        static void AddNdbPayloadProperty();
        orra::Vector3d Payload;
    };

    // The parent half of the hierarchy. Its properties form a chain of their own, and a copy of
    // the derived class has to follow the parent link to reach them.
    class CopyBase : public orra::NdbObjectSchematic
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        CopyBase() = default;
        static void AddNdbpOwnerProperty();
        static void AddNdbpDocProperty();
        static void AddNdbIdProperty();
        static void AddNdbScaleProperty();
        orra::IElement* pOwner = nullptr;
        orra::IDocument* pDoc = nullptr;
        orra::ElementId Id;
        double Scale = 1.0;
        // Left out of the property chain on purpose: a copy must show 3.0 here whatever the source
        // holds.
        double NotPersisted = 3.0;
    };

    // Adds a vector, a coordinate frame, a bool, an enum and an owned object, so that each kind of
    // property goes through the copy at least once.
    class CopyDerived : public CopyBase
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        CopyDerived() = default;
        static void AddNdbPointProperty();
        static void AddNdbFrameProperty();
        static void AddNdbFlagProperty();
        static void AddNdbKindProperty();
        static void AddNdbChildProperty();
        orra::Vector3d Point;
        orra::Coordinate3d Frame;
        bool Flag = false;
        Mode Kind = Mode::A;
        orra::OwnerPtr<CopyChild> Child;
        // Has no property, so it is not carried over from the source. A fresh copy starts at 0,
        // and the value read later counts the calls made on the copy itself.
        int OnClonedCalls = 0;
        void OnCloned() override { ++OnClonedCalls; }
    };

    // Each class definition names its parent, its id text and the first property function. Each
    // property line then names the next function, and KIV_NDB_NO_PROPERTY ends the chain. A new
    // member needs a declaration in the class, a property line here and a link from the line
    // before it, or the chain passes it by.
    KIV_NDB_CLASS_DEFINE(CopyChild, "kivtest::CopyChild", orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"6A1F0000 - 0000 - 4000 - 8000 - 000000000001", AddNdbPayloadProperty)
    KIV_NDB_PROPERTY(CopyChild, "kivtest::CopyChild", Payload, L"orra::Vector3d", KIV_NDB_NO_PROPERTY)

    KIV_NDB_CLASS_DEFINE(CopyBase, "kivtest::CopyBase", orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"6A1F0000 - 0000 - 4000 - 8000 - 000000000002", AddNdbpOwnerProperty)
    KIV_NDB_RAW_POINTER_PROPERTY(CopyBase, "kivtest::CopyBase", pOwner, L"orra::IElement*", AddNdbpDocProperty)
    KIV_NDB_RAW_POINTER_PROPERTY(CopyBase, "kivtest::CopyBase", pDoc, L"orra::IDocument*", AddNdbIdProperty)
    KIV_NDB_PROPERTY(CopyBase, "kivtest::CopyBase", Id, L"ElementId", AddNdbScaleProperty)
    KIV_NDB_PROPERTY(CopyBase, "kivtest::CopyBase", Scale, L"double", KIV_NDB_NO_PROPERTY)

    KIV_NDB_CLASS_DEFINE(CopyDerived, "kivtest::CopyDerived", CopyBase, "kivtest::CopyBase",
                         L"6A1F0000 - 0000 - 4000 - 8000 - 000000000003", AddNdbPointProperty)
    KIV_NDB_PROPERTY(CopyDerived, "kivtest::CopyDerived", Point, L"orra::Vector3d", AddNdbFrameProperty)
    KIV_NDB_PROPERTY(CopyDerived, "kivtest::CopyDerived", Frame, L"orra::Coordinate3d", AddNdbFlagProperty)
    KIV_NDB_PROPERTY(CopyDerived, "kivtest::CopyDerived", Flag, L"Bool", AddNdbKindProperty)
    KIV_NDB_PROPERTY(CopyDerived, "kivtest::CopyDerived", Kind, L"int32_t", AddNdbChildProperty)
    KIV_NDB_PROPERTY(CopyDerived, "kivtest::CopyDerived", Child, L"orra::OwnerPtr<CopyChild>", KIV_NDB_NO_PROPERTY)

    struct RegisterCopyClasses
    {
        RegisterCopyClasses()
        {
            // The derived class first: a parent may register after its children.
            CopyDerived::AddNdbSchema();
            CopyBase::AddNdbSchema();
            CopyChild::AddNdbSchema();
        }
    };
}

namespace
{
    // The function-local static runs the registration once per process, at the first call. Every
    // copy test calls this first, so the tests can run alone or in any order.
    void EnsureCopyClassesRegistered() { static kivtest::RegisterCopyClasses s_registered; }

    TEST(HostObjectCopy, CopiesEveryRegisteredPropertyOfTheClassAndItsParents)
    {
        EnsureCopyClassesRegistered();
        // Every member below gets a value unlike its default, so a property that the copy skipped
        // would show up as a default in the checks.
        kivtest::CopyDerived source;
        source.pOwner = reinterpret_cast<orra::IElement*>(&source); // any non-null address
        source.pDoc = reinterpret_cast<orra::IDocument*>(&source);
        source.Id = orra::ElementId(77);
        source.Scale = 2.5;
        source.NotPersisted = 9.0;
        source.Point = orra::Vector3d(1, 2, 3);
        source.Frame = orra::Coordinate3d(orra::Vector3d(4, 5, 6), orra::Vector3d(0, 1, 0), orra::Vector3d(-1, 0, 0));
        source.Flag = true;
        source.Kind = kivtest::Mode::B;
        source.Child = orra::OwnerPtr<kivtest::CopyChild>(new kivtest::CopyChild());
        source.Child->Payload = orra::Vector3d(8, 9, 10);

        // The copy comes back owned as the root type. The dynamic cast below checks that an object
        // of the source's own class was created, and the resulting raw pointer is valid only while
        // this owner lives.
        orra::OwnerPtr<orra::NdbObject> copied = orra::NdbObjectCopyUtils::CopyObject(&source);
        ASSERT_TRUE(copied);
        auto* copy = dynamic_cast<kivtest::CopyDerived*>(copied.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &source);
        // Parent properties.
        EXPECT_EQ(copy->pOwner, nullptr) << "the owner element is never copied";
        // Both pointers are registered with the same macro and are non-null in the source, yet
        // only the document one may arrive in the copy.
        EXPECT_EQ(copy->pDoc, source.pDoc) << "the document pointer is copied as it is";
        EXPECT_EQ(copy->Id, orra::ElementId(77));
        EXPECT_DOUBLE_EQ(copy->Scale, 2.5);
        EXPECT_DOUBLE_EQ(copy->NotPersisted, 3.0) << "members without property keep the constructor's value";
        // Own properties.
        EXPECT_EQ(copy->Point, orra::Vector3d(1, 2, 3));
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(copy->Frame, source.Frame));
        EXPECT_TRUE(copy->Flag);
        EXPECT_EQ(copy->Kind, kivtest::Mode::B);
        ASSERT_TRUE(copy->Child);
        // Different addresses with equal payloads show a deep copy. Two owners of one child would
        // also destroy it twice.
        EXPECT_NE(copy->Child.get(), source.Child.get()) << "owned objects are copied deeply";
        EXPECT_EQ(copy->Child->Payload, orra::Vector3d(8, 9, 10));
        EXPECT_EQ(copy->OnClonedCalls, 1);
    }

    TEST(HostObjectCopy, EmptyOwnedObjectStaysEmptyAndFailuresAnswerEmpty)
    {
        EnsureCopyClassesRegistered();
        kivtest::CopyDerived source;
        orra::OwnerPtr<orra::NdbObject> copy = orra::NdbObjectCopyUtils::CopyObject(&source);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(static_cast<kivtest::CopyDerived*>(copy.get())->Child);

        EXPECT_FALSE(orra::NdbObjectCopyUtils::CopyObject(nullptr));
        // The base class itself, with no schema registered for it in this file. Copying it must
        // answer an empty owner, just as a null source does.
        orra::NdbObjectSchematic withoutSchema;
        EXPECT_FALSE(orra::NdbObjectCopyUtils::CopyObject(&withoutSchema));

        // This switch is shared by all copies in the process and has to be turned off again, or
        // later copies would fail too. The check between uses EXPECT, which lets the test go on to
        // the reset after a failure.
        orra::NdbObjectCopyUtils::SetFailCopies(true);
        EXPECT_FALSE(orra::NdbObjectCopyUtils::CopyObject(&source));
        orra::NdbObjectCopyUtils::SetFailCopies(false);
        // The record at the back must be a failed one, although the first copy in this test
        // succeeded. Its source kind is the schematic base type's name, not that of CopyDerived.
        const auto& records = orra::NdbObjectCopyUtils::GetRecords();
        ASSERT_FALSE(records.empty());
        EXPECT_FALSE(records.back().Succeeded);
        EXPECT_STREQ(records.back().SourceKind, "orra::NdbObjectSchematic");
    }

    TEST(HostSchemaChange, PropertyChangeAtABadIndexIsNull)
    {
        orra::NdbClassSchemaChange change(2);
        change.AddPropertyChange(orra::NdbDeletePropertyChange(L"First"));
        change.AddPropertyChange(orra::NdbDeletePropertyChange(L"Second"));
        struct Case
        {
            size_t Index;
            const wchar_t* Name; // null: no record
        };
        // Index 2 is the first one past the end. SIZE_MAX guards against a bounds test that adds
        // one to the index, since that sum wraps to 0 and would pass.
        const Case cases[] = {{0, L"First"}, {1, L"Second"}, {2, nullptr}, {SIZE_MAX, nullptr}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Index);
            const orra::NdbPropertyChange* record = change.GetPropertyChange(c.Index);
            if (c.Name == nullptr)
                EXPECT_EQ(record, nullptr);
            else
            {
                // ASSERT leaves the test on null, so the next line does not dereference a missing
                // record.
                ASSERT_NE(record, nullptr);
                EXPECT_EQ(record->GetPropertyName(), c.Name);
            }
        }
    }

    // The value texts of dimensions: fixed notation, printf rounding, nothing added.
    TEST(HostNumberToText, FixedNotationWithTheGivenDecimals)
    {
        struct Case
        {
            double Value;
            int Precision;
            const wchar_t* Text;
        };
        // A tie exists only where the stored value is exactly halfway: 0.125 lies between 12 and
        // 13 hundredths and goes to the even 12, while 0.375 lies between 37 and 38 and goes to
        // 38. 99999999999.995 is stored slightly lower and rounds down. 1e20 is beyond a 64-bit
        // integer, so a method that scales into one needs another way for such values.
        const Case cases[] = {
            {12.5, 2, L"12.50"},
            {100.0, 2, L"100.00"},
            {99.999, 2, L"100.00"},
            {0.125, 2, L"0.12"}, // exactly halfway in binary: rounds to even
            {0.015, 2, L"0.01"}, // just below halfway in binary
            {-0.001, 2, L"-0.00"},
            {1234567.891, 2, L"1234567.89"}, // no grouping
            {1e20, 2, L"100000000000000000000.00"},
            {2.5, 0, L"2"},
            {3.5, 0, L"4"},
            {7.25, -3, L"7"},      // a negative precision counts as none
            {2.675, 2, L"2.67"},   // 2.67499999...
            {1.005, 2, L"1.00"},   // 1.00499999...
            {0.375, 2, L"0.38"},   // exactly halfway: rounds to even
            {-0.125, 2, L"-0.12"}, // exactly halfway, negative
            {-0.0, 2, L"-0.00"},   // the sign of a zero is kept
            {0.0, 0, L"0"},
            {4.00005, 4, L"4.0000"}, // 4.0000499999...
            {99999999999.995, 2, L"99999999999.99"},
            {1e11, 2, L"100000000000.00"},
            {0.5, 6, L"0.500000"},
            {5e-324, 2, L"0.00"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.Value << " / " << c.Precision);
            EXPECT_EQ(orra::StringUtil::ToWString(c.Value, c.Precision), c.Text);
        }
    }

    // The texts agree with the C library's formatting of the same value, digit for digit, on
    // values at every kind of rounding decision: exactly halfway in binary (odd multiples of
    // 2^-(precision + 1)), halfway in decimal (never exact in binary) and a few units in the last
    // place either side of both, at magnitudes up to 1e13, both signs.
    TEST(HostNumberToText, AgreesWithTheFormatterAtEveryRoundingDecision)
    {
        // A fixed start value makes every run test the same numbers, so a failure can be repeated.
        // It must not be zero, because the shifts and exclusive-ors below would then yield zero
        // forever.
        uint64_t state = 0x9E3779B97F4A7C15ULL;
        auto next = [&state]
        {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return state;
        };
        for (int precision = 0; precision <= 6; ++precision)
        {
            const double scale = std::pow(10.0, precision);
            for (int i = 0; i < 3000; ++i)
            {
                // One draw supplies all the choices for a value: bit 0 the sign, bit 1 the kind of
                // halfway point, and higher groups of bits the magnitude, the odd factor and the
                // nudge.
                const uint64_t r = next();
                // The shift binds tighter than the mask, so the exponent is 0 to 7. The largest
                // result is 999999 times 10^7, just under 1e13.
                const double whole =
                    static_cast<double>(r % 1000000) * std::pow(10.0, static_cast<double>(r >> 24 & 7));
                const double odd = static_cast<double>(2 * (r >> 32 & 0xFFF) + 1);
                // With precision 2, the first form can give 3 + 1/8 = 3.125, which is 312.5
                // hundredths and exact in binary. The second can give 267.5 / 100 = 2.675, halfway
                // in decimal but stored a little lower.
                double value =
                    (r >> 1 & 1) ? whole / scale + odd / std::ldexp(1.0, precision + 1) : (whole + 0.5) / scale;
                // Gives -3 to 4 steps. Zero leaves the value on the halfway point, and the others
                // move it to a neighbouring double on either side.
                const int nudge = static_cast<int>(r >> 56 & 7) - 3;
                for (int k = 0; k < std::abs(nudge); ++k)
                    value = std::nextafter(value, nudge < 0 ? 0.0 : 1e300);
                // The sign comes last because the nudge above treats the value as positive:
                // stepping towards 0.0 makes it smaller and stepping towards 1e300 makes it
                // larger.
                if (r & 1)
                    value = -value;
                wchar_t expected[512];
                // The result is negative on failure, so it is checked before it is turned into a
                // length. The longest texts here have about twenty characters, far below the
                // buffer's size.
                const int n = std::swprintf(expected, 512, L"%.*f", precision, value);
                ASSERT_GT(n, 0);
                ASSERT_EQ(orra::StringUtil::ToWString(value, precision), std::wstring(expected, static_cast<size_t>(n)))
                    << value << " / " << precision;
            }
        }
    }

    TEST(HostStringUtil, Utf8TextRoundTripsAndMalformedBytesStandForThemselves)
    {
        struct Case
        {
            std::wstring Wide;
            std::string Utf8;
        };
        // The cases cover sequences of one to four bytes: U+00E9 becomes C3 A9, the Chinese
        // characters take three bytes each and U+1F600 takes four. The last case puts a whole code
        // point into one wchar_t, so it needs a wchar_t wider than 16 bits.
        const Case cases[] = {
            {L"", ""},
            {L"plug-in.so", "plug-in.so"},
            {L"\u00e9", "\xc3\xa9"},
            {L"找不到定位信息，请定制构件参照点报告器",
             "\xe6\x89\xbe\xe4\xb8\x8d\xe5\x88\xb0\xe5\xae\x9a\xe4\xbd\x8d\xe4\xbf\xa1\xe6\x81\xaf\xef\xbc\x8c"
             "\xe8\xaf\xb7\xe5\xae\x9a\xe5\x88\xb6\xe6\x9e\x84\xe4\xbb\xb6\xe5\x8f\x82\xe7\x85\xa7\xe7\x82\xb9"
             "\xe6\x8a\xa5\xe5\x91\x8a\xe5\x99\xa8"},
            {std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xf0\x9f\x98\x80"},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(orra::StringUtil::ToUtf8(c.Wide), c.Utf8);
            EXPECT_EQ(orra::StringUtil::FromUtf8(c.Utf8), c.Wide);
        }
        // A lead byte without its continuation, at the end or before an ASCII byte.
        EXPECT_EQ(orra::StringUtil::FromUtf8("a\xe6\x89"), std::wstring(L"a") + wchar_t(0xe6) + wchar_t(0x89));
        // C3 announces a two-byte sequence, but x is no continuation byte. The lead byte becomes a
        // character of its own and decoding goes on at x, which must not be swallowed.
        EXPECT_EQ(orra::StringUtil::FromUtf8("\xc3x"), std::wstring(1, wchar_t(0xc3)) + L"x");
    }
}

namespace
{
    // Registrations belong to the scope they were made in; removing one scope's leaves the rest.
    TEST(HostRegistrationScope, RemovingAnOwnerRemovesOnlyWhatItRegistered)
    {
        // The library and the upgrade manager are process-wide, so what this test leaves in them
        // is still there when it runs again.
        orra::NdbClassSchemaLibraryOfCode* library = orra::NdbClassSchemaLibraryOfCode::GetInstance();
        orra::NdbUpgradeManager* upgrades = orra::NdbUpgradeManager::GetInstance();
        // Fresh ids on every run, so the test can repeat in one process.
        static int s_run = 0;
        ++s_run;
        // Builds an id from the run number and a digit: run 1 with digit 2 gives a first group of
        // 6A1F0001 and a last group ending in B2. The second argument must stay a single digit to
        // keep that group at twelve places.
        auto idText = [](int run, int which)
        {
            wchar_t text[64];
            std::swprintf(text, 64, L"6A1F%04X - 0000 - 4000 - 8000 - 0000000000B%d", run, which);
            return orra::ClassId(text);
        };
        const orra::ClassId outsideId = idText(s_run, 1);
        const orra::ClassId outerId = idText(s_run, 2);
        const orra::ClassId innerId = idText(s_run, 3);
        // Puts the same id into both registries, so each removal can be checked in both. No owner
        // is passed: the registration takes it from the scope that is current at the call.
        auto registerClass = [&](const orra::ClassId& id)
        {
            library->CreateClassSchema(orra::NdbObjectSchematic::GetClassId(), id, L"orra::NdbObjectSchematic",
                                       L"Scoped", nullptr, _GUID{}, L"ScopeTest", 8);
            upgrades->InsertClassSchemaChange(id, orra::NdbClassSchemaChange(2));
        };

        // Owner 0 means that no scope is open. This registration is the one that must survive all
        // the removals below.
        EXPECT_EQ(orra::NdbRegistrationScope::GetCurrentOwner(), 0u);
        registerClass(outsideId);
        // The owner numbers are kept outside the blocks because they are needed after the scopes
        // have ended. Closing a scope only restores the previous owner, and its registrations stay
        // until they are removed by number.
        orra::NdbRegistrationOwner outer = 0;
        orra::NdbRegistrationOwner inner = 0;
        {
            orra::NdbRegistrationScope outerScope;
            outer = outerScope.GetOwner();
            registerClass(outerId);
            {
                orra::NdbRegistrationScope innerScope;
                inner = innerScope.GetOwner();
                EXPECT_EQ(orra::NdbRegistrationScope::GetCurrentOwner(), inner);
                registerClass(innerId);
            }
            EXPECT_EQ(orra::NdbRegistrationScope::GetCurrentOwner(), outer) << "the outer scope is current again";
        }
        EXPECT_EQ(orra::NdbRegistrationScope::GetCurrentOwner(), 0u);
        EXPECT_NE(outer, inner);
        // The scope has ended but its class is still found. ASSERT protects the dereference on the
        // next line.
        ASSERT_NE(library->FindClassSchema(innerId), nullptr);
        EXPECT_EQ(library->FindClassSchema(innerId)->GetOwner(), inner);

        orra::NdbRegistrationScope::RemoveRegistrations(inner);
        EXPECT_EQ(library->FindClassSchema(innerId), nullptr);
        EXPECT_TRUE(upgrades->GetChanges(innerId).empty());
        EXPECT_NE(library->FindClassSchema(outerId), nullptr);
        EXPECT_EQ(upgrades->GetChanges(outerId).size(), 1u);

        // Removing owner 0 must do nothing. If it were treated like any other owner, everything
        // registered outside a scope would disappear.
        orra::NdbRegistrationScope::RemoveRegistrations(0);
        EXPECT_NE(library->FindClassSchema(outsideId), nullptr) << "registrations outside any scope stay";
        // The outer owner goes after the inner one here, and the registration made outside both
        // must still be in the library and the upgrade manager afterwards.
        orra::NdbRegistrationScope::RemoveRegistrations(outer);
        EXPECT_EQ(library->FindClassSchema(outerId), nullptr);
        EXPECT_TRUE(upgrades->GetChanges(outerId).empty());
        EXPECT_NE(library->FindClassSchema(outsideId), nullptr);
        EXPECT_EQ(upgrades->GetChanges(outsideId).size(), 1u);
    }
}
