/*
 * Creates the position reporter for an identity by comparing it in turn with the grid,
 * reference-plane and linked-element proxy identities, and uses the default reporter when none
 * matches. Each call makes a new reporter that the caller owns.
 */
#include "KivTemporaryDimensionElementPositionReporterFactory.h"

#include "KivTemporaryDimensionElementPositionReporter.h"
#include "KivViewAndPositionCategories.h"
#include "OrraElementRoles.h"
#include "OrraUniIdentity.h"
#include "TuloTemporaryDimensionLinkElementPositionReporter.h"

namespace kiv
{
    orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory> TemporaryDimensionElementPositionReporterFactory::
        Create()
    {
        return orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory>(
            new TemporaryDimensionElementPositionReporterFactory());
    }

    orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> TemporaryDimensionElementPositionReporterFactory::
        GetReporter(const orra::UniIdentity& uid) const
    {
        if (uid == BuiltInCategoryUniIdentities::BICU_NEW_GRID)
            return TemporaryDimensionGridPositionReporter::Create();
        if (uid == orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE)
            return TemporaryDimensionReferencePlanePositionReporter::Create();
        // This is an implementation identity, not a category. It can match because the manager
        // passes the implementation identity for elements of the temporary category.
        if (uid == orra::ILinkElementProxy::GetImplementationUid())
            return tulo::TemporaryDimensionWallPositionReporter::Create();
        return TemporaryDimensionDefaultElementPositionReporter::Create();
    }
}
