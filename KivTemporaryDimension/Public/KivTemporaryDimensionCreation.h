#pragma once
// The creation every dimension kind shares. A kind's Create describes itself (its messages, its
// class, its data object) and writes only its own steps; the framework runs the rest in order:
//
//  1. the view, then each reference in the order given, must be there;
//  2. the view's document must be there;
//  3. the kind's object is allocated;
//  4. ModelViewId := the view's id, then the kind's own properties, then ViewScale;
//  5. a generic element is created in the document with the object as its external object and
//     the class GUID; from here on the element owns the object;
//  6. its basic information gets the category (and the implementation identity, for a kind
//     that has one);
//  7. the view-specific shape component, then the regeneration component, are installed;
//  8. the kind's steps after the components (a kind may stop here);
//  9. the kind's data object is created, initialised from the dimension and handed over;
// 10. the answer is the element's external object asked for the kind's class-type name.
//
// Each failed step warns with the kind's message, from the kind's source file and function,
// and answers null. A failure after step 5 leaves the element, with what was set up by then, in
// the document. The references stay with the caller's owner pointers until the kind's own
// properties take them over, so whatever is not taken over is released when Create returns.
#include <initializer_list>
#include <new>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionWarnSite.h"
#include "OrraClassId.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class IDocument;
    class IGenericElement;
    class IModelView;
    class UniIdentity;
}

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionCreation
    {
    public:
        // The messages in which the kinds differ.
        struct Messages
        {
            const wchar_t* AllocationFailed;        // "创建TemporaryArcDimension失败"
            const wchar_t* BasicInformationMissing; // "pBasicInformation无效" or "pBasicInformation is nullptr"
            const wchar_t* DataMissing;             // "opDimensionData无效" or "opDimensionData is nullptr"
        };

        // A reference argument of Create and the message for its absence ("targetRef为空").
        struct ReferenceArgument
        {
            const orra::OwnerPtr<ITemporaryDimensionReference>& Reference;
            const wchar_t* MissingMessage;
        };

        TemporaryDimensionCreation(const DebugWarnSite& site, const Messages& messages);
        TemporaryDimensionCreation(const TemporaryDimensionCreation&) = delete;
        TemporaryDimensionCreation& operator=(const TemporaryDimensionCreation&) = delete;

        // Runs the steps; the answer of step 10, or null.
        void* Run(orra::IModelView* pModelView, std::initializer_list<ReferenceArgument> references, double viewScale);

        // A warning at the kind's site.
        void Warn(const wchar_t* message) const;

    protected:
        ~TemporaryDimensionCreation();

        // The notified store of a reference argument into one of the dimension's reference
        // properties (an object of another class is stored empty and released with the argument).
        static void StoreReference(TemporaryDimensionBase& dimension,
                                   orra::OwnerPtr<TemporaryDimensionReference>& property,
                                   orra::OwnerPtr<ITemporaryDimensionReference> reference);

        // Step 3: a new default-constructed object of the kind; empty when none was obtained.
        virtual orra::OwnerPtr<TemporaryDimensionBase> NewDimension() const = 0;
        // Step 4: the kind's own properties, each through its notified setter.
        virtual void WriteKindProperties(TemporaryDimensionBase& dimension) = 0;
        // Step 5: the class whose GUID the element carries.
        virtual const orra::ClassId& GetClassId() const = 0;
        // Step 6: an implementation identity to set after the category; null for none.
        virtual const orra::UniIdentity* GetImplementationUid() const;
        // Step 8: what the kind does once the element has its components; false stops the
        // creation (the kind has warned).
        virtual bool AfterComponentsInstalled(TemporaryDimensionBase& dimension, orra::IGenericElement& element,
                                              orra::IDocument& document);
        // Step 9: a new data object of the kind; empty when none was obtained.
        virtual orra::OwnerPtr<TemporaryDimensionData> NewDimensionData() const = 0;
        // Step 10: the kind's class-type name.
        virtual const char* GetClassType() const = 0;

    private:
        DebugWarnSite m_site;
        Messages m_messages;
    };

    // The creation of a persisted kind Kind whose data object is made by Data::Create.
    template <class Kind, class Data>
    class TemporaryDimensionKindCreation : public TemporaryDimensionCreation
    {
    public:
        using TemporaryDimensionCreation::TemporaryDimensionCreation;

        Kind* Create(orra::IModelView* pModelView, std::initializer_list<ReferenceArgument> references,
                     double viewScale)
        {
            return static_cast<Kind*>(Run(pModelView, references, viewScale));
        }

    protected:
        ~TemporaryDimensionKindCreation() = default;

        // The kind's own properties (step 4).
        virtual void WriteProperties(Kind& dimension) = 0;

        orra::OwnerPtr<TemporaryDimensionBase> NewDimension() const override
        {
            // No room makes the creation fail; a constructor that throws gives its storage back.
            try
            {
                return orra::OwnerPtr<TemporaryDimensionBase>(new Kind());
            }
            catch (const std::bad_alloc&)
            {
                return orra::OwnerPtr<TemporaryDimensionBase>();
            }
        }
        void WriteKindProperties(TemporaryDimensionBase& dimension) override
        {
            WriteProperties(static_cast<Kind&>(dimension));
        }
        const orra::ClassId& GetClassId() const override { return Kind::GetClassId(); }
        orra::OwnerPtr<TemporaryDimensionData> NewDimensionData() const override
        {
            return orra::OwnerPtr<TemporaryDimensionData>(Data::Create());
        }
        const char* GetClassType() const override { return Kind::ClassType(); }
    };

    // The creation of a kind whose own properties are its references alone: each argument is
    // stored in its property, in the order given.
    template <class Kind, class Data>
    class TemporaryDimensionReferencesCreation final : public TemporaryDimensionKindCreation<Kind, Data>
    {
    public:
        using Creation = TemporaryDimensionKindCreation<Kind, Data>;
        // A reference property of the kind and the argument that goes into it.
        struct Slot
        {
            orra::OwnerPtr<TemporaryDimensionReference> Kind::*Property;
            orra::OwnerPtr<ITemporaryDimensionReference>* Argument;
        };

        TemporaryDimensionReferencesCreation(const DebugWarnSite& site,
                                             const TemporaryDimensionCreation::Messages& messages,
                                             std::initializer_list<Slot> slots)
            : Creation(site, messages), m_slots(slots)
        {
        }
        ~TemporaryDimensionReferencesCreation() = default;

    protected:
        void WriteProperties(Kind& dimension) override
        {
            for (const Slot& slot : m_slots)
                TemporaryDimensionCreation::StoreReference(dimension, dimension.*slot.Property,
                                                           std::move(*slot.Argument));
        }

    private:
        std::vector<Slot> m_slots;
    };
}
