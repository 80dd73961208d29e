// Example host program: loads the temporary-dimension plug-in and shows what it registered.
#include <cstdio>

#include "OrraDevUtils.h"
#include "OrraNdbSchema.h"

namespace
{
    std::string Narrow(const std::wstring& text)
    {
        std::string result;
        for (wchar_t c : text)
            result.push_back(static_cast<char>(c < 128 ? c : '?'));
        return result;
    }
}

int main()
{
    const auto& schemas = orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas();
    std::printf("Class schemas registered at load: %zu\n", schemas.size());
    for (const orra::NdbClassSchema* schema : schemas)
        std::printf("  %-45s parent %-30s %zu properties, module %s\n", Narrow(schema->GetName()).c_str(),
                    Narrow(schema->GetParentFullName()).c_str(), schema->GetProperties().size(),
                    Narrow(schema->GetModuleName()).c_str());
    return 0;
}
