// Loads the installed plug-in through the host's add-in loader, makes a direction reference
// through the exported interface and prints what it stands for.
#include <cstdio>
#include <string>

#include "ITemporaryDimensionReference.h"
#include "OrraAddinLoader.h"
#include "OrraCoordinate3d.h"
#include "OrraVector.h"

namespace
{
    std::string Text(const orra::Vector3d& v)
    {
        char buffer[96];
        // Adding zero prints a negative zero as 0.
        std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", v.GetX() + 0.0, v.GetY() + 0.0, v.GetZ() + 0.0);
        return buffer;
    }
}

int main(int argc, char** argv)
{
    // A path on the command line takes precedence over the one compiled in.
    const std::string path = argc > 1 ? argv[1] : KIV_PLUGIN_PATH;
    orra::AddinLoader loader;
    orra::AddinLoadResult result = loader.Load(path);
    if (result != orra::AddinLoadResult::Success)
    {
        // The loader's error text is a wide string, hence %ls beside the %s for the path.
        std::fprintf(stderr, "cannot load %s: %ls\n", path.c_str(), loader.GetLastError().c_str());
        return 1;
    }
    std::printf("loaded %s\n", path.c_str());

    // A system turned a quarter about the vertical: x along world Y and y along world -X, which
    // gives z = (0, 0, 1). Its axes differ from the world's, so a mix-up would show in the printed
    // line.
    const orra::Coordinate3d system(orra::Vector3d(1000, 2000, 0), orra::Vector3d(0, 1, 0), orra::Vector3d(-1, 0, 0));
    orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> reference =
        kiv::ITemporaryDimensionDirectionReference::Create(system);
    if (!reference)
    {
        std::fprintf(stderr, "no direction reference\n");
        return 1;
    }
    const orra::Coordinate3d coordinate = reference->GetReferenceCoordinate(nullptr);
    // Asks the object by type name for its general reference interface; a null answer means it
    // does not offer it.
    const bool isReference = reference->QueryObject(kiv::ITemporaryDimensionReference::ClassType()) != nullptr;
    std::printf("%s: origin %s, x %s, y %s, z %s; a reference: %s; of element %lld\n", reference->ObjectKind(),
                Text(coordinate.GetOrigin()).c_str(), Text(coordinate.GetX()).c_str(), Text(coordinate.GetY()).c_str(),
                Text(coordinate.GetZ()).c_str(), isReference ? "yes" : "no",
                static_cast<long long>(reference->GetReferenceElementId().AsInt64()));
    // The object's code lives in the plug-in, so it must be destroyed while the library is still
    // loaded. Left to the end of main, its destructor could run after the code was unmapped.
    reference.reset();

    result = loader.Unload();
    if (result != orra::AddinLoadResult::Success)
    {
        std::fprintf(stderr, "cannot unload: %ls\n", loader.GetLastError().c_str());
        return 1;
    }
    std::printf("unloaded\n");
    return 0;
}
