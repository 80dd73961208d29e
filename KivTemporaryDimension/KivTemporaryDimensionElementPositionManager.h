#pragma once
// The element position manager: picks a position reporter for an element (a custom factory
// first, then the built-in one) and forwards each request to it.
//
// One manager exists per load of the library, created on first use; the clean-up registered at
// start-up destroys it when the library is unloaded.
#include <vector>

#include "ITemporaryDimensionElementPositionManager.h"
#include "KivTemporaryDimensionExport.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionElementPositionManager final
        : public ITemporaryDimensionElementPositionManager
    {
    public:
        // The manager, created on the first call.
        static TemporaryDimensionElementPositionManager* GetInstance();
        // The unload clean-up: destroys the manager, if one exists, through its deleter and
        // clears the library's pointer to it. A later GetInstance creates a new manager.
        static void ReleaseInstance();
        // Start-up: registers ReleaseInstance to run when the library is unloaded.
        static void RegisterUnloadCleanup();

        ~TemporaryDimensionElementPositionManager();
        TemporaryDimensionElementPositionManager(const TemporaryDimensionElementPositionManager&) = delete;
        TemporaryDimensionElementPositionManager& operator=(const TemporaryDimensionElementPositionManager&) = delete;

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        void SetCustomReporterFactory(
            orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory> factory) override;
        bool GetPositionPoints(const orra::IModelView* pModelView, const orra::IElement* pElement,
                               std::vector<orra::Vector3d>& points) const override;
        bool IsPositionPointsEditable(const orra::IModelView* pModelView,
                                      const orra::IElement* pElement) const override;
        bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const override;

        // The reporter for one request: chosen by the element's category, or by its
        // implementation identity for an element of the temporary-element category; the custom
        // factory is asked first. Empty for a null element or one without basic information.
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> GetReporter(const orra::IElement* pElement) const;

        static const char* ClassType(); // "TemporaryDimensionElementPositionManager"

    private:
        TemporaryDimensionElementPositionManager();

        orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory> m_opBuiltInReporterFactory;
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory> m_opCustomReporterFactory;
    };
}
