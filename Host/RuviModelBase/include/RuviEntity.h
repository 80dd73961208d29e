#pragma once
// The maker's entity base: what every modelled entity answers about its element.
#include <string>
#include <vector>

#include "OrraElementId.h"

namespace orra
{
    class UniIdentity;
}

namespace kiv
{
    class IEntity
    {
    public:
        IEntity();
        IEntity(const IEntity& other);
        IEntity& operator=(const IEntity& other);

        virtual const char* ObjectKind() const;
        // Answers the entity for its own class-type name ("IEntity"), null otherwise.
        virtual void* QueryObject(const char* classType) const;
        virtual ~IEntity();

        virtual orra::ElementId GetElementId() const = 0;
        virtual const orra::UniIdentity& GetCategoryUid() const = 0;
        virtual const std::wstring& GetName() const = 0;
        virtual std::vector<orra::ElementId> GetHostElementIds() const = 0;

        static const char* ClassType();
    };
}
