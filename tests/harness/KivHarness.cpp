/*
 * Runs a seeded sequence of random operations on host documents while a plug-in is loaded and
 * unloaded in the same process. Kinds supply the operations and checks; the harness picks an
 * operation by weight, runs it, checks documents and kinds, then empties the host's journals.
 * Failures collect in m_findings, and the first step that leaves one there ends the run with a
 * replay line. What belongs to the plug-in has to go before its libraries do, which sets the order
 * in the destructor, unload and reload. Heap readings are taken only with no harness document
 * alive and neither library loaded.
 */
#include "KivHarness.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>

#include "KivHarnessChecks.h"
#include "KivHarnessMemory.h"
#include "KivHarnessRunKinds.h"
#include "KivHarnessSceneKinds.h"
#include "KivTestFixtures.h"
#include "OrraCalculator.h"
#include "OrraComponents.h"
#include "OrraDebugMessage.h"
#include "OrraDevUtils.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNodePath.h"
#include "OrraHostElements.h"
#include "OrraNdbSchema.h"
#include "OrraNdbUtils.h"
#include "OrraOwnerPtr.h"

namespace kivharness
{
    namespace
    {
        // Schemas are picked out by this module name, so it has to equal what the plug-in's
        // schemas report; otherwise PluginSchemaNames finds none and LoadPlugin records a finding.
        const wchar_t* const kPluginModuleName = L"KivTemporaryDimension";

#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer's runtime adds an exit handler of its own, never released, for every
        // one a loaded library registers: under it the heap grows with each load of the plug-in
        // whatever the plug-in does. Its leak checker watches this build; the plain build checks
        // the heap's growth.
        constexpr bool kHeapGrowthChecked = false;
#else
        constexpr bool kHeapGrowthChecked = true;
#endif

        // Keeps the order of the schema library and any repeated names, since LoadPlugin compares
        // the list with a set to find repeats and, after a reload, with the first load's list
        // entry by entry.
        std::vector<std::wstring> PluginSchemaNames()
        {
            std::vector<std::wstring> names;
            for (const orra::NdbClassSchema* schema : orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas())
                if (schema->GetModuleName() == kPluginModuleName)
                    names.push_back(schema->GetName());
            return names;
        }

        // Counts the entries of the whole process, not the plug-in's alone. UnloadPlugin expects
        // zero, so nothing else may have an upgrade entry registered while the plug-in is out.
        size_t SchemaChangeCount() { return orra::NdbUpgradeManager::GetInstance()->GetEntries().size(); }

        std::string LoaderText(const orra::AddinLoader& loader, orra::AddinLoadResult result)
        {
            return orra::StringUtil::ToUtf8(std::wstring(orra::AddinLoader::ToText(result)) + L" " +
                                            loader.GetLastError());
        }

        bool IsStyle(orra::Document& document, const orra::ElementId& id)
        {
            return document.GetGraphicsStyle(id) != nullptr;
        }

        // Walks all ids and counts those that do not resolve to a style: ten elements with three
        // styles among them give seven. Drawing may change the number of styles but not this one.
        size_t NonStyleCount(orra::Document& document)
        {
            size_t count = 0;
            for (const orra::ElementId& id : document.GetElementIds())
                count += IsStyle(document, id) ? 0 : 1;
            return count;
        }

        // What two passes of drawing one view are compared by. The view id is left out because
        // DrawView checks it for each record. The equality operator lets whole vectors be
        // compared, so a changed order of records counts as a difference too.
        struct DrawnRecord
        {
            orra::ElementId Element;
            bool Visible;
            bool ShapeCreated;
            bool operator==(const DrawnRecord& o) const
            {
                return Element == o.Element && Visible == o.Visible && ShapeCreated == o.ShapeCreated;
            }
        };
    }

    // m_context is how the kinds and checks reach the random source, documents, findings and
    // tallies. Plug-in kinds are absent here: they come with LoadPlugin and go with UnloadPlugin.
    Harness::Harness(const HarnessOptions& options)
        : m_options(options), m_random(options.Seed), m_context{m_random, m_documents, m_findings, m_tallies}
    {
        AddSceneKinds(m_sceneKinds);
        AddRunKinds(m_runKinds, *this);
    }

    // Covers a run that ended early with the plug-in still loaded; after a completed run the
    // plug-in kinds are already gone. TearDownWorld still calls ForgetDocument on the plug-in
    // kinds, so that list is cleared only after it.
    Harness::~Harness()
    {
        // Nothing of the plug-in may outlive it: documents and plug-in kinds go before the loaders.
        m_operations.clear();
        if (!m_pluginKinds.empty())
            ReleasePluginObjects();
        TearDownWorld();
        m_pluginKinds.clear();
    }

    // Scene kinds come first, then run kinds, then plug-in kinds, and the hooks and checks run in
    // that order. The pointers do not own, and those to plug-in kinds dangle after UnloadPlugin,
    // so callers fetch the list anew instead of keeping it.
    std::vector<HarnessKind*> Harness::AllKinds() const
    {
        std::vector<HarnessKind*> kinds;
        for (const auto* list : {&m_sceneKinds, &m_runKinds, &m_pluginKinds})
            for (const std::unique_ptr<HarnessKind>& kind : *list)
                kinds.push_back(kind.get());
        return kinds;
    }

