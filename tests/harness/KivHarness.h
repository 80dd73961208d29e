#pragma once
// The randomized operation harness: from a seed, a sequence of random operations over documents
// with views, walls, grids, reference planes, linked walls, references and dimensions, with the
// invariants checked after every step.
//
// The program does not link the plug-in. It loads it through the host's add-in loader, then the
// harness's plug-in kinds library (which links the plug-in and reaches it through its exported
// interfaces only) through a second loader, so that unloading and loading the plug-in again is
// one of the operations: every plug-in object is given up first, then both libraries leave the
// process, and the documents either stay (holding host elements only) or are made anew.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivHarnessWorld.h"
#include "OrraAddinLoader.h"

namespace kivharness
{
    struct HarnessOptions
    {
        uint64_t Seed = 1;
        uint64_t Steps = 10000;
        // Print every operation from this step on (never by default).
        uint64_t TraceFrom = UINT64_MAX;
        // Print the heap in use at every point with nothing loaded, not only the first and last.
        bool Verbose = false;
        // Largest growth of the heap in use allowed from the first point with no document and
        // nothing loaded after a tenth of the steps (the first uses of host tables are over by
        // then) to the end of the run.
        size_t HeapGrowthAllowance = 64 * 1024;
        // Coordinates, axes and view scales now and then from the ends of the range of doubles
        // or beyond it (off with --no-extreme-values).
        bool ExtremeValues = true;
        std::string PluginPath;
        std::string PluginKindsPath;
    };

    class Harness
    {
    public:
        explicit Harness(const HarnessOptions& options);
        ~Harness();
        Harness(const Harness&) = delete;
        Harness& operator=(const Harness&) = delete;

        // Runs the steps; 0 when every check held, 1 after the first finding (printed with the
        // seed and step that replay it), 2 when the plug-in could not be loaded at all.
        int Run();

        // ---- what the run kinds call ----
        // Regenerates a document, with the kinds' checks around it.
        void RegenerateDocument(HarnessDocument& document, bool invalidateAll);
        // Draws a view, checking which dimensions were drawn and what drawing added; now and
        // then draws it a second time and checks that the redraw changed nothing.
        void DrawView(HarnessDocument& document, const orra::ModelView& view);
        // Unloads the plug-in (after every plug-in object was given up) and loads it again; with
        // keepDocuments the documents stay, otherwise they are made anew while nothing is loaded.
        void ReloadPlugin(bool keepDocuments);
        // Destroys every document and makes the world anew (the plug-in stays loaded).
        void RenewWorld();
        // Runs one operation that may run under a host failure with one of the host's failure
        // switches on, then every switch off again.
        bool RunWithHostFailure();
        HarnessContext& Context() { return m_context; }

    private:
        struct JournalPeaks
        {
            size_t Warnings = 0;
            size_t Changes = 0;
            size_t Copies = 0;
            size_t Regeneration = 0;
            size_t Draws = 0;
        };

        bool LoadPlugin();
        bool UnloadPlugin();
        void BuildWorld();
        void TearDownWorld();
        void ReleasePluginObjects();
        void RebuildOperations();
        const Operation& PickOperation();
        std::vector<HarnessKind*> AllKinds() const;
        void CheckStep();
        void ReserveJournals();
        void ClearJournals();
        void MeasureQuiescentHeap();
        void ReportFinding(const std::string& operation) const;
        void PrintSummary(double seconds) const;

        HarnessOptions m_options;
        HarnessRandom m_random;
        std::vector<std::unique_ptr<HarnessDocument>> m_documents;
        uint64_t m_nextDocumentSerial = 1;
        Findings m_findings;
        std::map<std::string, uint64_t> m_tallies;
        HarnessContext m_context;

        orra::AddinLoader m_pluginLoader;
        orra::AddinLoader m_pluginKindsLoader;
        std::vector<std::wstring> m_firstLoadSchemas;
        size_t m_firstLoadSchemaChanges = 0;

        std::vector<std::unique_ptr<HarnessKind>> m_sceneKinds;
        std::vector<std::unique_ptr<HarnessKind>> m_runKinds;
        std::vector<std::unique_ptr<HarnessKind>> m_pluginKinds;
        std::vector<Operation> m_operations;
        int m_totalWeight = 0;
        bool m_operationsStale = true;

        // Figures of the run.
        // Per operation: how often it ran, and how often it found nothing to act on.
        std::map<std::string, std::pair<uint64_t, uint64_t>> m_operationCounts;
        std::map<OperationClass, uint64_t> m_classCounts;
        uint64_t m_skipped = 0;
        uint64_t m_reloads = 0;
        uint64_t m_stepsRun = 0;
        std::map<std::wstring, uint64_t> m_warningCounts;
        JournalPeaks m_peaks;
        // The heap in use at the points with no document and nothing loaded: the first (before
        // any step), the first after a tenth of the steps, the last, the lowest and highest,
        // their count; every point only when verbose.
        struct HeapFigures
        {
            size_t First = 0;
            size_t Settled = 0;
            bool HasSettled = false;
            size_t Last = 0;
            size_t Lowest = SIZE_MAX;
            size_t Highest = 0;
            size_t Count = 0;
        };
        HeapFigures m_heap;
        std::vector<std::pair<uint64_t, size_t>> m_heapPoints;
    };
}
