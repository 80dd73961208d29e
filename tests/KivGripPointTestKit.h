#pragma once
// What the grip point tests share: the value a persisted property holds, read through the class
// schema as the host's object database reads it, and a scene of length dimensions with grips.
#include <cstring>
#include <vector>

#include "KivLengthDimensionTestKit.h"
#include "KivTemporaryDimensionGripPoint.h"
#include "OrraNdbSchema.h"

namespace kivtest
{
    // The value of a persisted property of the object, at the offset its class schema declares.
    template <class T>
    T PersistedValue(const orra::NdbObject& object, const wchar_t* name)
    {
        const orra::NdbClassSchema* pSchema = object.GetClassSchema();
        EXPECT_NE(pSchema, nullptr);
        T value{};
        if (pSchema == nullptr)
            return value;
        for (const orra::NdbPropertySchema& property : pSchema->GetProperties())
        {
            if (property.Name != name)
                continue;
            EXPECT_EQ(property.Size, sizeof(T)) << "property of another type";
            std::memcpy(&value, reinterpret_cast<const char*>(&object) + property.Offset, sizeof(T));
            return value;
        }
        ADD_FAILURE() << "no persisted property of that name";
        return value;
    }

    inline orra::Vector3d ShadowOf(const kiv::TemporaryDimensionGripPoint& grip)
    {
        return PersistedValue<orra::Vector3d>(grip, L"ShadowPosition");
    }
    inline orra::Vector3d MouseOf(const kiv::TemporaryDimensionGripPoint& grip)
    {
        return PersistedValue<orra::Vector3d>(grip, L"MousePosition");
    }
    inline bool HasShadowOf(const kiv::TemporaryDimensionGripPoint& grip)
    {
        return PersistedValue<orra::Bool>(grip, L"HasShadow");
    }

    // The grip behind an element, or null.
    inline kiv::TemporaryDimensionGripPoint* GripOf(orra::IElement* pElement)
    {
        orra::IGenericElement* pGeneric =
            pElement == nullptr
                ? nullptr
                : static_cast<orra::IGenericElement*>(pElement->QueryObject(orra::IGenericElement::ClassType()));
        orra::IExternalObject* pExternal = pGeneric == nullptr ? nullptr : pGeneric->GetExternalObject();
        return pExternal == nullptr ? nullptr
                                    : static_cast<kiv::TemporaryDimensionGripPoint*>(
                                          pExternal->QueryObject(kiv::TemporaryDimensionGripPoint::ClassType()));
    }

    // Length dimensions of 1000 along X, in the plan or the elevation view, and their grips.
    class GripPointTest : public LengthDimensionTest
    {
    protected:
        // Target reference at the origin, other reference at (1000, 0, 0), both with Z along X: a
        // measured length of 1000 along X in both views.
        kiv::ITemporaryLengthDimension* CreateMeasured(
            orra::IModelView* pView, bool isSingleSide = false,
            kiv::TemporaryDimensionDrivedType drivedType = kiv::TemporaryDimensionDrivedType::WithGripPoints)
        {
            return kiv::ITemporaryLengthDimension::Create(pView, DirectionRef(orra::Vector3d::Zero),
                                                          DirectionRef(orra::Vector3d(1000, 0, 0)), 1.0, drivedType,
                                                          m_wall->GetElementId(), isSingleSide);
        }

        // The grips of a dimension in the scene's document, in order of their element ids.
        std::vector<kiv::TemporaryDimensionGripPoint*> GripsOf(const kiv::ITemporaryLengthDimension* pDimension)
        {
            std::vector<kiv::TemporaryDimensionGripPoint*> grips;
            for (const orra::ElementId& id : m_document->GetElementIds())
            {
                kiv::TemporaryDimensionGripPoint* pGrip = GripOf(m_document->GetElement(id));
                if (pGrip != nullptr && pGrip->GetTemporaryDimensionId() == pDimension->GetElementId())
                    grips.push_back(pGrip);
            }
            return grips;
        }

        // The grip of one end of a new dimension, made by the dimension's creation; a grip type
        // that names no end gets a grip of its own.
        kiv::TemporaryDimensionGripPoint* CreateGrip(orra::IModelView* pView, kiv::TemporaryDimensionGripPointType type,
                                                     bool isSingleSide = false)
        {
            kiv::ITemporaryLengthDimension* pDimension = CreateMeasured(pView, isSingleSide);
            if (pDimension == nullptr)
                return nullptr;
            const std::vector<kiv::TemporaryDimensionGripPoint*> grips = GripsOf(pDimension);
            EXPECT_EQ(grips.size(), 2u);
            const int index = static_cast<int>(type);
            if (index == 0 || index == 1)
                return grips.size() == 2 ? grips[index] : nullptr;
            return kiv::TemporaryDimensionGripPoint::Create(m_document.get(), pDimension, type);
        }
    };
}
