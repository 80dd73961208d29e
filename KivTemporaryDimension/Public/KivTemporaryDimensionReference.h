#pragma once
// Persisted base of the four reference kinds, and what they share.
#include <utility>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraElementId.h"
#include "OrraNdbObject.h"
#include "OrraNdbUtils.h"
#include "OrraOwnerPtr.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionReference : public orra::NdbObjectSchematic
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionReference();
        ~TemporaryDimensionReference() override;

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // The element id of the dimension that owns the reference.
        orra::ElementId GetTemporaryDimensionId() const { return TemporaryDimensionId; }
        // The notifications go out even when the id is the one already stored.
        void SetTemporaryDimensionId(const orra::ElementId& id) { NotifiedWrite(TemporaryDimensionId, id); }

        static void AddNdbTemporaryDimensionIdProperty();
        static void MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);
        static void MigrateSchemaToV3(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);

    protected:
        template <class T, class V>
        void NotifiedWrite(T& field, V&& value)
        {
            kiv::NotifiedWrite(this, field, std::forward<V>(value));
        }

        // A copy of the whole reference through the host's schema-driven copy, handed on when it
        // is of the reference's own class (the copy is asked by its class-type name, which takes
        // no run-time type search).
        template <class Kind>
        static orra::OwnerPtr<ITemporaryDimensionReference> CloneKind(const Kind* pSource)
        {
            orra::OwnerPtr<orra::NdbObject> opCopy =
                orra::NdbObjectCopyUtils::CopyObject(static_cast<const TemporaryDimensionReference*>(pSource));
            if (!opCopy || opCopy->QueryObject(Kind::ClassType()) == nullptr)
                return orra::OwnerPtr<ITemporaryDimensionReference>();
            return orra::OwnerPtr<ITemporaryDimensionReference>(orra::StaticOwnerCast<Kind>(std::move(opCopy)));
        }

        orra::ElementId TemporaryDimensionId;
    };
}
