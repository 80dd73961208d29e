#pragma once
// The built-in reporter factory: a reporter for grids, reference planes, linked-element proxies
// and, for everything else, the default reporter.
#include "ITemporaryDimensionElementPositionManager.h"

namespace kiv
{
    class TemporaryDimensionElementPositionReporterFactory final
        : public ITemporaryDimensionElementPositionReporterFactory
    {
    public:
        static orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory> Create();

        // Never empty: an identity of no special kind gets the default reporter.
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> GetReporter(
            const orra::UniIdentity& uid) const override;
    };
}
