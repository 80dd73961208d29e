// Runs every benchmark, then prints the ratios that tell whether a cost grows with the
// document: t(100k)/t(1k) of one cycle (warm and cold), the per-element ratio of each mass
// operation, each kind's update and shape build against the bare arithmetic of its data
// computation, and the clone of a direction reference against a plain heap copy of the same
// fields.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KivBenchScene.h"

namespace
{
    struct Figure
    {
        double Seconds = 0; // real time per iteration
        bool FromMedian = false;
    };

    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            // With --benchmark_repetitions the median of the repetitions is the figure.
            for (const Run& run : runs)
            {
                if (run.error_occurred || run.iterations == 0)
                    continue;
                const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
                if (run.run_type != Run::RT_Iteration && !median)
                    continue;
                const int64_t scale = run.run_name.args.empty() ? 0 : std::stoll(run.run_name.args);
                Figure& figure = m_figures[run.run_name.function_name][scale];
                if (figure.FromMedian && !median)
                    continue;
                figure.Seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
                figure.FromMedian = median;
            }
            ConsoleReporter::ReportRuns(runs);
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();
            bool headed = false;
            for (const auto& family : m_figures)
            {
                const auto& byScale = family.second;
                auto small = byScale.find(1000);
                auto large = byScale.find(100000);
                if (small == byScale.end() || large == byScale.end())
                    continue;
                if (!headed)
                    std::printf("\n%-34s %14s %14s %14s %10s\n", "scale figures", "per elem 1k", "per elem 10k",
                                "per elem 100k", "100k/1k");
                headed = true;
                // One cycle does the same work at every scale: its ratio is of plain times. The
                // mass operations touch every element: their ratio is of times per element.
                const bool perCycle = family.first.find("MoveOneTarget") != std::string::npos;
                auto perElement = [&](int64_t scale)
                {
                    auto it = byScale.find(scale);
                    return it == byScale.end() ? 0.0
                                               : it->second.Seconds / (perCycle ? 1.0 : static_cast<double>(scale));
                };
                std::printf("%-34s %12.3fus %12.3fus %12.3fus %10.2f%s\n", family.first.c_str(), perElement(1000) * 1e6,
                            perElement(10000) * 1e6, perElement(100000) * 1e6, perElement(100000) / perElement(1000),
                            perCycle ? "  (per cycle)" : "");
            }
            PrintKindRatios();
            auto clone = m_figures.find("DirectionReferenceClone");
            if (clone == m_figures.end() || clone->second.empty())
                return;
            const double c = clone->second.begin()->second.Seconds;
            std::printf("\n%-34s %14s %14s %10s\n", "direction reference clone", "clone", "plain copy", "ratio");
            for (const char* plainName : {"PlainHeapCopyOfTheSameFields", "PlainOwnerPtrCopyOfTheSameFields"})
            {
                auto plain = m_figures.find(plainName);
                if (plain == m_figures.end() || plain->second.empty())
                    continue;
                const double p = plain->second.begin()->second.Seconds;
                std::printf("%-34s %12.1fns %12.1fns %10.2f\n", plainName, c * 1e9, p * 1e9, c / p);
            }
        }

    private:
        // Each kind's update (and shape build) against the bare arithmetic of its data
        // computation: the families <Kind>Update and <Kind>UpdateAndShapeBuild beside
        // <Kind>Arithmetic.
        void PrintKindRatios() const
        {
            const std::string suffix = "Arithmetic";
            bool headed = false;
            for (const auto& family : m_figures)
            {
                const std::string& name = family.first;
                if (name.size() <= suffix.size() ||
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 || family.second.empty())
                    continue;
                const std::string kind = name.substr(0, name.size() - suffix.size());
                const double a = family.second.begin()->second.Seconds;
                if (!headed)
                    std::printf("\n%-34s %14s %14s %10s\n", "one dimension", "time", "arithmetic", "ratio");
                headed = true;
                for (const std::string& measured : {kind + "Update", kind + "UpdateAndShapeBuild"})
                {
                    auto figure = m_figures.find(measured);
                    if (figure == m_figures.end() || figure->second.empty())
                        continue;
                    const double t = figure->second.begin()->second.Seconds;
                    std::printf("%-34s %12.1fns %12.1fns %10.1f\n", measured.c_str(), t * 1e9, a * 1e9, t / a);
                }
            }
        }

        std::map<std::string, std::map<int64_t, Figure>> m_figures;
    };
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    kivbench::ReleaseSharedScenes();
    return 0;
}
