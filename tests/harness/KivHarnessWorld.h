#pragma once
// The world of the randomized operation harness, the operations a step may run, and the kinds
// that offer them.
//
// Host headers only: the harness program (which does not link the plug-in) and the driver
// library (which reaches the plug-in through its exported interfaces) both compile this header,
// and hand each other the world through it.
//
// A kind is one thing the harness knows how to make, change and check: a scene element (views,
// walls, grids, reference planes, linked walls), a dimension kind, a reference kind, a service.
// Each kind lives in one class: its operations (each with a weight and a class), the checks it
// runs after every step, and what it gives up before a document goes or the plug-in is unloaded.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KivHarnessRandom.h"
#include "OrraDocument.h"
#include "OrraElementId.h"
#include "OrraRegenDataId.h"
#include "OrraVector.h"
#include "TuloMWAPWall.h"

namespace kivharness
{
    class HarnessKind;

    // At most this many tracked elements per document: creation stops there, deletion goes on.
    constexpr size_t kMaxTrackedElements = 80;

    // What the harness made an element as.
    enum class ElementRole
    {
        View,
        Wall,
        Grid,
        ReferencePlane,
        LinkProxy,
        Dimension
    };

    inline const char* RoleName(ElementRole role)
    {
        switch (role)
        {
        case ElementRole::View:
            return "view";
        case ElementRole::Wall:
            return "wall";
        case ElementRole::Grid:
            return "grid";
        case ElementRole::ReferencePlane:
            return "reference plane";
        case ElementRole::LinkProxy:
            return "link proxy";
        case ElementRole::Dimension:
            return "dimension";
        }
        return "?";
    }

    inline std::string IdText(const orra::ElementId& id) { return "#" + std::to_string(id.AsInt64()); }
    inline std::string IdText(const RegenDataId& id)
    {
        return "{" + std::to_string(id.ObjectId.AsInt64()) + ", " + std::to_string(id.DataId) + ", " +
               std::to_string(id.ExtraId) + "}";
    }
    inline std::string VectorText(const orra::Vector3d& v)
    {
        std::ostringstream out;
        out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
        return out.str();
    }

    // The parts joined into one text.
    template <class... Parts>
    std::string Text(const Parts&... parts)
    {
        std::ostringstream out;
        out.precision(17);
        (out << ... << parts);
        return out.str();
    }

    struct TrackedElement
    {
        orra::ElementId Id = orra::ElementId::InvalidID;
        ElementRole Role = ElementRole::Wall;
        // The kind that made the element.
        const HarnessKind* Kind = nullptr;
        // Dimensions: the view they were made in.
        orra::ElementId View = orra::ElementId::InvalidID;
        // Dimensions: the target element id last written. Link proxies: the linked wall.
        orra::ElementId Target = orra::ElementId::InvalidID;
        // Dimensions: the target they had when the host last collected what they read (at the
        // last regeneration); InvalidID before the first.
        orra::ElementId CollectedTarget = orra::ElementId::InvalidID;
    };

    // One host document with its linked document (the walls its proxies stand for), and what the
    // harness knows of both.
    struct HarnessDocument
    {
        // A number no other document of the run has.
        uint64_t Serial = 0;
        // Declared before Doc, so it is destroyed after it: the proxies of Doc point into it.
        std::unique_ptr<orra::Document> Linked;
        std::unique_ptr<orra::Document> Doc;
        // Every element the harness made in Doc and has not deleted, in order of creation.
        std::vector<TrackedElement> Elements;
        // The walls of Linked, in order of creation: those that exist, and all ever made.
        std::vector<orra::ElementId> LinkedWalls;
        std::vector<orra::ElementId> LinkedWallsEver;
        // Since the last regeneration of Doc: walls whose position or model shape changed, views
        // whose frame changed.
        std::vector<orra::ElementId> MovedSinceRun;
        std::vector<orra::ElementId> ViewsChangedSinceRun;
        // Elements of Doc deleted in the current step, and since the last regeneration (as they
        // were tracked).
        std::vector<orra::ElementId> DeletedThisStep;
        std::vector<TrackedElement> DeletedSinceRun;
        // Every element ever deleted from Doc, ascending.
        std::vector<orra::ElementId> DeletedIds;
        // The style elements the scene was made with; beyond them Doc holds only the styles of its
        // dimensions' current shapes.
        size_t SceneStyleCount = 0;

