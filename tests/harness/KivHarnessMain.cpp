// The randomized operation harness's command line:
//
//   KivOperationHarness [--seed N] [--steps N] [--trace-from STEP] [--heap-allowance BYTES]
//                       [--plugin PATH] [--plugin-kinds PATH] [--verbose]
//
// Runs N steps from the seed and checks the invariants after each; a failure prints the seed and
// step that replay it. The plug-in and the harness's plug-in kinds library are found where the
// build put them unless given.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "KivHarness.h"

namespace
{
    void PrintUsage()
    {
        std::cout << "usage: KivOperationHarness [--seed N] [--steps N] [--trace-from STEP] [--heap-allowance BYTES]\n"
                     "                           [--plugin PATH] [--plugin-kinds PATH] [--verbose]\n";
    }

    bool ParseCount(const char* text, uint64_t& value)
    {
        char* end = nullptr;
        const unsigned long long parsed = std::strtoull(text, &end, 10);
        if (end == text || *end != '\0')
            return false;
        value = parsed;
        return true;
    }
}

int main(int argc, char** argv)
{
    kivharness::HarnessOptions options;
    options.PluginPath = KIV_PLUGIN_PATH;
    options.PluginKindsPath = KIV_HARNESS_PLUGIN_KINDS_PATH;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        uint64_t value = 0;
        if (argument == "--help" || argument == "-h")
        {
            PrintUsage();
            return 0;
        }
        if (argument == "--verbose")
        {
            options.Verbose = true;
            continue;
        }
        if (!hasValue)
        {
            PrintUsage();
            return 2;
        }
        const char* text = argv[++i];
        if (argument == "--plugin")
            options.PluginPath = text;
        else if (argument == "--plugin-kinds")
            options.PluginKindsPath = text;
        else if (!ParseCount(text, value))
        {
            std::cerr << "not a number: " << text << "\n";
            return 2;
        }
        else if (argument == "--seed")
            options.Seed = value;
        else if (argument == "--steps")
            options.Steps = value;
        else if (argument == "--trace-from")
            options.TraceFrom = value;
        else if (argument == "--heap-allowance")
            options.HeapGrowthAllowance = static_cast<size_t>(value);
        else
        {
            PrintUsage();
            return 2;
        }
    }
    kivharness::Harness harness(options);
    return harness.Run();
}
