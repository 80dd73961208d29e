#pragma once
// Generic elements: elements whose behaviour comes from an external object.
#include "OrraElement.h"
#include "OrraExternalObject.h"
#include "OrraGuid.h"

namespace orra
{
    class IGenericElement : public IElement
    {
    public:
        // A new element of the document owning the external object; the object learns its owner
        // (SetOwnerElement) before this returns. Null on failure (no document, an empty object, a
        // host switch); the object handed over is then destroyed.
        static IGenericElement* Create(IDocument* document, OwnerPtr<IExternalObject> externalObject,
                                       const Guid& classGuid, ElementCreationOptions options,
                                       const Guid& implementationGuid, bool flag);

        virtual IExternalObject* GetExternalObject() = 0;
        virtual const IExternalObject* GetExternalObject() const = 0;

        static const char* ClassType(); // "orra::IGenericElement"
    };
}
