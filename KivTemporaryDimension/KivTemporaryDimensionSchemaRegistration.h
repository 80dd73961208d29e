#pragma once
// The one mechanism every persisted class of the plug-in registers itself with.
//
// A persisted class declares, in its (public) header, the members every persisted class has
// (see KivTemporaryDimensionPersistedClass.h) and one static AddNdb<Property>Property routine
// per persisted member. Its source file defines them with KIV_NDB_CLASS_DEFINE and
// KIV_NDB_PROPERTY / KIV_NDB_RAW_POINTER_PROPERTY. Each property routine registers its property
// and then calls the next one, so AddNdbSchema registers the schema and the whole chain in
// declaration order. The codes of each property follow from the member's C++ type
// (NdbPropertyCodesOf).
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraClassId.h"
#include "OrraCoordinate3d.h"
#include "OrraElementId.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"
#include "OrraOwnerPtr.h"
#include "OrraUniqueString.h"
#include "OrraVector.h"

namespace orra
{
    class IElement;
    class IDocument;
    class IGraphicsNodeReference;
}

namespace kiv
{
    struct NdbPropertyCodes
    {
        orra::NdbPropertySchemaType Kind;
        orra::IntOrFloatType IntOrFloat;
        orra::IntBaseType IntBase;
        uint32_t Size;
    };

    // Declaration codes by member type. Plain values (vectors, coordinate systems, numbers,
    // flags and 32-bit enumerations) are kind 1, element ids kind 2, the owner and document
    // pointers kind 7, owner pointers to persisted objects kind 8, to graphics-node references kind 9.
    template <class T, class = void>
    struct NdbPropertyCodesOf;

    template <>
    struct NdbPropertyCodesOf<orra::Vector3d>
    {
        static constexpr NdbPropertyCodes Value{orra::NdbPropertySchemaType::Value, orra::IntOrFloatType::Compound,
                                                orra::IntBaseType::Default, 24};
    };
    template <>
    struct NdbPropertyCodesOf<orra::Coordinate3d>
    {
        static constexpr NdbPropertyCodes Value{orra::NdbPropertySchemaType::Value, orra::IntOrFloatType::Compound,
                                                orra::IntBaseType::Default, 96};
    };
    template <>
    struct NdbPropertyCodesOf<double>
    {
        static constexpr NdbPropertyCodes Value{orra::NdbPropertySchemaType::Value, orra::IntOrFloatType::Double,
                                                orra::IntBaseType::None, 8};
    };
    template <>
    struct NdbPropertyCodesOf<bool>
    {
        static constexpr NdbPropertyCodes Value{orra::NdbPropertySchemaType::Value, orra::IntOrFloatType::Bool,
                                                orra::IntBaseType::Default, 1};
    };
    template <class T>
    struct NdbPropertyCodesOf<
        T, std::enable_if_t<(std::is_enum<T>::value || std::is_same<T, int32_t>::value) && sizeof(T) == 4>>
    {
        static constexpr NdbPropertyCodes Value{orra::NdbPropertySchemaType::Value, orra::IntOrFloatType::Compound,
                                                orra::IntBaseType::Default, 4};
    };
    template <>
    struct NdbPropertyCodesOf<orra::ElementId>
    {
        static constexpr NdbPropertyCodes Value{orra::NdbPropertySchemaType::ElementId, orra::IntOrFloatType::ElementId,
                                                orra::IntBaseType::Default, 8};
    };
    template <class T>
    struct NdbPropertyCodesOf<T*>
    {
        static constexpr NdbPropertyCodes Value{orra::NdbPropertySchemaType::RawPointer, orra::IntOrFloatType::Pointer,
                                                orra::IntBaseType::Pointer, 8};
    };
    template <class T>
    struct NdbPropertyCodesOf<orra::OwnerPtr<T>>
    {
        static constexpr NdbPropertyCodes Value{std::is_same<T, orra::IGraphicsNodeReference>::value
                                                    ? orra::NdbPropertySchemaType::GraphicsNodeReference
                                                    : orra::NdbPropertySchemaType::OwnerPtr,
                                                orra::IntOrFloatType::None, orra::IntBaseType::None, 16};
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT NdbSchemaRegistration
    {
    public:
        static constexpr uint32_t PropertyFlags = 0x111;

        // {17917DAB-0221-466E-B2F9-1AAC88A59812}, carried by every class schema of the plug-in.
        static const _GUID& GetModuleGuid();
        // L"KivTemporaryDimension"
        static const std::wstring& GetModuleName();

        // Raises the host assertion (or, with assertions off, writes the assertion log) when
        // "class " + declaredName is not the run-time type name of type. A null name is warned.
        static void CheckDeclaredName(const char* declaredName, const std::type_info& type, const char* file, int line,
                                      const char* function);

        // The class schema the host created; null (warned, nothing registered) for a null name.
        static orra::NdbClassSchema* AddSchema(const orra::ClassId& parentId, const orra::ClassId& id,
                                               const char* parentFullName, const char* ownFullName,
                                               orra::NdbObjectFactory factory, uint64_t objectSize);

        // Registers one property. Unless the property is a declared raw pointer, an answer of
        // kind 7 raises the raw-pointer assertion. A null schema or a null name or type name
        // registers nothing (warned).
        static void AddProperty(orra::NdbClassSchema* schema, const NdbPropertyCodes& codes, const wchar_t* name,
                                const wchar_t* typeName, uint64_t offset, bool isRawPointer, const char* file, int line,
                                const char* function);

        using MigrateRoutine = void (*)(const orra::ClassId&, orra::NdbClassSchemaChange&);
        // Registers one schema-change version; migrate fills it (null for a version without changes).
        static void InsertSchemaChange(const orra::ClassId& id, int32_t version, MigrateRoutine migrate);

        // Records of a schema change: an added property with the codes of the member type, a
        // deleted property. A null name adds nothing (warned).
        static void AddAddedProperty(orra::NdbClassSchemaChange& change, const wchar_t* name,
                                     const orra::ClassId& classId, const NdbPropertyCodes& codes);
        static void AddDeletedProperty(orra::NdbClassSchemaChange& change, const wchar_t* name);

        static void NoNextProperty() {}

    private:
        static void RaiseAssertion(const std::string& message, const char* file, int line, const char* function);
    };

