#include "KivTemporaryDimensionSchemaRegistration.h"

#include "KivTemporaryDimensionDebug.h"
#include "OrraDebugMessage.h"
#include "OrraDevUtils.h"

namespace kiv
{
    namespace
    {
        const wchar_t* const kDate = L"2019-08-20";
    }

    const _GUID& NdbSchemaRegistration::GetModuleGuid()
    {
        // A function-local static is built on the first call, so registration code can use it
        // however early it runs.
        static const _GUID s_moduleGuid = {
            0x17917DAB, 0x0221, 0x466E, {0xB2, 0xF9, 0x1A, 0xAC, 0x88, 0xA5, 0x98, 0x12}};
        return s_moduleGuid;
    }

    const std::wstring& NdbSchemaRegistration::GetModuleName()
    {
        static const std::wstring s_moduleName = L"KivTemporaryDimension";
        return s_moduleName;
    }

    void NdbSchemaRegistration::RaiseAssertion(const std::string& message, const char* file, int line,
                                               const char* function)
    {
        // Only the log branch receives the function name; the host assertion gets just the
        // message, file and line.
        if (orra::IsAssertEnabled())
            orra::AssertHelper::GetInstance()->Assert(message.c_str(), file, line);
        else
            orra::DumpAssertToLog(message.c_str(), file, line, function);
    }

    void NdbSchemaRegistration::CheckDeclaredName(const char* declaredName, const std::type_info& type,
                                                  const char* file, int line, const char* function)
    {
        if (declaredName == nullptr)
        {
            KIV_DEBUG_WARN(L"declaredName为空", kDate);
            return;
        }
        if (std::string("class ") + declaredName == orra::TypeNameUtils::GetRuntimeTypeName(type))
            return;
        RaiseAssertion(std::string("!\"Please declare \"\"") + declaredName + "\"\" with full namespace\"", file, line,
                       function);
    }

    orra::NdbClassSchema* NdbSchemaRegistration::AddSchema(const orra::ClassId& parentId, const orra::ClassId& id,
                                                           const char* parentFullName, const char* ownFullName,
                                                           orra::NdbObjectFactory factory, uint64_t objectSize)
    {
        if (parentFullName == nullptr)
        {
            KIV_DEBUG_WARN(L"parentFullName为空", kDate);
            return nullptr;
        }
        if (ownFullName == nullptr)
        {
            KIV_DEBUG_WARN(L"ownFullName为空", kDate);
            return nullptr;
        }
        // The own name goes without its namespace, the parent's with it.
        std::string ownName = ownFullName;
        size_t separator = ownName.rfind("::");
        if (separator != std::string::npos)
            ownName = ownName.substr(separator + 2);
        return orra::NdbClassSchemaLibraryOfCode::GetInstance()->CreateClassSchema(
            parentId, id, DebugWarnUtils::Widen(parentFullName), DebugWarnUtils::Widen(ownName.c_str()), factory,
            GetModuleGuid(), GetModuleName(), objectSize);
    }

    void NdbSchemaRegistration::AddProperty(orra::NdbClassSchema* schema, const NdbPropertyCodes& codes,
                                            const wchar_t* name, const wchar_t* typeName, uint64_t offset,
                                            bool isRawPointer, const char* file, int line, const char* function)
    {
        if (schema == nullptr)
        {
            DebugWarnUtils::Warn(DebugWarnSite{file, line, function, kDate}, L"pClassSchema是空？");
            return;
        }
        if (name == nullptr || typeName == nullptr)
        {
            DebugWarnUtils::Warn(DebugWarnSite{file, line, function, kDate},
                                 name == nullptr ? L"name为空" : L"typeName为空");
            return;
        }
        orra::NdbPropertySchemaType recorded = orra::NdbClassSchema::AddPropertySchema(
            codes.Kind, codes.IntOrFloat, codes.IntBase, codes.Size, schema, name, typeName, offset, PropertyFlags);
        if (!isRawPointer && recorded == orra::NdbPropertySchemaType::RawPointer)
            RaiseAssertion(
                "!\"Raw pointer as property who supports archive must be only orra::IDocument* or IElement*\"", file,
                line, function);
    }

    void NdbSchemaRegistration::InsertSchemaChange(const orra::ClassId& id, int32_t version, MigrateRoutine migrate)
    {
        orra::ClassId classId = id;
        orra::NdbClassSchemaChange change(version);
        // The change must be filled before it is inserted below. With a null routine the version
        // is still inserted, holding no property changes.
        if (migrate != nullptr)
            migrate(classId, change);
        orra::NdbUpgradeManager::GetInstance()->InsertClassSchemaChange(classId, change);
    }

    void NdbSchemaRegistration::AddAddedProperty(orra::NdbClassSchemaChange& change, const wchar_t* name,
                                                 const orra::ClassId& classId, const NdbPropertyCodes& codes)
    {
        if (name == nullptr)
        {
            KIV_DEBUG_WARN(L"name为空", kDate);
            return;
        }
        change.AddPropertyChange(orra::NdbAddPropertyChange(name, orra::ClassId(), classId, codes.Kind, codes.Size,
                                                            codes.IntOrFloat, codes.IntBase));
    }

    void NdbSchemaRegistration::AddDeletedProperty(orra::NdbClassSchemaChange& change, const wchar_t* name)
    {
        if (name == nullptr)
        {
            KIV_DEBUG_WARN(L"name为空", kDate);
            return;
        }
        change.AddPropertyChange(orra::NdbDeletePropertyChange(name));
    }
}
