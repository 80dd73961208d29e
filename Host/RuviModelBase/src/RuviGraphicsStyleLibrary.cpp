/*
 * Finds a style's element id by name through the document's style manager.
 */
#include "RuviGraphicsStyleLibrary.h"

#include "OrraDocument.h"
#include "OrraGraphicsStyleManager.h"

namespace kiv
{
    orra::ElementId IGraphicsStyleLibrary::GetStyle(orra::IDocument* document, const std::wstring& name)
    {
        if (document == nullptr)
            return orra::ElementId::InvalidID;
        // A manager of another type also casts to null and is answered like a missing one.
        const auto* manager = dynamic_cast<const orra::GraphicsStyleManager*>(document->GetGraphicsStyleManager());
        if (manager == nullptr)
            return orra::ElementId::InvalidID;
        return manager->GetGraphicsStyleIdByName(name);
    }
}
