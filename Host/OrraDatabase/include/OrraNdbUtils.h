#pragma once
// Data-change notifications and schema-driven object copies.
#include <cstdint>
#include <string>
#include <vector>

#include "OrraJournal.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class NdbObject;

    enum class NdbChangeKind
    {
        Validate,
        PreChange,
        PostChange
    };

    struct NdbChangeRecord
    {
        NdbChangeKind Kind;
        // The object's address when it was notified (it may have died since): compare
        // ObjectSerial to tell objects apart.
        const NdbObject* Object;
        uint64_t ObjectSerial;
        // The object's ObjectKind text, interned (lives for the process).
        const char* ObjectKind;
    };

    // Every notified property write calls Validate, PreChange, (store), PostChange on the
    // object. All calls are journaled in order (a bounded journal, see OrraJournal.h); a
    // pre-change not followed by a post-change is counted per living object, never treated as an
    // error, and forgotten when the object dies.
    class NdbDataChangeUtils
    {
    public:
        static bool ValidatePropertyChange(const NdbObject* object);
        static void NotifyElementPreChange(const NdbObject* object);
        static void NotifyElementPostChange(const NdbObject* object);

        // Journal access for tests.
        static const std::vector<NdbChangeRecord>& GetRecords();
        // The kinds journaled for this (living) object, in order.
        static std::vector<NdbChangeKind> GetKindsFor(const NdbObject* object);
        static void ClearRecords();
        static int GetOpenPreChangeCount(const NdbObject* object);
        // Objects whose pre-changes still wait for a post-change.
        static size_t GetOpenPreChangeObjectCount();
        // Called by the persisted-object base when an object dies.
        static void ForgetObject(const NdbObject* object);
        static void SetValidateAnswer(bool answer);

        // A higher module that wants to see every pre-change and post-change notification of an
        // object with a change owner (the element model), called with that owner.
        using Listener = void (*)(NdbObject* changeOwner, NdbChangeKind kind);
        static void SetDataChangeListener(Listener listener);

    private:
        // Journals the call; answers the validation answer.
        static bool Record(const NdbObject* object, NdbChangeKind kind);
    };

    struct NdbCopyRecord
    {
        // The source's ObjectKind text, interned (lives for the process); "" without source.
        const char* SourceKind;
        bool Succeeded;
    };

    class NdbObjectCopyUtils
    {
    public:
        // A new object of the same class, made by its schema's factory, with every registered
        // property of the class and its schema ancestors copied. Empty on failure.
        static OwnerPtr<NdbObject> CopyObject(const NdbObject* source);

        // Copies an OwnerPtr<orra::IGraphicsNodeReference> slot (registered by the graphics-node module).
        using GraphicsNodeReferenceCopier = bool (*)(const void* sourceSlot, void* targetSlot);
        static void SetGraphicsNodeReferenceCopier(GraphicsNodeReferenceCopier copier);

        // Every copy asked for, in order (a bounded journal, see OrraJournal.h).
        static const std::vector<NdbCopyRecord>& GetRecords();
        static void ClearRecords();
        // Failure switches for tests: answer empty; answer an object made by another class's factory.
        static void SetFailCopies(bool fail);
        static void SetSubstituteFactory(OwnerPtr<NdbObject> (*factory)());
    };
}
