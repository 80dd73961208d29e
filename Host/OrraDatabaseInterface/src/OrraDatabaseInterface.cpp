/*
 * Implements the class id as a thin layer over GuidUtils, and the type-name answers of the host's
 * object interfaces.
 */
#include "OrraClassId.h"
#include "OrraClassType.h"
#include "OrraDebugMessage.h"
#include "OrraDevUtils.h"
#include "OrraObject.h"

namespace orra
{
    ClassId::ClassId() : m_guid(GuidUtils::GetInvalid()) {}

    ClassId::ClassId(const wchar_t* text) : m_guid(GuidUtils::GetInvalid())
    {
        if (text == nullptr || !GuidUtils::FromString(text, m_guid))
        {
            // FromString may have touched m_guid before it failed, so it is reset and a bad text
            // always equals the empty id.
            m_guid = GuidUtils::GetInvalid();
            AssertHelper::GetInstance()->Assert("!\"Class id text is no GUID\"", __FILE__, __LINE__);
        }
    }

    bool ClassId::IsValid() const { return GuidUtils::IsValid(m_guid); }

    std::wstring ClassId::ToString() const { return GuidUtils::ToString(m_guid); }

    const char* IObject::ObjectKind() const { return ClassType(); }

    void* IObject::QueryObject(const char* classType) const
    {
        // Only this exact type is answered, so a derived class has to override this to be found by
        // its own name.
        if (classType != nullptr && classType == ClassType())
            return const_cast<IObject*>(this);
        return nullptr;
    }

    const char* IObject::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IObject"); }
    const char* IDbObject::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IDbObject"); }
}
