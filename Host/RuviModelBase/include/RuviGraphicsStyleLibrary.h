#pragma once
// The maker's style library: style elements found by name.
#include <string>

#include "OrraElementId.h"

namespace orra
{
    class IDocument;
}

namespace kiv
{
    class IGraphicsStyleLibrary
    {
    public:
        // The style element the document's style manager holds for the name (its name table,
        // filled by scenes: see KivCommonStyles.h); InvalidID for a null document, a document
        // without style manager (or with the manager switched off), or an unknown name.
        static orra::ElementId GetStyle(orra::IDocument* document, const std::wstring& name);
    };
}
