/*
 * Supplies the neutral default behaviour of the persisted-object bases: no owner, no schema, no
 * containee data, and a type query that answers only for the class's own interned name. It also
 * hands out object serials and, on destruction, takes the object out of the change journal's open
 * count.
 */
#include "OrraNdbObject.h"

#include "OrraClassType.h"
#include "OrraNdbUtils.h"

namespace orra
{
    const char* NdbObject::ObjectKind() const { return ClassType(); }

    void* NdbObject::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<NdbObject*>(this);
        return nullptr;
    }

    NdbObject* NdbObject::GetTopOwnerObject() const { return nullptr; }
    const NdbClassSchema* NdbObject::GetClassSchema() const { return nullptr; }
    bool NdbObject::CanUseSchema() const { return false; }
    bool NdbObject::IsComplete() const { return m_isComplete; }
    void NdbObject::SetIsComplete(bool complete) { m_isComplete = complete; }
    const void* NdbObject::GetContaineeData() const { return nullptr; }
    // The host runs single-threaded (objects are made only on the thread that drives the model).
    uint64_t NdbObject::NextObjectSerial()
    {
        static uint64_t s_next = 0;
        // Increments first, so the first serial is 1 and 0 stays free for the null object that
        // NdbDataChangeUtils::Record logs.
        return ++s_next;
    }

    NdbObject::~NdbObject() { NdbDataChangeUtils::ForgetObject(this); }
    const char* NdbObject::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::NdbObject"); }

    const char* NdbObjectSchematic::ObjectKind() const { return ClassType(); }

    void* NdbObjectSchematic::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == ClassType())
            return const_cast<NdbObjectSchematic*>(this);
        return nullptr;
    }

    void NdbObjectSchematic::OnCloned() {}
    void NdbObjectSchematic::OnUnserialized() {}
    const char* NdbObjectSchematic::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::NdbObjectSchematic"); }

    const ClassId& NdbObjectSchematic::GetClassId()
    {
        // Never deleted, so the reference stays good during static destruction. GetSchemaChain
        // compares parent ids with this one to know where to stop.
        static const ClassId* s_id = new ClassId(L"00000000 - 0000 - 0000 - 0000 - 00000000A001");
        return *s_id;
    }
}
