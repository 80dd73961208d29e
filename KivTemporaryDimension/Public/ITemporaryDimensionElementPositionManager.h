#pragma once
// The element position service: the points of an element where a temporary dimension may
// attach, whether they can be edited, and the regeneration data a dimension on it depends on.
//
// Objects behind these interfaces are released only through the deleter of the owner pointer
// they were created in, never through the interfaces.
#include <vector>

#include "KivTemporaryDimensionExport.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

struct RegenDataId;

namespace orra
{
    class IElement;
    class IModelView;
    class UniIdentity;
}

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionElementPositionReporter
    {
    public:
        virtual orra::UniIdentity GetCategoryUid() const = 0;
        virtual bool GetPositionPoints(const orra::IModelView* pModelView, const orra::IElement* pElement,
                                       std::vector<orra::Vector3d>& points) const = 0;
        virtual bool IsPositionPointsEditable(const orra::IModelView* pModelView,
                                              const orra::IElement* pElement) const = 0;
        virtual bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const = 0;

    protected:
        ITemporaryDimensionElementPositionReporter();
        ITemporaryDimensionElementPositionReporter(const ITemporaryDimensionElementPositionReporter& other);
        ITemporaryDimensionElementPositionReporter(ITemporaryDimensionElementPositionReporter&& other);
        ITemporaryDimensionElementPositionReporter& operator=(const ITemporaryDimensionElementPositionReporter& other);
        ITemporaryDimensionElementPositionReporter& operator=(ITemporaryDimensionElementPositionReporter&& other);
        ~ITemporaryDimensionElementPositionReporter() = default;
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionElementPositionReporterFactory
    {
    public:
        // The reporter for elements of a category; empty when this factory has none.
        virtual orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> GetReporter(
            const orra::UniIdentity& categoryUid) const = 0;

    protected:
        ITemporaryDimensionElementPositionReporterFactory();
        ITemporaryDimensionElementPositionReporterFactory(
            const ITemporaryDimensionElementPositionReporterFactory& other);
        ITemporaryDimensionElementPositionReporterFactory(ITemporaryDimensionElementPositionReporterFactory&& other);
        ITemporaryDimensionElementPositionReporterFactory& operator=(
            const ITemporaryDimensionElementPositionReporterFactory& other);
        ITemporaryDimensionElementPositionReporterFactory& operator=(
            ITemporaryDimensionElementPositionReporterFactory&& other);
        ~ITemporaryDimensionElementPositionReporterFactory() = default;
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionElementPositionManager
    {
    public:
        virtual const char* ObjectKind() const;
        virtual void* QueryObject(const char* classType) const;
        // A factory asked before the built-in one.
        virtual void SetCustomReporterFactory(
            orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory> factory) = 0;
        virtual bool GetPositionPoints(const orra::IModelView* pModelView, const orra::IElement* pElement,
                                       std::vector<orra::Vector3d>& points) const = 0;
        virtual bool IsPositionPointsEditable(const orra::IModelView* pModelView,
                                              const orra::IElement* pElement) const = 0;
        virtual bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const = 0;

        static const char* ClassType();
        // The plug-in's single manager, created on first use.
        static ITemporaryDimensionElementPositionManager* Get();

    protected:
        ITemporaryDimensionElementPositionManager();
        ITemporaryDimensionElementPositionManager(const ITemporaryDimensionElementPositionManager& other);
        ITemporaryDimensionElementPositionManager(ITemporaryDimensionElementPositionManager&& other);
        ITemporaryDimensionElementPositionManager& operator=(const ITemporaryDimensionElementPositionManager& other);
        ITemporaryDimensionElementPositionManager& operator=(ITemporaryDimensionElementPositionManager&& other);
        ~ITemporaryDimensionElementPositionManager() = default;
    };
}