    // ---- the plug-in ---------------------------------------------------------------------------

    bool Harness::LoadPlugin()
    {
        // This program does not link the plug-in: before each load it is not in the process.
        if (void* resident = dlopen(m_options.PluginPath.c_str(), RTLD_NOW | RTLD_NOLOAD))
        {
            // RTLD_NOLOAD loads nothing, but a handle it returns counts as a reference. It is
            // given back here, so that the test itself does not keep the library mapped.
            dlclose(resident);
            m_findings.Fail("the plug-in is in the process before it was loaded");
            return false;
        }
        // The plug-in is loaded first and the kinds library second; UnloadPlugin takes them out in
        // the reverse order. If the second load fails, false is returned with the plug-in still
        // loaded.
        const orra::AddinLoadResult loaded = m_pluginLoader.Load(m_options.PluginPath);
        if (loaded != orra::AddinLoadResult::Success)
        {
            m_findings.Fail("the plug-in does not load: " + LoaderText(m_pluginLoader, loaded));
            return false;
        }
        const std::vector<std::wstring> names = PluginSchemaNames();
        const std::set<std::wstring> distinct(names.begin(), names.end());
        // A repeated name means that a class was registered twice: five names of which four are
        // distinct make a finding. Loading goes on all the same, so a true result does not mean
        // that no finding was recorded.
        if (names.empty() || distinct.size() != names.size())
            m_findings.Fail(
                Text("the plug-in registered ", names.size(), " class schemas, ", distinct.size(), " distinct"));
        // The first load sets the baseline. Each later load has to match it in names, order and
        // number of schema changes, so a registration left over or lost in a reload shows up even
        // when the names are distinct.
        if (m_firstLoadSchemas.empty())
        {
            m_firstLoadSchemas = names;
            m_firstLoadSchemaChanges = SchemaChangeCount();
        }
        else if (names != m_firstLoadSchemas || SchemaChangeCount() != m_firstLoadSchemaChanges)
            m_findings.Fail(Text("a reload registered ", names.size(), " schemas and ", SchemaChangeCount(),
                                 " schema changes, the first load ", m_firstLoadSchemas.size(), " and ",
                                 m_firstLoadSchemaChanges));

        const orra::AddinLoadResult kindsLoaded = m_pluginKindsLoader.Load(m_options.PluginKindsPath);
        if (kindsLoaded != orra::AddinLoadResult::Success)
        {
            m_findings.Fail("the harness's plug-in kinds do not load: " + LoaderText(m_pluginKindsLoader, kindsLoaded));
            return false;
        }
        // The entry point is looked up by name at run time, so the compiler cannot compare
        // signatures: the exported function has to match AddPluginKindsFunction exactly.
        auto addPluginKinds = reinterpret_cast<AddPluginKindsFunction>(
            m_pluginKindsLoader.GetEntryPointAddress(AddPluginKindsEntryPointName()));
        if (addPluginKinds == nullptr)
        {
            m_findings.Fail(Text("the plug-in kinds library has no ", AddPluginKindsEntryPointName()));
            return false;
        }
        addPluginKinds(m_pluginKinds);
        // The current operation list knows nothing of the new kinds; Run rebuilds it before the
        // next pick.
        m_operationsStale = true;
        return true;
    }

    // Returns false when any finding exists, including one recorded earlier, for instance by
    // ReleasePluginObjects. Callers first release the plug-in's objects and, unless the documents
    // are kept, tear down the world: both need the plug-in kinds, which are destroyed here.
    bool Harness::UnloadPlugin()
    {
        // The plug-in kinds' operations and objects are code of the library that goes now.
        m_operations.clear();
        m_totalWeight = 0;
        m_operationsStale = true;
        m_pluginKinds.clear();

        const orra::AddinLoadResult kindsUnloaded = m_pluginKindsLoader.Unload();
        // A successful result alone is not enough: a library that something else still holds open
        // stays mapped, and its static state would carry over into the next load.
        if (kindsUnloaded != orra::AddinLoadResult::Success || !m_pluginKindsLoader.WasLibraryUnmapped())
            m_findings.Fail("the plug-in kinds library did not leave the process: " +
                            LoaderText(m_pluginKindsLoader, kindsUnloaded));
        const orra::AddinLoadResult unloaded = m_pluginLoader.Unload();
        if (unloaded != orra::AddinLoadResult::Success || !m_pluginLoader.WasLibraryUnmapped())
            m_findings.Fail("the plug-in did not leave the process: " + LoaderText(m_pluginLoader, unloaded));
        if (!PluginSchemaNames().empty() || SchemaChangeCount() != 0)
            m_findings.Fail(Text("after the unload ", PluginSchemaNames().size(), " class schemas and ",
                                 SchemaChangeCount(), " schema changes of the plug-in stay registered"));
        // The loaders live as long as the harness, so records kept here would pile up with each
        // reload and count in the heap reading that follows.
        m_pluginLoader.ClearEntryPointCalls();
        m_pluginKindsLoader.ClearEntryPointCalls();
        return !m_findings.Any();
    }

