// The randomized operation harness's command line:
//
//   KivOperationHarness [--seed N] [--steps N] [--trace-from STEP] [--heap-allowance BYTES]
//                       [--plugin PATH] [--plugin-kinds PATH] [--verbose] [--no-extreme-values]
//
// Runs N steps from the seed and checks the invariants after each; a failure prints the seed and
// step that replay it. Coordinates, axes and view scales now and then come from the ends of the
// range of doubles or beyond it, unless --no-extreme-values. The plug-in and the harness's plug-in kinds library are
// found where the build put them unless given.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

#include "KivHarness.h"

#if defined(__SANITIZE_ADDRESS__)
// Called by the sanitizers' runtime when it ends the process after a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

namespace
{
    // A crash ends the run too: the seed and step that replay it are written from the signal
    // handler (or the sanitizers' last callback), with async-signal-safe calls only.
    const uint64_t* g_step = nullptr;
    uint64_t g_seed = 0;

    void WriteText(const char* text) { (void)!write(STDOUT_FILENO, text, std::strlen(text)); }
    void WriteNumber(uint64_t value)
    {
        char digits[24];
        int length = 0;
        do
        {
            digits[length++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        char text[24];
        for (int i = 0; i < length; ++i)
            text[i] = digits[length - 1 - i];
        (void)!write(STDOUT_FILENO, text, static_cast<size_t>(length));
    }

    void WriteReplay()
    {
        const uint64_t step = g_step != nullptr ? *g_step : 0;
        WriteText("CRASHED at step ");
        WriteNumber(step);
        WriteText(", seed ");
        WriteNumber(g_seed);
        WriteText("\nReplay: KivOperationHarness --seed ");
        WriteNumber(g_seed);
        WriteText(" --steps ");
        WriteNumber(step + 1);
        WriteText(" --trace-from ");
        WriteNumber(step > 20 ? step - 20 : 0);
        WriteText("\n");
    }

    void OnCrash(int signalNumber)
    {
        WriteReplay();
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
    }

    void PrintUsage()
    {
        std::cout << "usage: KivOperationHarness [--seed N] [--steps N] [--trace-from STEP] [--heap-allowance BYTES]\n"
                     "                           [--plugin PATH] [--plugin-kinds PATH] [--verbose] "
                     "[--no-extreme-values]\n";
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
        if (argument == "--no-extreme-values")
        {
            options.ExtremeValues = false;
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
    g_step = &harness.Context().Step;
    g_seed = options.Seed;
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signalNumber, OnCrash);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteReplay);
#endif
    std::cout << std::flush;
    return harness.Run();
}
