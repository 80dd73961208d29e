/*
 * Supplies the entity base's default copying and the type query that hands out the entity by class
 * name.
 */
#include "RuviEntity.h"

#include "OrraClassType.h"

namespace kiv
{
    IEntity::IEntity() = default;
    IEntity::IEntity(const IEntity&) = default;
    IEntity& IEntity::operator=(const IEntity&) = default;
    IEntity::~IEntity() = default;

    const char* IEntity::ObjectKind() const { return ClassType(); }

    void* IEntity::QueryObject(const char* classType) const
    {
        // Compares addresses, not text, so callers should pass the pointer obtained from
        // ClassType().
        if (classType != nullptr && classType == ClassType())
            return const_cast<IEntity*>(this);
        return nullptr;
    }

    const char* IEntity::ClassType() { ORRA_INTERN_CLASS_TYPE("IEntity"); }
}
