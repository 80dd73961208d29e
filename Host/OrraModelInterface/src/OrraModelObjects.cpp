// Class types and the small services of the element model: data ids, external objects,
// components, calculators, built-in object answers, roles and style tables.
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "OrraCalculator.h"
#include "OrraClassType.h"
#include "OrraComponents.h"
#include "OrraDbObjectUtils.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraElementRoles.h"
#include "OrraExternalObject.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsStyleManager.h"
#include "OrraJournal.h"
#include "OrraModelView.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"
#include "OrraRegenDataId.h"
#include "OrraWeakReference.h"

namespace orra
{
    // ---- Class types ----
    const char* IExternalObject::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IExternalObject"); }
    // The QueryObject methods compare these pointers by address, so a name has to give one pointer
    // throughout the process, and two classes must not share a name.
    const char* INoElementIdDbObject::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::INoElementIdDbObject"); }
    const char* IElementRegenerationComponent::ClassType()
    {
        ORRA_INTERN_CLASS_TYPE("orra::IElementRegenerationComponent");
    }
    const char* IElementViewSpecificShapeComponent::ClassType()
    {
        ORRA_INTERN_CLASS_TYPE("orra::IElementViewSpecificShapeComponent");
    }
    const char* IElementTransformationComponent::ClassType()
    {
        ORRA_INTERN_CLASS_TYPE("orra::IElementTransformationComponent");
    }
    const char* ICalculator::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ICalculator"); }
    const char* IElement::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IElement"); }
    const char* IGenericElement::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGenericElement"); }
    const char* IModelView::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IModelView"); }
    const char* IInstance::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IInstance"); }
    const char* IReferencePlane::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IReferencePlane"); }
    const char* ILinkElementProxy::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ILinkElementProxy"); }
    const char* ILinkDocumentElement::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ILinkDocumentElement"); }
    const char* ILinkDocumentType::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ILinkDocumentType"); }

    // Built from the same constant on each call, so results are equal by value and callers need
    // not keep one.
    UniIdentity ILinkElementProxy::GetImplementationUid()
    {
        return UniIdentity(Guid{0x6A3E0C11, 0x2B47, 0x4C1D, {0x9E, 0x10, 0x51, 0x7F, 0x3A, 0x00, 0x01, 0x01}});
    }

    // ---- Regeneration data ids ----
    namespace
    {
        // Two views of the same registrations, both guarded by Mutex: Ids leads from a name pair
        // to its number, Entries from a number to its names. Number n sits at position n - 1.
        // Nothing is removed, so a number stays valid once given out.
        struct DataIdTable
        {
            std::mutex Mutex;
            std::map<std::pair<std::wstring, std::wstring>, int> Ids;
            // A deque: addresses of entries stay valid while entries are appended.
            std::deque<IRegeneratorDataIdCreator::Entry> Entries;
            // Counts calls to CreateRegenDataId, including those that find an existing pair.
            uint64_t Calls = 0;
        };

        // The table is not deleted, so it can still be used by destructors of other static objects
        // while the process ends.
        DataIdTable& DataIds()
        {
            static DataIdTable* s_table = new DataIdTable();
            return *s_table;
        }
    }

    // Returns the known number for a repeated pair and otherwise the next free one. Registering A,
    // B and A again gives 1, 2 and 1, with the call count at 3. Both names form the key, so one
    // data name under two class names gets two numbers. Numbers follow the order of first
    // registration and may differ between runs; anything kept longer than the process should use
    // the names.
    int IRegeneratorDataIdCreator::CreateRegenDataId(const std::wstring& dataName, const std::wstring& className)
    {
        DataIdTable& table = DataIds();
        std::lock_guard<std::mutex> lock(table.Mutex);
        ++table.Calls;
        auto key = std::make_pair(dataName, className);
        auto it = table.Ids.find(key);
        if (it != table.Ids.end())
            return it->second;
        // Must be computed before the entry is appended: with two entries present the new id is 3
        // and the entry lands at position 2, where FindEntry looks for it.
        int id = static_cast<int>(table.Entries.size()) + 1;
        table.Ids.emplace(key, id);
        table.Entries.push_back(Entry{dataName, className, id});
        return id;
    }