    // First each plug-in kind lets go of its elements, then the tracked elements are searched for
    // any that still name such a kind. The search compares addresses of kinds, so it has to run
    // before UnloadPlugin destroys them; an element left behind would point to a dead kind.
    void Harness::ReleasePluginObjects()
    {
        for (const std::unique_ptr<HarnessKind>& kind : m_pluginKinds)
            kind->ReleaseAll(m_context);
        for (const std::unique_ptr<HarnessDocument>& document : m_documents)
            for (const TrackedElement& element : document->Elements)
                for (const std::unique_ptr<HarnessKind>& kind : m_pluginKinds)
                    if (element.Kind == kind.get())
                        m_findings.Fail(Text("the kind ", kind->Name(), " kept its element ", IdText(element.Id),
                                             " when the plug-in was to go"));
    }

    // With keepDocuments the host's elements stay, and the documents are put to work while the
    // plug-in is out. Without it the world is torn down, the heap is read, and a new world is
    // built after the load. When the unload or load fails, the method returns at once with the
    // finding recorded, and Run ends at that step.
    void Harness::ReloadPlugin(bool keepDocuments)
    {
        ++m_reloads;
        ReleasePluginObjects();
        if (!keepDocuments)
            TearDownWorld();
        if (!UnloadPlugin())
            return;
        if (keepDocuments)
        {
            // With only host elements left, regenerating and drawing reach nothing of the plug-in.
            for (const std::unique_ptr<HarnessDocument>& document : m_documents)
            {
                // Everything is invalidated first, so that anything of the plug-in still
                // registered with the document would be reached now, while its library is gone.
                document->Doc->GetRegenerator()->InvalidateAll();
                document->Doc->Regenerate();
                for (const orra::ElementId& viewId : document->IdsOf(ElementRole::View))
                {
                    document->Doc->ClearDrawRecords();
                    document->Doc->Draw(document->Doc->GetModelView(viewId));
                    // Once the plug-in's elements are released, no draw record is expected at all,
                    // so a single one means that something survived the release.
                    if (!document->Doc->GetDrawRecords().empty())
                        m_findings.Fail(Text("with the plug-in unloaded, view ", IdText(viewId), " still drew ",
                                             document->Doc->GetDrawRecords().size(), " elements"));
                }
                // The regeneration above has used up these changes. Left in the lists, they would
                // still stand there at the next RegenerateDocument, as if they had come after this
                // one.
                document->MovedSinceRun.clear();
                document->ViewsChangedSinceRun.clear();
                document->DeletedSinceRun.clear();
            }
        }
        else
            MeasureQuiescentHeap();
        if (!LoadPlugin())
            return;
        if (!keepDocuments)
            BuildWorld();
    }

    // ---- the world -----------------------------------------------------------------------------

    void Harness::BuildWorld()
    {
        // Only the scene kinds are handed over to fill a new document; the plug-in kinds act
        // later, through their operations. The two documents are appended, so the caller has to
        // tear down the old world first.
        std::vector<HarnessKind*> sceneKinds;
        for (const std::unique_ptr<HarnessKind>& kind : m_sceneKinds)
            sceneKinds.push_back(kind.get());
        for (int i = 0; i < 2; ++i)
        {
            auto document = std::make_unique<HarnessDocument>();
            // Serials go on counting across worlds, so a new document cannot be taken for one of
            // an earlier world: the first world takes two numbers and the next world the two after
            // them.
            document->Serial = m_nextDocumentSerial++;
            document->Linked = std::make_unique<orra::Document>();
            document->Doc = std::make_unique<orra::Document>();
            PopulateDocument(m_context, *document, sceneKinds);
            // The document starts out regenerated, and the moves and deletions made while filling
            // it are forgotten, so that the first checked regeneration deals with later changes.
            document->Doc->Regenerate();
            document->MovedSinceRun.clear();
            document->DeletedSinceRun.clear();
            m_documents.push_back(std::move(document));
        }
    }

    // Every kind forgets the document while it still exists; with the documents destroyed first,
    // the hook would be handed a dead one. With no documents the method does nothing, so the
    // destructor may call it after Run already has.
    void Harness::TearDownWorld()
    {
        for (const std::unique_ptr<HarnessDocument>& document : m_documents)
            for (HarnessKind* kind : AllKinds())
                kind->ForgetDocument(m_context, *document);
        m_documents.clear();
    }

    // Both libraries stay loaded, so no heap reading is taken here, and the kinds carry on with
    // the new documents after forgetting the old ones.
    void Harness::RenewWorld()
    {
        TearDownWorld();
        BuildWorld();
    }

    // ---- regenerating and drawing ----------------------------------------------------------------

