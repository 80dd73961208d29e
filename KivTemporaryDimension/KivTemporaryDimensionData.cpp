#include "KivTemporaryDimensionData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraModelView.h"
#include "OrraPlane.h"

namespace kiv
{
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionData, "kiv::TemporaryDimensionData", orra::NdbObjectSchematic,
                         "orra::NdbObjectSchematic", L"0ECE4A7F - 36F0 - 4975 - 8FCB - 95344E29449C",
                         AddNdbIsValidProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionData, "kiv::TemporaryDimensionData", IsValid, L"Bool", KIV_NDB_NO_PROPERTY)

    TemporaryDimensionData::TemporaryDimensionData() : IsValid(false) {}

    TemporaryDimensionData::~TemporaryDimensionData() = default;

    const char* TemporaryDimensionData::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionData::QueryObject(const char* classType) const
    {
        // The class's own name is paired with this object, and the lambda lets the shared rule put
        // a name to the schematic base as well.
        return detail::QueryObjectRule(classType, {{ClassType(), this}},
                                       [this](const char* name)
                                       { return orra::NdbObjectSchematic::QueryObject(name); });
    }

    void* TemporaryDimensionData::QueryOwnClassType(const char* classType, const char* ownClassType) const
    {
        return detail::QueryObjectRule(classType, {{ownClassType, this}},
                                       [this](const char* name)
                                       { return orra::NdbObjectSchematic::QueryObject(name); });
    }

    bool TemporaryDimensionData::InitData(TemporaryDimensionBase*)
    {
        KIV_DEBUG_WARN(L"需子类实现", L"2020-11-23");
        return false;
    }

    bool TemporaryDimensionData::Clear()
    {
        KIV_DEBUG_WARN(L"需子类实现", L"2020-11-23");
        return false;
    }

    bool TemporaryDimensionData::Init(TemporaryDimensionBase* pDimension)
    {
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimension为空", L"2020-11-23");
            return false;
        }
        // When clearing fails, InitData is not called, so new values are not computed on top of
        // leftovers.
        if (!Clear())
        {
            KIV_DEBUG_WARN(L"清除数据失败", L"2020-11-23");
            return false;
        }
        return InitData(pDimension);
    }

    orra::OwnerPtr<orra::IPlane> TemporaryDimensionData::GetComputationWorkPlane(const TemporaryDimensionBase& dimension,
                                                                              const DebugWarnSite& site,
                                                                              const orra::IModelView*& pModelView)
    {
        pModelView = dimension.GetModelView();
        if (pModelView == nullptr)
        {
            DebugWarnUtils::Warn(site, L"pModelView为空");
            return orra::OwnerPtr<orra::IPlane>();
        }
        if (dimension.TemporaryDimensionBase::GetDocument() == nullptr)
        {
            DebugWarnUtils::Warn(site, L"pDoc为空");
            return orra::OwnerPtr<orra::IPlane>();
        }
        orra::OwnerPtr<orra::IPlane> opWorkPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
        if (!opWorkPlane)
            DebugWarnUtils::Warn(site, L"opWorkPlane为空");
        return opWorkPlane;
    }

    bool TemporaryDimensionData::AreFinite(std::initializer_list<orra::Vector3d> vectors,
                                           std::initializer_list<double> values)
    {
        for (const orra::Vector3d& vector : vectors)
            if (!vector.IsFinite())
                return false;
        for (double value : values)
            if (!std::isfinite(value))
                return false;
        return true;
    }

    double TemporaryDimensionData::RoundingOf(std::initializer_list<orra::Vector3d> points)
    {
        double magnitude = 0.0;
        for (const orra::Vector3d& p : points)
            magnitude = std::max({magnitude, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        return 64.0 * std::numeric_limits<double>::epsilon() * magnitude;
    }

    // Changes go through NotifiedWrite and not a plain assignment; only the constructor sets the
    // field directly.
    void TemporaryDimensionData::SetIsValid(bool isValid) { NotifiedWrite(this, IsValid, isValid); }
}
