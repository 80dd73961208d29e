#pragma once
// Objects owned by elements: the external object that gives a generic element its behaviour,
// and the base of element components.
#include <vector>

#include "OrraElementId.h"
#include "OrraObject.h"

namespace orra
{
    class IElement;

    // Receives the ids of the elements an object refers to.
    class IElementIdsReporter
    {
    public:
        virtual ~IElementIdsReporter() = default;
        virtual void ReportElementId(const ElementId& elementId) = 0;
    };

    // A reporter that keeps every id in order of report.
    class ElementIdsCollector : public IElementIdsReporter
    {
    public:
        void ReportElementId(const ElementId& elementId) override { m_ids.push_back(elementId); }
        const std::vector<ElementId>& GetElementIds() const { return m_ids; }

    private:
        std::vector<ElementId> m_ids;
    };

    // The behaviour of a generic element. The element owns it and tells it its owner through
    // SetOwnerElement before IGenericElement::Create returns.
    class IExternalObject : public IDbObject
    {
    public:
        virtual ~IExternalObject();
        const char* ObjectKind() const override;
        // Answers this object for "orra::IExternalObject", null otherwise.
        void* QueryObject(const char* classType) const override;

        virtual bool SetOwnerElement(IElement* owner) = 0;
        virtual IElement* GetOwnerElement() = 0;
        virtual const IElement* GetOwnerElement() const = 0;
        // A notification code from the host; no host code sends one on its own.
        virtual void UpdateForHostNotification(int notification) = 0;
        virtual void ReportReferencedElementIds(IElementIdsReporter& reporter) const = 0;
        virtual bool IsExternalFlagSet(int flag) const = 0;

        static const char* ClassType(); // "orra::IExternalObject"
    };

    // Base of objects an element owns that have no element id of their own (components).
    class INoElementIdDbObject : public IDbObject
    {
    public:
        virtual ~INoElementIdDbObject();
        const char* ObjectKind() const override;
        // Answers this object for "orra::INoElementIdDbObject", null otherwise.
        void* QueryObject(const char* classType) const override;

        virtual bool SetOwnerElement(IElement* owner) = 0;
        virtual const IElement* GetOwnerElement() const = 0;
        virtual IElement* GetOwnerElement() = 0;

        static const char* ClassType(); // "orra::INoElementIdDbObject"
    };
}
