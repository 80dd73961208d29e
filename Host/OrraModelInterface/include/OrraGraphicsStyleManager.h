#pragma once
// The graphics style elements of a document, by category and by name.
#include <map>
#include <string>

#include "OrraElementId.h"
#include "OrraUniIdentity.h"

namespace orra
{
    class IGraphicsStyleManager
    {
    public:
        virtual ~IGraphicsStyleManager() = default;
        // The style element of a category; InvalidID when none is known.
        virtual ElementId GetGraphicsStyleIdByCategoryUid(const UniIdentity& categoryUid) const = 0;
    };

    // The host's manager: tables filled when a scene is built.
    class GraphicsStyleManager : public IGraphicsStyleManager
    {
    public:
        ElementId GetGraphicsStyleIdByCategoryUid(const UniIdentity& categoryUid) const override;

        void SetGraphicsStyleIdForCategory(const UniIdentity& categoryUid, const ElementId& styleId);
        // The style element of a name; InvalidID when none is known.
        ElementId GetGraphicsStyleIdByName(const std::wstring& name) const;
        void SetGraphicsStyleIdForName(const std::wstring& name, const ElementId& styleId);
        void Clear();

    private:
        std::map<UniIdentity, ElementId> m_byCategory;
        std::map<std::wstring, ElementId> m_byName;
    };
}
