#pragma once
// Roles an element may play, answered through IElement::QueryObject with the role's class type.
#include "OrraRegenDataId.h"
#include "OrraUniIdentity.h"

namespace orra
{
    class IElement;

    class IInstance
    {
    public:
        virtual ~IInstance() = default;
        static const char* ClassType(); // "orra::IInstance"
    };

    class IReferencePlane
    {
    public:
        virtual ~IReferencePlane() = default;
        // {element id, "ReferencePlane", -1}
        virtual RegenDataId GetReferencePlaneRdId() const = 0;
        static const char* ClassType(); // "orra::IReferencePlane"
    };

    // An element standing in the host document for an element of a linked document.
    class ILinkElementProxy
    {
    public:
        virtual ~ILinkElementProxy() = default;
        // The element of the linked document; null when it is gone or none was set.
        virtual const IElement* GetLinkedElement() const = 0;
        // The implementation identity of proxy elements.
        static UniIdentity GetImplementationUid();
        static const char* ClassType(); // "orra::ILinkElementProxy"
    };

    class ILinkDocumentElement
    {
    public:
        virtual ~ILinkDocumentElement() = default;
        static const char* ClassType(); // "orra::ILinkDocumentElement"
    };

    class ILinkDocumentType
    {
    public:
        virtual ~ILinkDocumentType() = default;
        static const char* ClassType(); // "orra::ILinkDocumentType"
    };
}
