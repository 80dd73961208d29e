#pragma once
// Persisted base of the four reference kinds, and what they share.
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraElementId.h"
#include "OrraNdbObject.h"
#include "OrraNdbUtils.h"
#include "OrraOwnerPtr.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionReference : public orra::NdbObjectSchematic
    {
        KIV_NDB_CLASS_DECLARE(TemporaryDimensionReference)

    public:
        TemporaryDimensionReference();
        ~TemporaryDimensionReference() override;

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // The element id of the dimension that owns the reference.
        orra::ElementId GetTemporaryDimensionId() const { return TemporaryDimensionId; }
        void SetTemporaryDimensionId(const orra::ElementId& id) { NotifiedWrite(TemporaryDimensionId, id); }

        static void AddNdbTemporaryDimensionIdProperty();
        static void MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);
        static void MigrateSchemaToV3(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);

    protected:
        template <class T, class V>
        void NotifiedWrite(T& field, const V& value)
        {
            kiv::NotifiedWrite(this, field, value);
        }

        // The first steps of a reference kind's QueryObject: its own or the base's name answer
        // the object, then the persisted-object base is asked. Null when neither knows the name;
        // the kind then asks its interface part.
        void* QueryKindObject(const char* classType, const char* ownClassType) const;

        // A copy of the whole reference through the host's schema-driven copy, handed on when it
        // is of the reference's own class.
        template <class Kind>
        static orra::OwnerPtr<ITemporaryDimensionReference> CloneKind(const Kind* pSource)
        {
            orra::OwnerPtr<orra::NdbObject> opCopy =
                orra::NdbObjectCopyUtils::CopyObject(static_cast<const TemporaryDimensionReference*>(pSource));
            orra::OwnerPtr<Kind> opTyped = orra::DynamicOwnerCast<Kind>(opCopy);
            return orra::OwnerPtr<ITemporaryDimensionReference>(std::move(opTyped));
        }

        orra::ElementId TemporaryDimensionId;
    };
}

// The operations every reference kind shares: its own type name, the QueryObject rule, the
// schema-driven clone and the dimension id kept by the base.
#define KIV_REFERENCE_KIND_SHARED_OPERATIONS(Class, Interface)                                      \
    const char* Class::ObjectKind() const { return ClassType(); }                                   \
    void* Class::QueryObject(const char* classType) const                                           \
    {                                                                                               \
        if (void* result = QueryKindObject(classType, ClassType()))                                 \
            return result;                                                                          \
        return classType == nullptr ? nullptr : Interface::QueryObject(classType);                  \
    }                                                                                               \
    orra::OwnerPtr<ITemporaryDimensionReference> Class::Clone() const { return CloneKind(this); }   \
    orra::ElementId Class::GetTemporaryDimensionId() const                                          \
    {                                                                                               \
        return TemporaryDimensionReference::GetTemporaryDimensionId();                              \
    }                                                                                               \
    void Class::SetTemporaryDimensionId(const orra::ElementId& id)                                  \
    {                                                                                               \
        TemporaryDimensionReference::SetTemporaryDimensionId(id);                                   \
    }