    void Harness::RegenerateDocument(HarnessDocument& document, bool invalidateAll)
    {
        // Each kind sees the document before anything is invalidated and again once it is
        // regenerated, so it can compare the two states. One list serves both loops, which
        // requires that no hook loads or unloads the plug-in.
        const std::vector<HarnessKind*> kinds = AllKinds();
        for (HarnessKind* kind : kinds)
            kind->BeforeRegenerate(m_context, document);
        if (invalidateAll)
            document.Doc->GetRegenerator()->InvalidateAll();
        document.Doc->Regenerate();
        for (HarnessKind* kind : kinds)
            kind->AfterRegenerate(m_context, document);
        // The check has to come before the clearing, since the three lists tell what changed since
        // the last regeneration. Emptying them starts the next interval.
        CheckRegeneration(m_context, document);
        document.MovedSinceRun.clear();
        document.ViewsChangedSinceRun.clear();
        document.DeletedSinceRun.clear();
    }

    void Harness::DrawView(HarnessDocument& document, const orra::ModelView& view)
    {
        const orra::ElementId viewId = view.GetElementId();
        // Taken once, ahead of both passes, so the second pass is also measured against the state
        // before the first.
        const size_t nonStyleBefore = NonStyleCount(*document.Doc);
        std::vector<DrawnRecord> firstPass;
        // About half of the calls draw twice. The second pass must give the same records as the
        // first, which brings out drawing that depends on what an earlier drawing left behind.
        const int passes = m_random.Percent(50) ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass)
        {
            // These ids are searched with std::binary_search below, so the document has to return
            // them in ascending order; unsorted ids would lead to false reports of added or
            // removed elements.
            const std::vector<orra::ElementId> idsBefore = document.Doc->GetElementIds();
            // Saved before drawing, because an element that drawing removes can no longer be asked
            // whether it was a style.
            const std::vector<orra::ElementId> stylesBefore = document.Doc->GetGraphicsStyleIds();
            document.Doc->ClearDrawRecords();
            document.Doc->Draw(&view);
            std::vector<DrawnRecord> drawn;
            // Upper limit for the styles this pass may add, summed over the shapes it creates. Two
            // dimensions whose kinds allow three styles each give six, and a seventh new style is
            // a finding. A dimension drawn without a new shape adds nothing.
            int styleAllowance = 0;
            for (const orra::DrawRecord& record : document.Doc->GetDrawRecords())
            {
                drawn.push_back(DrawnRecord{record.Element, record.Visible, record.ShapeCreated});
                if (record.ViewId != viewId)
                    m_findings.Fail(Text("drawing view ", IdText(viewId), " recorded view ", IdText(record.ViewId)));
                const TrackedElement* tracked = document.Find(record.Element);
                // Elements that are not tracked, or have another role, are held only to the view
                // check above. They add nothing to the allowance, so a style made for one of them
                // can push the pass over its limit.
                if (tracked == nullptr || tracked->Role != ElementRole::Dimension)
                    continue;
                if (record.ShapeCreated && !record.Visible)
                    m_findings.Fail(Text("dimension ", IdText(record.Element), " made a shape in view ", IdText(viewId),
                                         " where it is not visible"));
                if (record.Visible && tracked->View != viewId)
                    m_findings.Fail(Text("dimension ", IdText(record.Element), " of view ", IdText(tracked->View),
                                         " is visible in view ", IdText(viewId)));
                if (record.ShapeCreated)
                {
                    styleAllowance += tracked->Kind->StylesPerDrawnShape();
                    if (const orra::IGraphicsElementShape* shape = view.GetViewElementShape(record.Element))
                        CheckShapeFinite(m_context, *shape,
                                         Text("the drawn shape of dimension ", IdText(record.Element)));
                }
            }
            // Drawing adds style elements only, as many as the drawn dimensions may make.
            const std::vector<orra::ElementId> idsAfter = document.Doc->GetElementIds();
            int added = 0;
            for (const orra::ElementId& id : idsAfter)
                if (!std::binary_search(idsBefore.begin(), idsBefore.end(), id))
                {
                    ++added;
                    if (!IsStyle(*document.Doc, id))
                        m_findings.Fail(Text("drawing view ", IdText(viewId), " added the element ", IdText(id),
                                             ", which is no style"));
                }
            if (added > styleAllowance)
                m_findings.Fail(Text("drawing view ", IdText(viewId), " added ", added, " styles where at most ",
                                     styleAllowance, " were to come"));
            // What drawing removes are styles only: those of the dimensions' previous shapes.
            for (const orra::ElementId& id : idsBefore)
                if (!std::binary_search(idsAfter.begin(), idsAfter.end(), id) &&
                    !std::binary_search(stylesBefore.begin(), stylesBefore.end(), id))
                    m_findings.Fail(Text("drawing view ", IdText(viewId), " removed the element ", IdText(id),
                                         ", which is no style"));
            if (NonStyleCount(*document.Doc) != nonStyleBefore)
                m_findings.Fail(Text("drawing view ", IdText(viewId), " changed the count of elements from ",
                                     nonStyleBefore, " to ", NonStyleCount(*document.Doc)));
            if (pass == 0)
                firstPass = drawn;
            else if (drawn != firstPass)
                m_findings.Fail(
                    Text("drawing view ", IdText(viewId), " again, with nothing changed, drew differently"));
        }
    }

    // ---- host failures ---------------------------------------------------------------------------

    namespace
    {
        // SwitchOn is a plain function pointer, to which the captureless lambdas convert. An entry
        // has no way to switch off again: RunWithHostFailure relies on ResetHostFailureSwitches
        // for that, so a switch added to the table has to be covered there or it would stay on in
        // later steps.
        struct HostFailure
        {
            const char* Name;
            void (*SwitchOn)();
        };

        // The host's process-wide failure switches that a plug-in operation may meet. (Those that
        // change what an element is made of, the default regeneration component's, stay off: an
        // element made under them would stay without what it reads for good.)
        const HostFailure kHostFailures[] = {
            {"arc creation", [] { orra::IArc3d::SetCreateFails(true); }},
            {"plane creation", [] { orra::IPlane::SetCreateFails(true); }},
            {"polygon creation", [] { orra::IPolygon::SetCreateFails(true); }},
            {"poly-curve creation", [] { orra::IPolyCurve::SetCreateFails(true); }},
            {"body extrusion", [] { orra::GmBodyBuilder::SetCreateExtrudeBodyFails(true); }},
            {"point projection", [] { orra::AlgorithmProject::SetPointProjectionFails(true); }},
            {"curve projection", [] { orra::AlgorithmProject::SetCurveProjectionFails(true); }},
            {"node group creation", [] { orra::IGraphicsNodeGroup::SetCreateFails(true); }},
            {"element shape creation", [] { orra::IGraphicsElementShape::SetCreateFails(true); }},
            {"text creation", [] { orra::IGraphicsText::SetCreateFails(true); }},
            {"graphics plane creation", [] { orra::IGraphicsPlane::SetCreateFails(true); }},
            {"curve node creation", [] { orra::IGraphicsCurve3d::SetCreateFails(true); }},
            {"curve node without geometry", [] { orra::IGraphicsCurve3d::SetAnswerWithoutGeometry(true); }},
            {"line node creation", [] { orra::IGraphicsLine::SetCreateFails(true); }},
            {"body node creation", [] { orra::IGraphicsBRepBody::SetCreateFails(true); }},
            {"face node creation", [] { orra::IGraphicsBRepFace::SetCreateFails(true); }},
            {"face node without plane", [] { orra::IGraphicsBRepFace::SetAnswerWithoutPlane(true); }},
            {"zoom-free node creation", [] { orra::IGraphicsZoomFree::SetCreateFails(true); }},
            {"object copy", [] { orra::NdbObjectCopyUtils::SetFailCopies(true); }},
            {"node path collector creation", [] { orra::IGraphicsNodePathCollector::SetCreateFails(true); }},
            {"node path without transform", [] { orra::IGraphicsNodePathCollector::SetAnswerWithoutTransform(true); }},
            {"node path without node", [] { orra::IGraphicsNodePathCollector::SetAnswerWithoutNode(true); }},
            {"node path to a dead node", [] { orra::IGraphicsNodePathCollector::SetAnswerDeadNode(true); }},
            {"style creation", [] { orra::IGraphicsStyle::SetCreateFails(true); }},
            {"style without data", [] { orra::IGraphicsStyle::SetAnswerWithoutStyleData(true); }},
        };
    }

    // Picks evenly among the operations marked for it, without regard to weight, and runs one with
    // a single failure switched on. The operation's own result is dropped: true means only that a
    // candidate was found and tried.
    bool Harness::RunWithHostFailure()
    {
        std::vector<const Operation*> candidates;
        for (const Operation& operation : m_operations)
            if (operation.UnderHostFailure)
                candidates.push_back(&operation);
        if (candidates.empty())
            return false;
        // A copy, so that the operation does not depend on m_operations staying unchanged while it
        // runs.
        const Operation operation = *candidates[m_random.Below(candidates.size())];
        // One process-wide switch, or every document without its style manager.
        const size_t choice = m_random.Below(std::size(kHostFailures) + 1);
        // The table has 25 entries, so the choice runs from 0 to 25: 3 is poly-curve creation,
        // while 25 lies past the end and stands for the missing style manager. It must not be used
        // as an index without this comparison.
        const char* name = choice < std::size(kHostFailures) ? kHostFailures[choice].Name : "style manager";
        m_context.Trace(Text(operation.Name, " with the host's ", name, " failing"));
        if (choice < std::size(kHostFailures))
            kHostFailures[choice].SwitchOn();
        else
            for (const std::unique_ptr<HarnessDocument>& document : m_documents)
                document->Doc->SetGraphicsStyleManagerRemoved(true);
        // The flag is up only while the operation runs. It, the switches and the style managers
        // are all put back before the method returns, so checks made afterwards meet a working
        // host.
        m_context.HostFailureOn = true;
        operation.Run(m_context);
        m_context.HostFailureOn = false;
        kivtest::ResetHostFailureSwitches();
        for (const std::unique_ptr<HarnessDocument>& document : m_documents)
            document->Doc->SetGraphicsStyleManagerRemoved(false);
        // Gives the summary a row of its own for this case. The total of operations run is summed
        // from m_classCounts, which is not raised here, so the row does not enter that total.
        ++m_operationCounts[operation.Name + ", under a host failure"].first;
        return true;
    }

    // ---- the steps -----------------------------------------------------------------------------

    void Harness::RebuildOperations()
    {
        // Has to run after each change of the plug-in kinds. The list and the total weight are
        // rebuilt together because PickOperation relies on their agreement.
        m_operations.clear();
        m_totalWeight = 0;
        for (HarnessKind* kind : AllKinds())
        {
            const bool fromPlugin =
                std::any_of(m_pluginKinds.begin(), m_pluginKinds.end(),
                            [kind](const std::unique_ptr<HarnessKind>& own) { return own.get() == kind; });
            for (Operation& operation : kind->Operations())
            {
                m_totalWeight += operation.Weight;
                // Operations of plug-in kinds are always candidates for RunWithHostFailure; those
                // of the other kinds only when they ask for it themselves.
                operation.UnderHostFailure = operation.UnderHostFailure || fromPlugin;
                m_operations.push_back(std::move(operation));
            }
        }
        m_operationsStale = false;
    }

    // Draws a ticket below the total weight and walks the list, taking off each weight it passes.
    // With weights 5, 3 and 2, a ticket of 6 passes the first, becomes 1 and selects the second.
    // The total has to be above zero, and the reference holds only until the list is rebuilt or
    // cleared.
    const Operation& Harness::PickOperation()
    {
        int ticket = static_cast<int>(m_random.Below(static_cast<size_t>(m_totalWeight)));
        for (const Operation& operation : m_operations)
        {
            if (ticket < operation.Weight)
                return operation;
            ticket -= operation.Weight;
        }
        // Not reached as long as m_totalWeight is the sum of the listed weights; it gives the
        // function a result on every path.
        return m_operations.back();
    }

    // The checks may read the step's journals and deletions, so both are cleared only at the end.
    // Run skips this method once the operation itself has left a finding, since the world may then
    // be incomplete, for example after a reload that failed halfway.
    void Harness::CheckStep()
    {
        for (const std::unique_ptr<HarnessDocument>& document : m_documents)
            CheckDocument(m_context, *document);
        for (HarnessKind* kind : AllKinds())
            kind->Check(m_context);
        // An assertion recorded during the step is a failure even when the operation carried on
        // and returned normally. The records have to be read here, before ClearJournals drops
        // them.
        for (const orra::AssertRecord& record : orra::AssertHelper::GetInstance()->GetRecords())
            m_findings.Fail(Text("assertion \"", record.Message, "\" at ", record.File, ":", record.Line));
        for (const std::unique_ptr<HarnessDocument>& document : m_documents)
            document->DeletedThisStep.clear();
        ClearJournals();
    }

    // The harness reads the journals it needs within a step, so it clears them all after each
    // step: their size then never grows with the length of the run.
    void Harness::ClearJournals()
    {
        // Sizes and messages are taken before each journal is emptied: the peaks keep the largest
        // size found at a clearing, and the warnings are added to counts by message that last for
        // the whole run.
        orra::DebugMessageMgr* messages = orra::DebugMessageMgr::GetDebugMessageMgr();
        m_peaks.Warnings = std::max(m_peaks.Warnings, messages->GetWarnings().size());
        for (const orra::DebugWarning& warning : messages->GetWarnings())
            ++m_warningCounts[warning.Message];
        messages->ClearWarnings();
        orra::AssertHelper::GetInstance()->ClearRecords();
        m_peaks.Changes = std::max(m_peaks.Changes, orra::NdbDataChangeUtils::GetRecords().size());
        orra::NdbDataChangeUtils::ClearRecords();
        m_peaks.Copies = std::max(m_peaks.Copies, orra::NdbObjectCopyUtils::GetRecords().size());
        orra::NdbObjectCopyUtils::ClearRecords();
        ITULOMWAPWall::ClearCalls();
        orra::IGraphicsNodePathCollector::ClearSearchRecords();
        orra::DefaultRegenerationComponent::ClearCalculatorRequests();
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        for (const std::unique_ptr<HarnessDocument>& document : m_documents)
            for (orra::Document* doc : {document->Doc.get(), document->Linked.get()})
            {
                orra::Regenerator* regenerator = doc->GetHostRegenerator();
                // The four journals of one document are added up: 10 marks, 20 reads, 5 executions
                // and 1 collection make 36. The peak is the largest sum for a single document, not
                // a total over all of them, and linked documents are included.
                m_peaks.Regeneration =
                    std::max(m_peaks.Regeneration, regenerator->GetMarks().size() + regenerator->GetReads().size() +
                                                       regenerator->GetExecutions().size() +
                                                       regenerator->GetCollections().size());
                regenerator->ClearJournals();
                m_peaks.Draws = std::max(m_peaks.Draws, doc->GetDrawRecords().size());
                doc->ClearDrawRecords();
                doc->ClearMoveRecords();
                doc->ClearGenericElementCreations();
                doc->ClearDeletedElementIds();
            }
    }

    // A journal's vector keeps its capacity when cleared, so its growth would read as the heap's:
    // each process-wide journal is given room for far more records than one step makes, once,
    // before the heap is first measured.
    void Harness::ReserveJournals()
    {
        // Only process-wide journals need this, since those kept by a document go with it before a
        // heap reading. A step that outgrew the reserved room would make a vector grow, and that
        // would show in the next reading.
        constexpr int kRecords = 4096;
        orra::DebugMessageMgr* messages = orra::DebugMessageMgr::GetDebugMessageMgr();
        TULOMWAPWallInfo info;
        // Declared ahead of the collector that is created on it, so that it is destroyed after the
        // collector.
        orra::Document document;
        orra::OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        orra::OwnerPtr<orra::IGraphicsNodePathCollector> collector =
            orra::IGraphicsNodePathCollector::Create(&document, shape.get());
        orra::OwnerPtr<orra::IElementRegenerationComponent> component =
            orra::IElementRegenerationComponent::CreateDefaultRegenerationComponent();
        orra::CalculatorCollection calculators;
        for (int i = 0; i < kRecords; ++i)
        {
            // These calls are made for the records they leave behind; their results are not used.
            collector->FindPaths({1});
            component->GetCalculators(&calculators);
            messages->ShowDebugWarn(L"", 0, L"", L"", L"", L"");
            orra::AssertHelper::GetInstance()->Assert("", "", 0);
            orra::NdbDataChangeUtils::ValidatePropertyChange(nullptr);
            orra::NdbObjectCopyUtils::CopyObject(nullptr);
            ITULOMWAPWall::GetWallInfo(nullptr, orra::ElementId::InvalidID, info);
        }
        messages->ClearWarnings();
        orra::AssertHelper::GetInstance()->ClearRecords();
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
        ITULOMWAPWall::ClearCalls();
        orra::IGraphicsNodePathCollector::ClearSearchRecords();
        orra::DefaultRegenerationComponent::ClearCalculatorRequests();
    }

    // Call it only with the world torn down and both libraries unloaded, since whatever is still
    // alive would read as growth. The journals are emptied first for the same reason.
    void Harness::MeasureQuiescentHeap()
    {
        ClearJournals();
        const size_t inUse = HeapInUse();
        if (m_heap.Count == 0)
            m_heap.First = inUse;
        // Settled is the first reading, after the starting one, at or past a tenth of the run.
        // With 1000 steps and readings at steps 40, 130 and 600, it is the one at 130. Integer
        // division makes the threshold 0 for a run of fewer than ten steps.
        if (!m_heap.HasSettled && m_heap.Count > 0 && m_context.Step >= m_options.Steps / 10)
        {
            // A run too short to have such a point before its end compares the end with the start.
            m_heap.Settled = m_context.Step < m_options.Steps ? inUse : m_heap.First;
            m_heap.HasSettled = true;
        }
        m_heap.Last = inUse;
        m_heap.Lowest = std::min(m_heap.Lowest, inUse);
        m_heap.Highest = std::max(m_heap.Highest, inUse);
        ++m_heap.Count;
        if (m_options.Verbose)
            m_heapPoints.emplace_back(m_context.Step, inUse);
    }

    // Returns 0 for a run that passes, 1 for a finding or too much heap growth, and 2 when the
    // plug-in cannot be loaded before the first step. A load that fails later, inside a reload,
    // gives 1 like any other finding of a step.
    int Harness::Run()
    {
        const auto started = std::chrono::steady_clock::now();
        ReserveJournals();
        // A first world made and given up, then nothing loaded: the heap's starting point.
        if (!LoadPlugin())
        {
            ReportFinding("load");
            return 2;
        }
        // Going through a whole world once lets allocations that are made on first use and then
        // kept happen before the first reading, where they would otherwise look like growth.
        BuildWorld();
        ReleasePluginObjects();
        TearDownWorld();
        if (!UnloadPlugin())
        {
            ReportFinding("unload");
            return 1;
        }
        MeasureQuiescentHeap();
        if (!LoadPlugin())
        {
            ReportFinding("load");
            return 2;
        }
        BuildWorld();

        for (uint64_t step = 0; step < m_options.Steps; ++step)
        {
            m_context.Step = step;
            m_context.Tracing = step >= m_options.TraceFrom;
            if (m_operationsStale)
                RebuildOperations();
            // A copy: the operation may unload the library whose code the list holds.
            const Operation operation = PickOperation();
            if (m_context.Tracing)
                std::cout << "[" << step << "] " << operation.Name << "\n";
            const bool acted = operation.Run(m_context);
            if (m_context.Tracing)
                std::cout.flush();
            // Name and class come from the copy, so they can still be read after a reload has
            // emptied m_operations.
            std::pair<uint64_t, uint64_t>& counts = m_operationCounts[operation.Name];
            if (acted)
            {
                ++counts.first;
                ++m_classCounts[operation.Class];
            }
            else
            {
                ++counts.second;
                ++m_skipped;
            }
            if (!m_findings.Any())
                CheckStep();
            if (m_findings.Any())
            {
                ReportFinding(operation.Name);
                return 1;
            }
            m_stepsRun = step + 1;
        }

        // Step now equals Steps, by which MeasureQuiescentHeap recognises the end of the run if no
        // settled reading was taken before.
        m_context.Step = m_options.Steps;
        ReleasePluginObjects();
        TearDownWorld();
        // The result can be ignored: a failed unload leaves a finding, and the test below also
        // catches those that ReleasePluginObjects recorded.
        UnloadPlugin();
        if (m_findings.Any())
        {
            ReportFinding("final unload");
            return 1;
        }
        MeasureQuiescentHeap();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        PrintSummary(seconds);
        const size_t settled = m_heap.Settled;
        const size_t end = m_heap.Last;
        // The allowance is added instead of subtracting the readings, because they are unsigned:
        // with a heap that shrank, the difference would wrap to a huge number. A settled reading
        // of 1000000 with 50000 allowed fails from 1050001 on. The summary is already printed, so
        // the readings stand next to the failure.
        if (kHeapGrowthChecked && end > settled + m_options.HeapGrowthAllowance)
        {
            std::cout << "FAILED: the heap in use with nothing loaded grew from " << settled
                      << " bytes after a tenth of the run to " << end
                      << " bytes at its end (allowed: " << m_options.HeapGrowthAllowance << ")\n"
                      << "Replay: KivOperationHarness --seed " << m_options.Seed << " --steps " << m_options.Steps
                      << "\n";
            return 1;
        }
        return 0;
    }

    // ---- reports -------------------------------------------------------------------------------

    void Harness::ReportFinding(const std::string& operation) const
    {
        std::cout << "FAILED at step " << m_context.Step << " (" << operation << "), seed " << m_options.Seed << ":\n";
        for (const std::string& text : m_findings.All())
            std::cout << "  - " << text << "\n";
        // Steps count from zero, so a failure at step 137 needs --steps 138, and tracing starts 20
        // steps earlier, at 117. Up to step 20 it starts at 0, which keeps the subtraction from
        // going below zero. A replay repeats the run only as far as random choices are drawn from
        // the seeded m_random.
        std::cout << "Replay: KivOperationHarness --seed " << m_options.Seed << " --steps " << m_context.Step + 1
                  << " --trace-from " << (m_context.Step > 20 ? m_context.Step - 20 : 0) << "\n";
    }

    void Harness::PrintSummary(double seconds) const
    {
        uint64_t run = 0;
        for (const auto& count : m_classCounts)
            run += count.second;
        std::cout << "Operation harness: seed " << m_options.Seed << ", " << m_stepsRun << " steps, " << run
                  << " operations run (" << m_skipped << " steps found nothing to act on), " << m_reloads
                  << " plug-in reloads, " << seconds << " s\n  by class:";
        for (const auto& count : m_classCounts)
            std::cout << " " << ClassName(count.first) << " " << count.second << ";";
        std::cout << "\n  by operation (run, found nothing to act on):\n";
        for (const auto& count : m_operationCounts)
            std::cout << "    " << count.second.first << "\t" << count.second.second << "\t" << count.first << "\n";
        std::cout << "  heap in use with no document and nothing loaded: start " << m_heap.First
                  << " bytes, after a tenth of the run " << m_heap.Settled << ", end " << m_heap.Last << " ("
                  << m_heap.Count << " points, lowest " << m_heap.Lowest << ", highest " << m_heap.Highest << ")"
                  << (kHeapGrowthChecked ? "" : ", growth not checked under AddressSanitizer") << "\n";
        if (m_options.Verbose)
            for (const auto& point : m_heapPoints)
                std::cout << "    after step " << point.first << "\t" << point.second << "\n";
        if (!m_tallies.empty())
        {
            std::cout << "  figures of the kinds:\n";
            for (const auto& tally : m_tallies)
                std::cout << "    " << tally.second << "\t" << tally.first << "\n";
        }
        // The figures for warnings, notifications and copies can be held against the number of
        // records ReserveJournals makes room for: a peak close to it means that the number has to
        // be raised.
        std::cout << "  host journals, largest within one step: warnings " << m_peaks.Warnings << ", notifications "
                  << m_peaks.Changes << ", copies " << m_peaks.Copies << ", regeneration " << m_peaks.Regeneration
                  << ", draw records " << m_peaks.Draws << "\n";
        // The counts are keyed by message, so each pair is turned round to sort by number.
        std::vector<std::pair<uint64_t, std::wstring>> warnings;
        for (const auto& count : m_warningCounts)
            warnings.emplace_back(count.second, count.first);
        // Sorting through reverse iterators puts the largest pair first: counts of 3, 12 and 7
        // print as 12, 7, 3. Equal counts follow their messages in descending order.
        std::sort(warnings.rbegin(), warnings.rend());
        std::cout << "  warnings reached: " << warnings.size() << " distinct\n";
        for (const auto& warning : warnings)
            std::cout << "    " << warning.first << "\t" << orra::StringUtil::ToUtf8(warning.second) << "\n";
    }
}