        std::vector<orra::ElementId> IdsOf(ElementRole role) const
        {
            std::vector<orra::ElementId> ids;
            for (const TrackedElement& element : Elements)
                if (element.Role == role)
                    ids.push_back(element.Id);
            return ids;
        }
        std::vector<const TrackedElement*> MadeBy(const HarnessKind* kind) const
        {
            std::vector<const TrackedElement*> made;
            for (const TrackedElement& element : Elements)
                if (element.Kind == kind)
                    made.push_back(&element);
            return made;
        }
        TrackedElement* Find(const orra::ElementId& id)
        {
            for (TrackedElement& element : Elements)
                if (element.Id == id)
                    return &element;
            return nullptr;
        }
        const TrackedElement* Find(const orra::ElementId& id) const
        {
            return const_cast<HarnessDocument*>(this)->Find(id);
        }
        bool IsLive(const orra::ElementId& id) const { return Doc->GetElement(id) != nullptr; }
        bool WasDeleted(const orra::ElementId& id) const
        {
            return std::binary_search(DeletedIds.begin(), DeletedIds.end(), id);
        }
        // Whether one more element may be made.
        bool HasRoom() const { return Elements.size() < kMaxTrackedElements; }
        // The data ids of an element's four positions.
        static bool IsPositionDataId(int dataId)
        {
            static const int s_ids[4] = {
                orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"Position1", L"ElementPosition"),
                orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"Position2", L"ElementPosition"),
                orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"Position3", L"ElementPosition"),
                orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"Position4", L"ElementPosition")};
            return std::find(std::begin(s_ids), std::end(s_ids), dataId) != std::end(s_ids);
        }
        // Whether a data id names an element that exists: one of Doc, or, for a position id (what
        // a linked wall's proxy reports is its linked element's), a wall of Linked.
        bool NamesLiveElement(const RegenDataId& id) const
        {
            return Doc->GetElement(id.ObjectId) != nullptr ||
                   (IsPositionDataId(id.DataId) && Linked->GetElement(id.ObjectId) != nullptr);
        }
        // Whether a data id may be one that a proxy reported for its linked wall, which may have
        // gone since (the host document is not told when an element of the linked one goes).
        bool MayNameLinkedWall(const RegenDataId& id) const
        {
            return IsPositionDataId(id.DataId) &&
                   std::binary_search(LinkedWallsEver.begin(), LinkedWallsEver.end(), id.ObjectId);
        }
    };

    // What the checks of a step found; the first finding ends the run.
    class Findings
    {
    public:
        void Fail(const std::string& text) { m_texts.push_back(text); }
        bool Any() const { return !m_texts.empty(); }
        const std::vector<std::string>& All() const { return m_texts; }

    private:
        std::vector<std::string> m_texts;
    };

    // What every operation and check is given.
    struct HarnessContext
    {
        HarnessRandom& Random;
        std::vector<std::unique_ptr<HarnessDocument>>& Documents;
        Findings& Found;
        // Figures the kinds count over the whole run, by name (printed in the summary).
        std::map<std::string, uint64_t>& Tallies;
        uint64_t Step = 0;
        bool Tracing = false;
        // While an operation runs with a host call failing: what it makes or copies may then be
        // empty (every other check still holds).
        bool HostFailureOn = false;

        // One line of the operation trace (printed only while tracing).
        void Trace(const std::string& text) const
        {
            if (Tracing)
                std::cout << "    [" << Step << "] " << text << "\n";
        }
        void Fail(const std::string& text) const { Found.Fail(text); }
        void Count(const std::string& figure) { ++Tallies[figure]; }

        HarnessDocument* RandomDocument()
        {
            HarnessDocument* document = Documents.empty() ? nullptr : Documents[Random.Below(Documents.size())].get();
            if (document != nullptr)
                Trace(Text("in document ", document->Serial));
            return document;
        }
        // A tracked element of the role; InvalidID when there is none.
        orra::ElementId RandomId(const HarnessDocument& document, ElementRole role)
        {
            std::vector<orra::ElementId> ids = document.IdsOf(role);
            return ids.empty() ? orra::ElementId::InvalidID : Random.Pick(ids);
        }
        // A tracked element of any role; InvalidID when there is none.
        orra::ElementId RandomTrackedId(const HarnessDocument& document)
        {
            return document.Elements.empty() ? orra::ElementId::InvalidID
                                             : document.Elements[Random.Below(document.Elements.size())].Id;
        }
        orra::ModelView* RandomView(HarnessDocument& document)
        {
            orra::ElementId id = RandomId(document, ElementRole::View);
            return id.IsValid() ? document.Doc->GetModelView(id) : nullptr;
        }
        // Model coordinates of a building: within about 20 m of the origin, in millimetres.
        orra::Vector3d RandomPoint()
        {
            return orra::Vector3d(Random.Real(-20000, 20000), Random.Real(-20000, 20000), Random.Real(-3000, 6000));
        }
        orra::Vector3d RandomPlanPoint()
        {
            return orra::Vector3d(Random.Real(-20000, 20000), Random.Real(-20000, 20000), 0);
        }
        // A direction, now and then a degenerate one (zero or nearly so).
        orra::Vector3d RandomDirection()
        {
            switch (Random.Below(10))
            {
            case 0:
                return orra::Vector3d::Zero;
            case 1:
                return orra::Vector3d(Random.Real(-1e-12, 1e-12), 0, Random.Real(-1e-12, 1e-12));
            case 2:
                return orra::Vector3d::UnitZ;
            case 3:
                return orra::Vector3d::UnitX;
            default:
                return orra::Vector3d(Random.Real(-1, 1), Random.Real(-1, 1), Random.Real(-1, 1));
            }
        }

        void Track(HarnessDocument& document, const TrackedElement& element) { document.Elements.push_back(element); }

        // Deletes an element of Doc through the host and forgets it; a link proxy's middleware
        // record goes with it. (The id is taken by value: it may be one of the tracked elements'.)
        bool DeleteElement(HarnessDocument& document, const orra::ElementId id)
        {
            const TrackedElement* found = document.Find(id);
            const TrackedElement tracked = found != nullptr ? *found : TrackedElement{};
            if (!document.Doc->DeleteElement(id))
                return false;
            if (found != nullptr && tracked.Role == ElementRole::LinkProxy)
                ITULOMWAPWall::RemoveWallInfo(document.Doc.get(), id);
            if (found != nullptr)
                document.DeletedSinceRun.push_back(tracked);
            document.DeletedIds.insert(std::upper_bound(document.DeletedIds.begin(), document.DeletedIds.end(), id),
                                       id);
            for (auto it = document.Elements.begin(); it != document.Elements.end(); ++it)
                if (it->Id == id)
                {
                    document.Elements.erase(it);
                    break;
                }
            document.DeletedThisStep.push_back(id);
            return true;
        }

        void NoteMoved(HarnessDocument& document, const orra::ElementId& id) { document.MovedSinceRun.push_back(id); }
    };

    // The class of an operation: what the run's summary counts it as.
    enum class OperationClass
    {
        Create,
        Move,
        Delete,
        Regenerate,
        Draw,
        Copy,
        Query,
        Reload,
        // Another operation, run with a host call failing.
        Failure
    };

    inline const char* ClassName(OperationClass operationClass)
    {
        switch (operationClass)
        {
        case OperationClass::Create:
            return "create";
        case OperationClass::Move:
            return "move";
        case OperationClass::Delete:
            return "delete";
        case OperationClass::Regenerate:
            return "regenerate";
        case OperationClass::Draw:
            return "draw";
        case OperationClass::Copy:
            return "copy";
        case OperationClass::Query:
            return "query";
        case OperationClass::Reload:
            return "reload";
        case OperationClass::Failure:
            return "under a host failure";
        }
        return "?";
    }

    struct Operation
    {
        std::string Name;
        OperationClass Class;
        // How often it is picked, relative to the other operations.
        int Weight;
        // False when there was nothing to act on (the step then counts as skipped).
        std::function<bool(HarnessContext&)> Run;
        // Whether it may run with a host call failing (every operation of the plug-in kinds may;
        // the harness's own regeneration and drawing say so here).
        bool UnderHostFailure = false;
    };

    // An operation on one tracked element of a role in a random document; it finds nothing to act
    // on when the document has none (or the action answers false).
    using ElementAction = std::function<bool(HarnessContext&, HarnessDocument&, const orra::ElementId&)>;
    inline Operation OnElementOf(ElementRole role, std::string name, OperationClass operationClass, int weight,
                                 ElementAction act)
    {
        return {std::move(name), operationClass, weight,
                [role, act](HarnessContext& context)
                {
                    HarnessDocument* document = context.RandomDocument();
                    const orra::ElementId id = context.RandomId(*document, role);
                    return id.IsValid() && act(context, *document, id);
                }};
    }

    class HarnessKind
    {
    public:
        virtual ~HarnessKind() = default;
        virtual const char* Name() const = 0;
        virtual std::vector<Operation> Operations() = 0;
        // The kind's invariants, after every step.
        virtual void Check(HarnessContext&) {}
        // Around every regeneration of a document (a dimension kind checks that its dimensions
        // followed what they read).
        virtual void BeforeRegenerate(HarnessContext&, HarnessDocument&) {}
        virtual void AfterRegenerate(HarnessContext&, HarnessDocument&) {}
        // Before the document goes: release everything the kind holds that belongs to it.
        virtual void ForgetDocument(HarnessContext&, HarnessDocument&) {}
        // Before the plug-in is unloaded: delete the kind's elements, release all it holds.
        virtual void ReleaseAll(HarnessContext&) {}
        // Dimension kinds: how many style elements drawing one of its dimensions may add.
        virtual int StylesPerDrawnShape() const { return 0; }
        // Dimension kinds: the elements a dimension measures through its references (those it
        // reads besides its target and view), as it holds them now.
        virtual std::vector<orra::ElementId> MeasuredElements(const HarnessDocument&, const TrackedElement&) const
        {
            return {};
        }
    };

    // The driver library's entry point: appends the kinds that reach the plug-in, made anew for
    // this load. The harness destroys them before it unloads the driver.
    using AddPluginKindsFunction = void (*)(std::vector<std::unique_ptr<HarnessKind>>& kinds);
    inline const char* AddPluginKindsEntryPointName() { return "KivHarnessAddPluginKinds"; }
}
