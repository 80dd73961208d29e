#pragma once
// Writes of persisted properties as the host's object database wants them announced.
#include <utility>

#include "OrraNdbObject.h"
#include "OrraNdbUtils.h"

namespace kiv
{
    // Validation (its answer is not examined), pre-change notification, store, post-change
    // notification, all on the object; also when the value does not change.
    template <class T, class V>
    void NotifiedWrite(const orra::NdbObject* pObject, T& field, V&& value)
    {
        orra::NdbDataChangeUtils::ValidatePropertyChange(pObject);
        orra::NdbDataChangeUtils::NotifyElementPreChange(pObject);
        field = std::forward<V>(value);
        orra::NdbDataChangeUtils::NotifyElementPostChange(pObject);
    }

    // The write mark: validation and pre-change notification only, without store or post-change.
    inline void MarkForWrite(const orra::NdbObject* pObject)
    {
        orra::NdbDataChangeUtils::ValidatePropertyChange(pObject);
        orra::NdbDataChangeUtils::NotifyElementPreChange(pObject);
    }
}