    // A pure lookup that neither registers the pair nor raises the call count. The result -1
    // cannot clash with a real number, as those start at 1.
    int IRegeneratorDataIdCreator::FindRegenDataId(const std::wstring& dataName, const std::wstring& className)
    {
        DataIdTable& table = DataIds();
        std::lock_guard<std::mutex> lock(table.Mutex);
        auto it = table.Ids.find(std::make_pair(dataName, className));
        return it == table.Ids.end() ? -1 : it->second;
    }

    // The pointer remains usable after the lock is released, because entries are neither changed
    // nor removed once appended.
    const IRegeneratorDataIdCreator::Entry* IRegeneratorDataIdCreator::FindEntry(int dataId)
    {
        DataIdTable& table = DataIds();
        std::lock_guard<std::mutex> lock(table.Mutex);
        // With three entries the valid ids are 1 to 3; zero, negative numbers and 4 give null. The
        // lower bound is tested first, so the cast to size_t sees no negative value.
        if (dataId < 1 || static_cast<size_t>(dataId) > table.Entries.size())
            return nullptr;
        return &table.Entries[static_cast<size_t>(dataId) - 1];
    }

    // The copy is made under the lock, so the caller can walk through it while other threads
    // register more names.
    std::vector<IRegeneratorDataIdCreator::Entry> IRegeneratorDataIdCreator::GetEntries()
    {
        DataIdTable& table = DataIds();
        std::lock_guard<std::mutex> lock(table.Mutex);
        return std::vector<Entry>(table.Entries.begin(), table.Entries.end());
    }

    uint64_t IRegeneratorDataIdCreator::GetCallCount()
    {
        DataIdTable& table = DataIds();
        // Calls is a plain integer, so even reading it needs the lock.
        std::lock_guard<std::mutex> lock(table.Mutex);
        return table.Calls;
    }

    // ---- External objects and components ----
    IExternalObject::~IExternalObject() = default;
    const char* IExternalObject::ObjectKind() const { return ClassType(); }
    void* IExternalObject::QueryObject(const char* classType) const
    {
        // ClassType() here means the one of IExternalObject, so a derived class that does not
        // override this method answers for the interface type and not for its own.
        if (classType != nullptr && classType == ClassType())
            return const_cast<IExternalObject*>(this);
        return nullptr;
    }