    // The class schema a class received at registration, one slot per class.
    template <class Class>
    orra::NdbClassSchema*& NdbClassSchemaSlot()
    {
        static orra::NdbClassSchema* s_pClassSchema = nullptr;
        return s_pClassSchema;
    }
}

// Offsets of members of classes with virtual functions (no virtual bases): supported by the
// compiler, measured from the object's start, where the persisted-object base lies.
#define KIV_NDB_OFFSETOF(Class, Member)                                                                                \
    (                                                                                                                  \
        []() -> uint64_t                                                                                               \
        {                                                                                                              \
            _Pragma("GCC diagnostic push")                                                                             \
                _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") return static_cast<uint64_t>(                 \
                    offsetof(Class, Member));                                                                          \
            _Pragma("GCC diagnostic pop")                                                                              \
        }())

#define KIV_NDB_WIDE_LITERAL(text) L##text
#define KIV_NDB_WIDE_NAME(name) KIV_NDB_WIDE_LITERAL(#name)

// In the source file: the members every persisted class declares. FullName and ParentFullName
// are narrow texts with namespace; the assertions of the name checks point at this line.
#define KIV_NDB_CLASS_DEFINE(Class, FullName, Parent, ParentFullName, ClassIdText, FirstProperty)                      \
    const orra::ClassId& Class::GetClassId()                                                                           \
    {                                                                                                                  \
        static const orra::ClassId s_classId(ClassIdText);                                                             \
        return s_classId;                                                                                              \
    }                                                                                                                  \
    const char* Class::ClassType()                                                                                     \
    {                                                                                                                  \
        static const char* const s_classType = ::kiv::InternClassType(FullName);                                       \
        return s_classType;                                                                                            \
    }                                                                                                                  \
    const orra::NdbClassSchema* Class::GetClassSchema() const { return ::kiv::NdbClassSchemaSlot<Class>(); }           \
    bool Class::CanUseSchema() const { return true; }                                                                  \
    orra::OwnerPtr<orra::NdbObject> Class::CreateDefaultObject()                                                       \
    {                                                                                                                  \
        return orra::OwnerPtr<orra::NdbObject>(new Class());                                                           \
    }                                                                                                                  \
    void Class::AddNdbSchema()                                                                                         \
    {                                                                                                                  \
        static const std::string s_function = std::string(FullName) + "::AddNdbSchema";                                \
        ::kiv::NdbSchemaRegistration::CheckDeclaredName(FullName, typeid(Class), __FILE__, __LINE__,                   \
                                                        s_function.c_str());                                           \
        ::kiv::NdbSchemaRegistration::CheckDeclaredName(ParentFullName, typeid(Parent), __FILE__, __LINE__,            \
                                                        s_function.c_str());                                           \
        ::kiv::NdbClassSchemaSlot<Class>() = ::kiv::NdbSchemaRegistration::AddSchema(                                  \
            Parent::GetClassId(), GetClassId(), ParentFullName, FullName, &Class::CreateDefaultObject, sizeof(Class)); \
        FirstProperty();                                                                                               \
    }

// The property Name stored in member Member, registered by AddNdb<Name>Property.
#define KIV_NDB_NAMED_PROPERTY_IMPL(Class, FullName, Member, Name, TypeName, Next, IsRawPointer)                       \
    void Class::AddNdb##Name##Property()                                                                               \
    {                                                                                                                  \
        static const std::string s_function = std::string(FullName) + "::AddNdb" #Name "Property";                     \
        ::kiv::NdbSchemaRegistration::AddProperty(::kiv::NdbClassSchemaSlot<Class>(),                                  \
                                                  ::kiv::NdbPropertyCodesOf<decltype(Class::Member)>::Value,           \
                                                  KIV_NDB_WIDE_NAME(Name), TypeName, KIV_NDB_OFFSETOF(Class, Member),  \
                                                  IsRawPointer, __FILE__, __LINE__, s_function.c_str());               \
        Next();                                                                                                        \
    }

#define KIV_NDB_PROPERTY(Class, FullName, Member, TypeName, Next)                                                      \
    KIV_NDB_NAMED_PROPERTY_IMPL(Class, FullName, Member, Member, TypeName, Next, false)
#define KIV_NDB_RAW_POINTER_PROPERTY(Class, FullName, Member, TypeName, Next)                                          \
    KIV_NDB_NAMED_PROPERTY_IMPL(Class, FullName, Member, Member, TypeName, Next, true)
// A raw pointer property whose name differs from its member's (pDocument in m_pDocument).
#define KIV_NDB_NAMED_RAW_POINTER_PROPERTY(Class, FullName, Member, Name, TypeName, Next)                              \
    KIV_NDB_NAMED_PROPERTY_IMPL(Class, FullName, Member, Name, TypeName, Next, true)
#define KIV_NDB_NO_PROPERTY ::kiv::NdbSchemaRegistration::NoNextProperty
