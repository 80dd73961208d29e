#pragma once
// Data-change notifications and schema-driven object copies.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
        const NdbObject* Object;
        std::string ObjectKind;
    };

    // Every notified property write calls Validate, PreChange, (store), PostChange on the
    // object. All calls are journaled in order; a pre-change not followed by a post-change is
    // counted, never treated as an error.
    class NdbDataChangeUtils
    {
    public:
        static bool ValidatePropertyChange(const NdbObject* object);
        static void NotifyElementPreChange(const NdbObject* object);
        static void NotifyElementPostChange(const NdbObject* object);

        // Journal access for tests.
        static const std::vector<NdbChangeRecord>& GetRecords();
        static std::vector<NdbChangeKind> GetKindsFor(const NdbObject* object);
        static void ClearRecords();
        static int GetOpenPreChangeCount(const NdbObject* object);
        static void SetValidateAnswer(bool answer);

        // A higher module that wants to see every notification (the element model).
        using Listener = std::function<void(const NdbObject*, NdbChangeKind)>;
        static void SetDataChangeListener(Listener listener);
    };

    struct NdbCopyRecord
    {
        std::string SourceKind;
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

        static const std::vector<NdbCopyRecord>& GetRecords();
        static void ClearRecords();
        // Failure switches for tests: answer empty; answer an object made by another class's factory.
        static void SetFailCopies(bool fail);
        static void SetSubstituteFactory(OwnerPtr<NdbObject> (*factory)());
    };
}
