/*
 * Answers requests for an element's position points, whether they can be edited, and the ids of
 * the data they depend on, by finding a reporter for the element and passing the request on. A
 * request goes through ReporterFor to GetReporter, which reduces the element to one identity and
 * offers it to the custom factory, then to the built-in one; the reporter found lives only until
 * that request returns. The manager itself sits in a static slot that GetInstance fills on demand
 * and ReleaseInstance empties. The slot never destroys it, so RegisterUnloadCleanup must have run
 * for the manager to go at unload.
 */
#include "KivTemporaryDimensionElementPositionManager.h"

#include <cstdlib>

#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementPositionReporterFactory.h"
#include "OrraElement.h"
#include "OrraUniIdentity.h"

namespace kiv
{
    namespace
    {
        const wchar_t* const kDate = L"2021-04-08";

        // The library's one owner pointer to the manager. It is kept in storage without a
        // destructor of its own, so the manager is released only by the clean-up registered at
        // start-up, when the library is unloaded.
        union InstanceSlot
        {
            // A union does not construct a member of class type by itself, so opManager has to be
            // named here. Without that, GetInstance would test a pointer that was never
            // initialised.
            InstanceSlot() : opManager() {}
            ~InstanceSlot() {}
            orra::OwnerPtr<TemporaryDimensionElementPositionManager> opManager;
        };

        orra::OwnerPtr<TemporaryDimensionElementPositionManager>& Instance()
        {
            // Built on the first call, so the slot is ready even when another static object's
            // initialisation asks for the manager.
            static InstanceSlot s_slot;
            return s_slot.opManager;
        }
    }

    ITemporaryDimensionElementPositionManager* ITemporaryDimensionElementPositionManager::Get()
    {
        return TemporaryDimensionElementPositionManager::GetInstance();
    }

    TemporaryDimensionElementPositionManager* TemporaryDimensionElementPositionManager::GetInstance()
    {
        orra::OwnerPtr<TemporaryDimensionElementPositionManager>& opInstance = Instance();
        if (!opInstance)
            opInstance = orra::OwnerPtr<TemporaryDimensionElementPositionManager>(
                new TemporaryDimensionElementPositionManager());
        return opInstance.get();
    }

    // Does nothing when no manager was created. A custom factory goes with the manager that held
    // it, so a manager created afterwards starts with the built-in factory alone.
    void TemporaryDimensionElementPositionManager::ReleaseInstance() { Instance().reset(); }

    void TemporaryDimensionElementPositionManager::RegisterUnloadCleanup()
    {
        // Handlers registered by a shared library run when it is unloaded (at the latest when
        // the process ends).
        std::atexit(&TemporaryDimensionElementPositionManager::ReleaseInstance);
    }

    TemporaryDimensionElementPositionManager::TemporaryDimensionElementPositionManager()
        : m_opBuiltInReporterFactory(TemporaryDimensionElementPositionReporterFactory::Create())
    {
    }

    TemporaryDimensionElementPositionManager::~TemporaryDimensionElementPositionManager()
    {
        // The custom factory goes before the built-in one, the order that destroying the members
        // in reverse of their declaration would give as well.
        m_opCustomReporterFactory.reset();
        m_opBuiltInReporterFactory.reset();
    }

    const char* TemporaryDimensionElementPositionManager::ClassType()
    {
        static const char* const s_classType = InternClassType("TemporaryDimensionElementPositionManager");
        return s_classType;
    }

    const char* TemporaryDimensionElementPositionManager::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionElementPositionManager::QueryObject(const char* classType) const
    {
        return detail::QueryObjectRule(
            classType, {{ClassType(), this}, {ITemporaryDimensionElementPositionManager::ClassType(), this}});
    }

    void TemporaryDimensionElementPositionManager::SetCustomReporterFactory(
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporterFactory> factory)
    {
        // The manager takes ownership, and the factory set before is dropped. Setting an empty
        // pointer takes the custom factory out of use, because GetReporter tests it before asking.
        m_opCustomReporterFactory = std::move(factory);
    }

    orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> TemporaryDimensionElementPositionManager::GetReporter(
        const orra::IElement* pElement) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return orra::OwnerPtr<ITemporaryDimensionElementPositionReporter>();
        }
        const orra::IElementBasicInformation* pBasicInfo = pElement->GetBasicInformation();
        if (pBasicInfo == nullptr)
        {
            KIV_DEBUG_WARN(L"pBasicInfo为空", kDate);
            return orra::OwnerPtr<ITemporaryDimensionElementPositionReporter>();
        }
        // A temporary element (a linked-element proxy, for instance) is told apart by its
        // implementation identity.
        orra::UniIdentity uid = pBasicInfo->GetCategoryUid();
        // Temporary elements share one category, which would give them all the same reporter. From
        // here on uid holds the implementation identity for them and the category for other
        // elements, and both factories receive that same value.
        if (uid == orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT)
            uid = pBasicInfo->GetImplementationUid();
        if (m_opCustomReporterFactory)
        {
            orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> opReporter =
                m_opCustomReporterFactory->GetReporter(uid);
            // An empty answer means the custom factory does not handle this identity, and the
            // search goes on. A custom factory can therefore replace the reporter of one category
            // and leave the others to the built-in factory.
            if (opReporter)
                return opReporter;
        }
        if (m_opBuiltInReporterFactory)
            return m_opBuiltInReporterFactory->GetReporter(uid);
        return orra::OwnerPtr<ITemporaryDimensionElementPositionReporter>();
    }

    namespace
    {
        // The reporter for a forwarded request; warns, in the name of the forwarding operation,
        // when there is none.
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> ReporterFor(
            const TemporaryDimensionElementPositionManager& manager, const orra::IElement* pElement,
            const DebugWarnSite& site)
        {
            // A null element gives two warnings: one from GetReporter naming the cause, then this
            // one at the site passed in. Callers expand KIV_WARN_SITE themselves so that the
            // warning points to their operation and not to this helper.
            orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> opReporter = manager.GetReporter(pElement);
            if (!opReporter)
                DebugWarnUtils::Warn(site, L"opReporter为空");
            return opReporter;
        }
    }

    bool TemporaryDimensionElementPositionManager::GetPositionPoints(const orra::IModelView* pModelView,
                                                                     const orra::IElement* pElement,
                                                                     std::vector<orra::Vector3d>& points) const
    {
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> opReporter =
            ReporterFor(*this, pElement, KIV_WARN_SITE(kDate));
        // False stands both for no reporter and for a reporter that failed; only the warnings tell
        // them apart. The reporter is called while opReporter still owns it, and is destroyed on
        // return.
        return opReporter && opReporter->GetPositionPoints(pModelView, pElement, points);
    }

    bool TemporaryDimensionElementPositionManager::IsPositionPointsEditable(const orra::IModelView* pModelView,
                                                                            const orra::IElement* pElement) const
    {
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> opReporter =
            ReporterFor(*this, pElement, KIV_WARN_SITE(kDate));
        // An element without a reporter counts as not editable.
        return opReporter && opReporter->IsPositionPointsEditable(pModelView, pElement);
    }

    bool TemporaryDimensionElementPositionManager::GetReferenceRdId(const orra::IElement* pElement,
                                                                    std::vector<RegenDataId>& ids) const
    {
        orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> opReporter =
            ReporterFor(*this, pElement, KIV_WARN_SITE(kDate));
        return opReporter && opReporter->GetReferenceRdId(pElement, ids);
    }
}
