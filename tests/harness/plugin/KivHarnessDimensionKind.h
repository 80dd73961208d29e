#pragma once
// What every dimension kind of the harness shares: its dimensions found among the tracked
// elements, the host's schema-driven copy of one compared with its source (the base's
// properties here, the kind's own in CompareCopy), their deletion, the check of a creation that
// had to be refused, and the checks of each dimension after every step (CheckDimension).
#include <memory>
#include <string>
#include <vector>

#include "KivHarnessPluginWorld.h"

namespace kivharness
{
    class DimensionKind : public HarnessKind
    {
    public:
        explicit DimensionKind(std::shared_ptr<PluginWorld> world) : m_world(std::move(world)) {}

        void Check(HarnessContext& context) override;
        // Deletes the kind's dimensions in every document.
        void ReleaseAll(HarnessContext& context) override;

    protected:
        virtual void CheckDimension(HarnessContext& context, const HarnessDocument& document,
                                    const TrackedElement& tracked) = 0;
        // The kind's own properties, compared between a dimension and its host copy.
        virtual void CompareCopy(HarnessContext& context, const kiv::TemporaryDimensionBase& source,
                                 const kiv::TemporaryDimensionBase& copy, const std::string& what) = 0;

        // An operation on one of the kind's dimensions in a random document; it finds nothing to
        // act on when the document has none.
        using DimensionAction = std::function<bool(HarnessContext&, HarnessDocument&, TrackedElement&)>;
        Operation OnOwn(std::string name, OperationClass operationClass, int weight, DimensionAction act);
        // The operations every dimension kind has: a host copy, a deletion.
        Operation CopyOperation(int weight);
        Operation DeleteOperation(int weight);
        // Whether the document has room for one more dimension of the kind.
        bool HasRoomFor(const HarnessDocument& document) const;
        // After a creation that had to be refused at its first checks: nothing was made, no
        // element was left, and the last warning is the one expected.
        static void ExpectRefused(HarnessContext& context, const HarnessDocument& document, bool made,
                                  size_t elementsBefore, const wchar_t* expectedWarning);

        std::shared_ptr<PluginWorld> m_world;

    private:
        bool Copy(HarnessContext& context, HarnessDocument& document, TrackedElement& tracked);
    };
}
