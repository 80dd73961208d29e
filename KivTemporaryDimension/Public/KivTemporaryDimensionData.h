#pragma once
// Base of the objects that hold a dimension's computed geometry. Every recomputation runs
// through Init: clear the old values, then compute the new ones from the dimension.
#include <initializer_list>

#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraNdbObject.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class IModelView;
    class IPlane;
}

namespace kiv
{
    class TemporaryDimensionBase;
    struct DebugWarnSite;

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionData : public orra::NdbObjectSchematic
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionData();
        ~TemporaryDimensionData() override;

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // Computes every field of the kind from the dimension and sets IsValid.
        virtual bool InitData(TemporaryDimensionBase* pDimension);
        // Resets every field of the kind and IsValid.
        virtual bool Clear();

        // Clear, then InitData; false for a null dimension or a failed clear.
        bool Init(TemporaryDimensionBase* pDimension);
        // Notified write of the validity flag.
        void SetIsValid(bool isValid);
        bool GetIsValid() const { return IsValid; }

        static void AddNdbIsValidProperty();

    protected:
        // The QueryObject of a kind's data: its own class-type name answers it, then the
        // persisted-object base (not the data base).
        void* QueryOwnClassType(const char* classType, const char* ownClassType) const;

        // The rule every computation follows before it stores anything: each computed point,
        // direction and value is finite, or the computation fails silently.
        static bool AreFinite(std::initializer_list<orra::Vector3d> vectors, std::initializer_list<double> values = {});
        // The rounding of points of this size: 64 units in the last place of their largest
        // coordinate. Two computed points closer than that may be one point, whatever the view.
        static double RoundingOf(std::initializer_list<orra::Vector3d> points);

        // Where every kind's computation starts: the dimension's view (pModelView) and its work
        // plane, in a document. The first of them missing warns at site ("pModelView为空",
        // "pDoc为空", "opWorkPlane为空") and answers null.
        static orra::OwnerPtr<orra::IPlane> GetComputationWorkPlane(const TemporaryDimensionBase& dimension,
                                                                    const DebugWarnSite& site,
                                                                    const orra::IModelView*& pModelView);

        bool IsValid;
    };

    // What the data class Data of a kind answers alike: its class-type name, QueryObject and a
    // new default object.
    template <class Data>
    class TemporaryDimensionKindData : public TemporaryDimensionData
    {
    public:
        static orra::OwnerPtr<Data> Create() { return orra::OwnerPtr<Data>(new Data()); }

        const char* ObjectKind() const override { return Data::ClassType(); }
        void* QueryObject(const char* classType) const override
        {
            return QueryOwnClassType(classType, Data::ClassType());
        }

    protected:
        TemporaryDimensionKindData() = default;
        ~TemporaryDimensionKindData() override = default;
    };
}
