/*
 * Declares a handle entity that ties one end of a length dimension to what that end measures.
 * Create takes the document, the dimension and the type of handle; afterwards the handle names its
 * dimension by element id and gives access to its reference object.
 */
#pragma once
// A drag handle at one end of a length dimension.
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionTypes.h"
#include "RuviEntity.h"

namespace orra
{
    class IDocument;
}

namespace kiv
{
    class ITemporaryLengthDimension;

    // IEntity is a protected base, so outside code cannot convert a handle to IEntity; the using
    // declarations below make four inherited getters callable again.
    class KIV_TEMPORARY_DIMENSION_EXPORT ITemporaryDimensionGripPoint : protected IEntity
    {
    public:
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        ~ITemporaryDimensionGripPoint() override;
        using IEntity::GetCategoryUid;
        using IEntity::GetElementId;
        using IEntity::GetHostElementIds;
        using IEntity::GetName;

        // Not an owning pointer: the reference's destructor is protected, so callers cannot delete
        // through it and need Clone for a copy of their own.
        virtual ITemporaryDimensionReference* GetTemporaryDimensionReference() const = 0;
        virtual orra::ElementId GetTemporaryDimensionId() const = 0;
        virtual bool SetTemporaryDimensionId(const orra::ElementId& id) = 0;
        virtual TemporaryDimensionGripPointType GetGripPointType() const = 0;
        virtual orra::ElementId GetTemporaryDimensionTargetRefernceElementId() const = 0;
        virtual bool ResetShadow() = 0;
        virtual bool IsValid() const = 0;

        static const char* ClassType();
        static ITemporaryDimensionGripPoint* Create(orra::IDocument* pDoc, const ITemporaryLengthDimension* pDimension,
                                                    TemporaryDimensionGripPointType type);

    protected:
        ITemporaryDimensionGripPoint();
        ITemporaryDimensionGripPoint(const ITemporaryDimensionGripPoint& other);
        ITemporaryDimensionGripPoint(ITemporaryDimensionGripPoint&& other);
        ITemporaryDimensionGripPoint& operator=(const ITemporaryDimensionGripPoint& other);
        ITemporaryDimensionGripPoint& operator=(ITemporaryDimensionGripPoint&& other);
    };
}