    INoElementIdDbObject::~INoElementIdDbObject() = default;
    const char* INoElementIdDbObject::ObjectKind() const { return ClassType(); }
    // The last step for the three component interfaces below, whose QueryObject methods pass on
    // types they don't recognise.
    void* INoElementIdDbObject::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<INoElementIdDbObject*>(this);
        return nullptr;
    }

    const char* IElementRegenerationComponent::ObjectKind() const { return ClassType(); }
    // Tries its own type and then the base, so one component answers to two class types. The base
    // returns its own this pointer, which gives the address that fits the type asked for.
    void* IElementRegenerationComponent::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<IElementRegenerationComponent*>(this);
        return INoElementIdDbObject::QueryObject(classType);
    }

    const char* IElementViewSpecificShapeComponent::ObjectKind() const { return ClassType(); }
    // The same two steps as in the regeneration component; calling the base by its qualified name
    // avoids a virtual call back into this method.
    void* IElementViewSpecificShapeComponent::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<IElementViewSpecificShapeComponent*>(this);
        return INoElementIdDbObject::QueryObject(classType);
    }

    const char* IElementTransformationComponent::ObjectKind() const { return ClassType(); }
    void* IElementTransformationComponent::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<IElementTransformationComponent*>(this);
        return INoElementIdDbObject::QueryObject(classType);
    }

    // ---- Calculators ----
    ICalculator::~ICalculator() = default;
    const char* ICalculator::ObjectKind() const { return ClassType(); }
    void* ICalculator::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<ICalculator*>(this);
        return nullptr;
    }

    // Calculators and flags are parallel lists: position i in both belongs to one calculator. An
    // empty pointer is dropped along with its flag, which keeps the lists equally long.
    void CalculatorCollection::AddCalculator(OwnerPtr<ICalculator> calculator, bool flag)
    {
        if (!calculator)
            return;
        m_calculators.push_back(std::move(calculator));
        m_flags.push_back(flag);
    }

    int CalculatorCollection::GetCalculatorCount() const { return static_cast<int>(m_calculators.size()); }

    // The collection keeps ownership; the pointer is borrowed, and TakeCalculators hands the
    // object to somebody else.
    const ICalculator* CalculatorCollection::GetCalculator(int index) const
    {
        if (index < 0 || index >= GetCalculatorCount())
            return nullptr;
        return m_calculators[static_cast<size_t>(index)].get();
    }

    // An index out of range gives false, the same as a stored false, so check the count first if
    // that matters.
    bool CalculatorCollection::GetFlag(int index) const
    {
        if (index < 0 || index >= GetCalculatorCount())
            return false;
        return m_flags[static_cast<size_t>(index)];
    }

    // Hands all calculators to the caller and leaves the collection empty and ready for reuse. The
    // flags are discarded, so they have to be read beforehand.
    std::vector<OwnerPtr<ICalculator>> CalculatorCollection::TakeCalculators()
    {
        std::vector<OwnerPtr<ICalculator>> result = std::move(m_calculators);
        // A moved-from vector is valid but its content is unspecified; clearing it guarantees a
        // count of zero.
        m_calculators.clear();
        m_flags.clear();
        return result;
    }

    void CalculatorCollection::TakeCalculators(std::vector<OwnerPtr<ICalculator>>& into)
    {
        // Swapping hands the calculators over at once; each side keeps a list's storage.
        into.clear();
        into.swap(m_calculators);
        m_flags.clear();
    }

    // ---- The default regeneration component ----
    namespace
    {
        Journal<const ICalculatorCollection*>& DefaultCalculatorRequests()
        {
            static Journal<const ICalculatorCollection*>* s_requests = new Journal<const ICalculatorCollection*>();
            return *s_requests;
        }

        // Returns a reference, so the same function serves for reading and for setting the switch,
        // which starts off.
        bool& DefaultAddsCalculator()
        {
            static bool s_adds = false;
            return s_adds;
        }

        // Reports no inputs and computes nothing; what it contributes is an output id, a document
        // and a name.
        class DefaultRegenerationCalculator final : public ICalculator
        {
        public:
            DefaultRegenerationCalculator(IDocument* document, const RegenDataId& output)
                : m_document(document), m_output(output)
            {
            }
            void ReportInputDataIds(std::vector<RegenDataId>&) const override {}
            void Execute() override {}
            std::wstring GetCalculatorName() const override
            {
                return DefaultRegenerationComponent::GetCalculatorName();
            }
            IDocument* GetDocument() const override { return m_document; }
            const RegenDataId& GetRegenDataId() const override { return m_output; }

        private:
            IDocument* m_document;
            RegenDataId m_output;
        };

        class DefaultRegenerationComponentImpl final : public IElementRegenerationComponent
        {
        public:
            Guid GetClassGuid() const override { return GuidUtils::GetInvalid(); }
            DbSerializationBehavior GetSerializationBehavior() const override
            {
                return DbSerializationBehavior::BuiltIn;
            }
            DbCloneBehavior GetCloneBehavior() const override { return DbCloneBehavior::BuiltIn; }

            bool SetOwnerElement(IElement* owner) override
            {
                // Held weakly because the element owns its component; an owning pointer back would
                // form a cycle. A null owner is accepted, and GetCalculators handles it.
                m_owner.Reset(owner);
                return true;
            }
            const IElement* GetOwnerElement() const override { return m_owner.Get(); }
            IElement* GetOwnerElement() override { return m_owner.Get(); }

            bool CanHaveRegenData() const override { return true; }
            bool CanHaveCalculators() const override { return true; }
            void GetCalculators(ICalculatorCollection* calculators) const override
            {
                DefaultCalculatorRequests().Append(calculators);
                if (calculators == nullptr || !DefaultAddsCalculator())
                    return;
                const IElement* owner = m_owner.Get();
                static const int s_dataId = IRegeneratorDataIdCreator::CreateRegenDataId(
                    L"DefaultRegeneration", L"DefaultRegenerationComponent");
                RegenDataId output(owner ? owner->GetElementId() : ElementId::InvalidID, s_dataId, -1);
                calculators->AddCalculator(OwnerPtr<ICalculator>(new DefaultRegenerationCalculator(
                                               owner ? owner->GetDocument() : nullptr, output)),
                                           false);
            }

        private:
            WeakPtr<IElement> m_owner;
        };
    }

    namespace
    {
        bool& DefaultCreationFails()
        {
            static bool s_fails = false;
            return s_fails;
        }
    }

    // Returns an empty pointer while creation is set to fail, so callers must test the result.
    // HostElement's installer takes an empty pointer as a removal.
    OwnerPtr<IElementRegenerationComponent> IElementRegenerationComponent::CreateDefaultRegenerationComponent()
    {
        if (DefaultCreationFails())
            return OwnerPtr<IElementRegenerationComponent>();
        return OwnerPtr<IElementRegenerationComponent>(new DefaultRegenerationComponentImpl());
    }

    void DefaultRegenerationComponent::SetAddsCalculator(bool addsCalculator)
    {
        DefaultAddsCalculator() = addsCalculator;
    }
    bool DefaultRegenerationComponent::GetAddsCalculator() { return DefaultAddsCalculator(); }
    void DefaultRegenerationComponent::SetCreationFails(bool fails) { DefaultCreationFails() = fails; }
    const std::vector<const ICalculatorCollection*>& DefaultRegenerationComponent::GetCalculatorRequests()
    {
        return DefaultCalculatorRequests().Records();
    }
    void DefaultRegenerationComponent::ClearCalculatorRequests() { DefaultCalculatorRequests().Clear(); }

    // ---- Built-in object answers ----
    Guid DbObjectUtils::GetClassGuidThroughBuiltInMethod(const NdbObject* object)
    {
        // A null object and an object without a class schema both give the invalid Guid, so the
        // caller cannot tell these cases apart.
        if (object == nullptr)
            return GuidUtils::GetInvalid();
        const NdbClassSchema* schema = object->GetClassSchema();
        if (schema == nullptr)
            return GuidUtils::GetInvalid();
        return schema->GetClassId().GetGuid();
    }

    // The object is not looked at, so the answer is the same for null.
    DbSerializationBehavior DbObjectUtils::GetBuiltInSerializationBehavior(const NdbObject*)
    {
        return DbSerializationBehavior::BuiltIn;
    }

    DbCloneBehavior DbObjectUtils::GetBuiltInCloneBehavior(const NdbObject*) { return DbCloneBehavior::BuiltIn; }

    // ---- Styles ----
    ElementId GraphicsStyleManager::GetGraphicsStyleIdByCategoryUid(const UniIdentity& categoryUid) const
    {
        // Uses find because operator[] would add an entry for an unknown category. InvalidID is
        // the answer when there is none.
        auto it = m_byCategory.find(categoryUid);
        return it == m_byCategory.end() ? ElementId::InvalidID : it->second;
    }

    // A later call for the same category replaces the style id. Storing InvalidID looks to readers
    // like a missing entry.
    void GraphicsStyleManager::SetGraphicsStyleIdForCategory(const UniIdentity& categoryUid, const ElementId& styleId)
    {
        m_byCategory[categoryUid] = styleId;
    }

    // Names and categories are separate tables; a style set for a category is not found by name
    // unless it was set there as well.
    ElementId GraphicsStyleManager::GetGraphicsStyleIdByName(const std::wstring& name) const
    {
        auto it = m_byName.find(name);
        return it == m_byName.end() ? ElementId::InvalidID : it->second;
    }

    void GraphicsStyleManager::SetGraphicsStyleIdForName(const std::wstring& name, const ElementId& styleId)
    {
        m_byName[name] = styleId;
    }

    void GraphicsStyleManager::Clear()
    {
        m_byCategory.clear();
        m_byName.clear();
    }
}
