// What the plug-in registered with the host's object database while it loaded: class schemas
// in start-up order with their parents, names, module identity and properties, the schema
// change history, and the place of the element position manager's clean-up among them. Also
// the declared-name check every registration makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryDimensionStartup.h"
#include "KivTestFixtures.h"
#include "OrraDebugMessage.h"
#include "OrraDevUtils.h"
#include "OrraNdbSchema.h"

namespace
{
    using Kind = orra::NdbPropertySchemaType;

    // One expected property row. Kind, IntOrFloat and IntBase are plain ints holding the numeric
    // values of the host's enumerations, and the tests cast the recorded values to int before
    // comparing. The same row also describes the property records of schema changes.
    struct ExpectedProperty
    {
        const wchar_t* Name;
        const wchar_t* TypeName;
        int Kind;
        int IntOrFloat;
        int IntBase;
        uint32_t Size;
    };

    // One expected class row. Name is the bare class name while ParentName carries its namespace,
    // which is how the schema reports the two. The id texts are turned into orra::ClassId before
    // they are compared, so their spelling itself is not checked.
    struct ExpectedClass
    {
        const wchar_t* Name;
        const wchar_t* ParentName;
        const wchar_t* ClassIdText;
        const wchar_t* ParentIdText; // null: the persisted-object base
        std::vector<ExpectedProperty> Properties;
    };

    // Property declaration codes by member type.
    const ExpectedProperty Vector(const wchar_t* name) { return {name, L"orra::Vector3d", 1, 9, 1, 24}; }
    // Shares its codes with Vector and differs in size: 96 bytes, four times the 24 of a Vector3d.
    const ExpectedProperty Coordinate(const wchar_t* name) { return {name, L"orra::Coordinate3d", 1, 9, 1, 96}; }
    const ExpectedProperty Double(const wchar_t* name) { return {name, L"double", 1, 2, 0, 8}; }
    // The recorded type name is the host's spelling L"Bool", and the size is one byte.
    const ExpectedProperty Flag(const wchar_t* name) { return {name, L"Bool", 1, 3, 1, 1}; }
    // Also used for the plain int32_t property PointIndex, which is recorded with the same codes
    // and the same four bytes as the enumerations. The type name is what tells them apart.
    const ExpectedProperty Enum(const wchar_t* name, const wchar_t* type) { return {name, type, 1, 9, 1, 4}; }
    // The type name is recorded without the orra namespace, unlike that of the vector and
    // coordinate properties.
    const ExpectedProperty Id(const wchar_t* name) { return {name, L"ElementId", 2, 10, 1, 8}; }
    // The size of 8 is that of a pointer in a 64-bit build. The type name keeps its asterisk,
    // because the comparison is made on the full text.
    const ExpectedProperty Pointer(const wchar_t* name, const wchar_t* type) { return {name, type, 7, 6, 4, 8}; }
    // The size is that of the owner object, 16 bytes, twice a raw pointer; the size of the object
    // it owns does not matter here.
    const ExpectedProperty Owned(const wchar_t* name, const wchar_t* type) { return {name, type, 8, 0, 0, 16}; }
    // Owner of a host interface instead of one of the plug-in's own persisted classes. Its Kind is
    // 9 where Owned has 8; the other codes and the size are equal.
    const ExpectedProperty Node(const wchar_t* name)
    {
        return {name, L"orra::OwnerPtr<orra::IGraphicsNodeReference>", 9, 0, 0, 16};
    }

    // Used both as the base class's own id and as the parent id of the dimension rows, so the two
    // places cannot drift apart. The reference id below plays the same part for the four reference
    // kinds.
    const wchar_t* const kBaseId = L"BAC480A3 - 957A - 4938 - A03C - 66E74AA3F6F9";
    const wchar_t* const kReferenceId = L"701DE1EF - 4361 - 4EED - 841D - 75F2F1C72DFC";
    // The text as it is recorded: the owner has its namespace, the class inside the brackets has
    // none. Changing either part makes the comparison of TypeName fail.
    const wchar_t* const kRefType = L"orra::OwnerPtr<TemporaryDimensionReference>";

    // Every persisted class of the plug-in, in start-up order.
    std::vector<ExpectedClass> AllPersistedClasses()
    {
        // The order of the rows is part of the expectation, since the schema test compares by
        // position after filtering. The order of the properties within a row counts too. A new
        // property therefore has to be entered at the place where it is registered.
        return {
            {L"TemporaryArc3PtsDimension",
             L"kiv::TemporaryDimensionBase",
             L"84C0C862 - 5AA3 - 4108 - BDD3 - 123C8EAF54E8",
             kBaseId,
             {Owned(L"StartRef", kRefType), Owned(L"EndRef", kRefType), Owned(L"OnArcRef", kRefType)}},
            {L"TemporaryArcDimension",
             L"kiv::TemporaryDimensionBase",
             L"41106380 - B341 - 48E9 - 9530 - 41E2EBDD8CCD",
             kBaseId,
             {Owned(L"TargetRef", kRefType), Owned(L"OtherRef", kRefType)}},
            {L"TemporaryArcDimensionData",
             L"orra::NdbObjectSchematic",
             L"ACA7F177 - 088A - 4D34 - 89D0 - 89A8A79BF8A1",
             nullptr,
             {Vector(L"DimensionLineTargetPt"), Vector(L"DimensionLineOtherPt"), Vector(L"DimensionLineMiddlePt"),
              Vector(L"DimensionLineMiddleDirection"), Vector(L"DimensionCenterPt"),
              Vector(L"TargetWitnessLineStartPt"), Vector(L"TargetWitnessLineEndPt"),
              Vector(L"OtherWitnessLineStartPt"), Vector(L"OtherWitnessLineEndPt"),
              Vector(L"TargetWitnessLineDirection"), Vector(L"OtherWitnessLineDirection"), Vector(L"ViewDirection"),
              Vector(L"RightDirection"), Vector(L"UpDirection")}},
            {L"TemporaryDimensionBase",
             L"orra::NdbObjectSchematic",
             kBaseId,
             nullptr,
             {Pointer(L"pOwnerElement", L"orra::IElement*"), Id(L"ModelViewId"),
              Enum(L"DrivedType", L"TemporaryDimensionDrivedType"), Id(L"TargetElementId"),
              Owned(L"DimensionData", L"orra::OwnerPtr<TemporaryDimensionData>"), Double(L"ViewScale")}},
            {L"TemporaryDimensionViewSpecificShapeComponent",
             L"orra::NdbObjectSchematic",
             L"6E41932E - 500A - 4681 - AC93 - 1EAF760A1876",
             nullptr,
             {}},
            {L"TemporaryDimensionRegenerationComponent",
             L"orra::NdbObjectSchematic",
             L"ECDE0751 - 86F7 - 45E5 - 9CA1 - 5DA51C24A47D",
             nullptr,
             {}},
            {L"TemporaryDimensionData",
             L"orra::NdbObjectSchematic",
             L"0ECE4A7F - 36F0 - 4975 - 8FCB - 95344E29449C",
             nullptr,
             {Flag(L"IsValid")}},
            {L"TemporaryDimensionDirectionReference",
             L"kiv::TemporaryDimensionReference",
             L"906E1D0A - 19CA - 40B6 - 8FB8 - 6FAD5B327B7E",
             kReferenceId,
             {Coordinate(L"Coordinate")}},
            {L"TemporaryDimensionGraphicsNodeReference",
             L"kiv::TemporaryDimensionReference",
             L"125EA8FC - C3BC - 403D - AA33 - 595466B2C0E1",
             kReferenceId,
             {Node(L"ReferenceObject")}},
            {L"TemporaryDimensionGripPoint",
             L"orra::NdbObjectSchematic",
             L"E3374BAD - 5C59 - 42B6 - 85C0 - 57E8BCF71063",
             nullptr,
             {Pointer(L"pOwnerElement", L"orra::IElement*"), Id(L"TemporaryDimensionId"), Vector(L"ShadowPosition"),
              Vector(L"MousePosition"), Flag(L"HasShadow")}},
            {L"TemporaryDimensionGripPointViewSpecificShapeComponent",
             L"orra::NdbObjectSchematic",
             L"F2A6BE6C - 1C90 - 4880 - B59C - 48A06B48E1C6",
             nullptr,
             {}},
            {L"TemporaryDimensionGripPointTransformationComponent",
             L"orra::NdbObjectSchematic",
             L"1DA3265E - 9168 - 45C0 - 9597 - 0B384FAA4E34",
             nullptr,
             {}},
            {L"TemporaryDimensionGripPointRegenerationBehavior",
             L"orra::NdbObjectSchematic",
             L"118AC601 - 7E0F - 4F37 - BD6C - 3D21C1DDE6E0",
             nullptr,
             {}},
            {L"TemporaryDimensionPositioningReference",
             L"kiv::TemporaryDimensionReference",
             L"9FE3A8F9 - 0D4D - 449C - 976B - 4916474E13C9",
             kReferenceId,
             {Pointer(L"pDocument", L"orra::IDocument*"), Id(L"RefElementId"), Double(L"ReferenceFactor"),
              Enum(L"RefDirType", L"PositioningReferenceDirectionType"), Vector(L"ConstRefDir"),
              Vector(L"RefPointOffsets")}},
            {L"TemporaryDimensionProxyReference",
             L"kiv::TemporaryDimensionReference",
             L"1629916B - D1E9 - 428C - 9DBF - 2FF1FE179F11",
             kReferenceId,
             {Coordinate(L"Coordinate"), Enum(L"PointIndex", L"int32_t")}},
            {L"TemporaryDimensionReference",
             L"orra::NdbObjectSchematic",
             kReferenceId,
             nullptr,
             {Id(L"TemporaryDimensionId")}},
            {L"TemporaryLengthDimension",
             L"kiv::TemporaryDimensionBase",
             L"96FFE437 - 22A7 - 4056 - 9699 - 745E9FE6BB72",
             kBaseId,
             {Owned(L"TargetRef", kRefType), Owned(L"OtherRef", kRefType),
              Enum(L"TextSideType", L"TemporaryLengthDimensionTextSideType"), Flag(L"IsSingleSide")}},
            {L"TemporaryLengthDimensionData",
             L"orra::NdbObjectSchematic",
             L"D31C0C13 - 7A42 - 47B0 - A55B - 59B8E3CD3F1D",
             nullptr,
             {Vector(L"DimensionLineTargetPt"), Vector(L"DimensionLineOtherPt"), Vector(L"DimensionDirection"),
              Vector(L"TargetWitnessLineStartPt"), Vector(L"OtherWitnessLineStartPt"), Vector(L"WitnessLineDirection"),
              Vector(L"ViewDirection"), Vector(L"RightDirection")}},
            {L"TemporaryRadiuDimension",
             L"kiv::TemporaryDimensionBase",
             L"4B265503 - 3F04 - 40FB - B93F - EE78D4E5065D",
             kBaseId,
             {Owned(L"TargetRef", kRefType), Owned(L"OtherRef", kRefType)}},
            {L"TemporaryRadiuDimensionData",
             L"orra::NdbObjectSchematic",
             L"A3F84C4E - 6CBB - 48C8 - 8919 - 580491846269",
             nullptr,
             {Vector(L"CenterPt"), Vector(L"OnArcPt"), Vector(L"BottomDirection"), Vector(L"LeftCornerPt"),
              Vector(L"RightCornerPt"), Vector(L"ViewDirection"), Vector(L"RightDirection")}},
        };
    }

    // One expected schema change: the class it belongs to, the version it leads to and its
    // property records in order. Records may be empty, for a change that touches no property.
    struct ExpectedChange
    {
        const wchar_t* ClassName;
        const wchar_t* ClassIdText;
        int32_t Version;
        // Deleted property names (kind 1) come as properties with Kind -1.
        std::vector<ExpectedProperty> Records;
    };

    // The -1 is no code of the host but a marker for the test, which then compares the property's
    // name and change kind and ignores the other fields.
    ExpectedProperty Deleted(const wchar_t* name) { return {name, L"", -1, 0, 0, 0}; }

    // Every schema change, in start-up order.
    std::vector<ExpectedChange> AllSchemaChanges()
    {
        // The two ids written here must be the same as in the class table, because the test uses
        // them to find the class's schema.
        const wchar_t* arcId = L"41106380 - B341 - 48E9 - 9530 - 41E2EBDD8CCD";
        const wchar_t* positioningId = L"9FE3A8F9 - 0D4D - 449C - 976B - 4916474E13C9";
        // Added properties have an empty type name here because the change test never reads it; it
        // compares name, codes and size. Consecutive rows of one class must rise in version, as
        // TemporaryDimensionBase does with 2 and then 3.
        return {
            {L"TemporaryArcDimension", arcId, 2, {Deleted(L"CenterPoint")}},
            {L"TemporaryArcDimension", arcId, 3, {}},
            {L"TemporaryDimensionBase", kBaseId, 2, {Deleted(L"TargetElementUpdate")}},
            {L"TemporaryDimensionBase", kBaseId, 3, {Owned(L"DimensionData", L"")}},
            {L"TemporaryDimensionPositioningReference",
             positioningId,
             2,
             {Deleted(L"PositionPointIndex"), Deleted(L"ReferenceByFactor"), Deleted(L"RefDirSameWithTangent"),
              Deleted(L"PointRefDir"), Enum(L"RefDirType", L""), Vector(L"ConstRefDir"), Vector(L"RefPointOffsets")}},
            {L"TemporaryDimensionReference", kReferenceId, 2, {Deleted(L"IsPointReference")}},
            {L"TemporaryDimensionReference", kReferenceId, 3, {Id(L"TemporaryDimensionId")}},
            {L"TemporaryLengthDimension", L"96FFE437 - 22A7 - 4056 - 9699 - 745E9FE6BB72", 2, {Flag(L"IsSingleSide")}},
            {L"TemporaryRadiuDimension", L"4B265503 - 3F04 - 40FB - B93F - EE78D4E5065D", 2, {}},
        };
    }

    // Selects by module name and keeps the library's order, so position i can be compared with row
    // i of the expected table. The pointers are borrowed from the library.
    std::vector<const orra::NdbClassSchema*> PluginSchemas()
    {
        std::vector<const orra::NdbClassSchema*> result;
        for (const orra::NdbClassSchema* s : orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas())
            if (s->GetModuleName() == L"KivTemporaryDimension")
                result.push_back(s);
        return result;
    }

    TEST(KivRegistration, ClassSchemasAreRegisteredInStartupOrderWithTheirProperties)
    {
        const _GUID moduleGuid = {0x17917DAB, 0x0221, 0x466E, {0xB2, 0xF9, 0x1A, 0xAC, 0x88, 0xA5, 0x98, 0x12}};
        std::vector<const orra::NdbClassSchema*> schemas = PluginSchemas();
        std::vector<ExpectedClass> expected = AllPersistedClasses();
        // Tests register classes of their own later on; the plug-in's come first, before main.
        ASSERT_GE(schemas.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const ExpectedClass& e = expected[i];
            const orra::NdbClassSchema* s = schemas[i];
            SCOPED_TRACE(std::string(e.Name, e.Name + wcslen(e.Name)));
            EXPECT_EQ(s->GetName(), e.Name);
            EXPECT_EQ(s->GetParentFullName(), e.ParentName);
            EXPECT_EQ(s->GetClassId(), orra::ClassId(e.ClassIdText));
            EXPECT_EQ(s->GetParentClassId(),
                      e.ParentIdText ? orra::ClassId(e.ParentIdText) : orra::NdbObjectSchematic::GetClassId());
            EXPECT_EQ(s->GetModuleGuid(), moduleGuid);
            EXPECT_NE(s->GetFactory(), nullptr);
            EXPECT_GT(s->GetObjectSize(), 0u);

            const auto& properties = s->GetProperties();
            ASSERT_EQ(properties.size(), e.Properties.size());
            uint64_t previousOffset = 0;
            for (size_t p = 0; p < properties.size(); ++p)
            {
                const ExpectedProperty& ep = e.Properties[p];
                const orra::NdbPropertySchema& rp = properties[p];
                SCOPED_TRACE(std::string(ep.Name, ep.Name + wcslen(ep.Name)));
                EXPECT_EQ(rp.Name, ep.Name);
                EXPECT_EQ(rp.TypeName, ep.TypeName);
                EXPECT_EQ(static_cast<int>(rp.Kind), ep.Kind);
                EXPECT_EQ(static_cast<int>(rp.IntOrFloat), ep.IntOrFloat);
                EXPECT_EQ(static_cast<int>(rp.IntBase), ep.IntBase);
                EXPECT_EQ(rp.Size, ep.Size);
                EXPECT_EQ(rp.Flags, 0x111u);
                // Members lie in the object in registration order, after the persisted-object base.
                EXPECT_GT(rp.Offset, previousOffset);
                EXPECT_LE(rp.Offset + rp.Size, s->GetObjectSize());
                previousOffset = rp.Offset;
            }
        }
    }

    TEST(KivRegistration, SchemaChangesAreRegisteredInOrderBeforeTheirClassSchema)
    {
        std::vector<ExpectedChange> expected = AllSchemaChanges();
        std::vector<const orra::NdbUpgradeManager::Entry*> entries;
        for (const orra::NdbUpgradeManager::Entry& e : orra::NdbUpgradeManager::GetInstance()->GetEntries())
            entries.push_back(&e);
        ASSERT_GE(entries.size(), expected.size());
        uint64_t previous = 0;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const ExpectedChange& e = expected[i];
            const orra::NdbUpgradeManager::Entry& entry = *entries[i];
            SCOPED_TRACE(std::string(e.ClassName, e.ClassName + wcslen(e.ClassName)) + " v" +
                         std::to_string(e.Version));
            orra::ClassId classId(e.ClassIdText);
            EXPECT_EQ(entry.Class, classId);
            EXPECT_EQ(entry.Change.GetVersion(), e.Version);
            EXPECT_GT(entry.Sequence, previous);
            previous = entry.Sequence;
            // The class schema comes after its changes.
            const orra::NdbClassSchema* schema =
                orra::NdbClassSchemaLibraryOfCode::GetInstance()->FindClassSchema(classId);
            ASSERT_NE(schema, nullptr);
            EXPECT_GT(schema->GetSequence(), entry.Sequence);

            ASSERT_EQ(entry.Change.GetPropertyChangeCount(), e.Records.size());
            for (size_t r = 0; r < e.Records.size(); ++r)
            {
                const ExpectedProperty& er = e.Records[r];
                const orra::NdbPropertyChange* record = entry.Change.GetPropertyChange(r);
                EXPECT_EQ(record->GetPropertyName(), er.Name);
                if (er.Kind < 0)
                {
                    EXPECT_EQ(record->GetChangeKind(), 1);
                    continue;
                }
                ASSERT_EQ(record->GetChangeKind(), 0);
                const auto* added = static_cast<const orra::NdbAddPropertyChange*>(record);
                EXPECT_EQ(added->GetPropertyClassId(), orra::ClassId());
                EXPECT_EQ(added->GetClassId(), classId);
                EXPECT_EQ(static_cast<int>(added->GetKind()), er.Kind);
                EXPECT_EQ(added->GetSize(), er.Size);
                EXPECT_EQ(static_cast<int>(added->GetIntOrFloatType()), er.IntOrFloat);
                EXPECT_EQ(static_cast<int>(added->GetIntBaseType()), er.IntBase);
            }
        }
    }

    // The whole start-up order: schema changes before their class's schema, classes in the order
    // of their source files, and the clean-up of the element position manager in its own place.
    const char* const kCleanUpStep = "element position manager clean-up";
    // Holds 30 steps: 20 schemas, 9 changes and the clean-up. The texts must match the recorded
    // step names exactly, and the form "kiv::", class name, space is what the test below takes
    // apart.
    std::vector<std::string> AllStartupSteps()
    {
        return {"kiv::TemporaryArc3PtsDimension schema",
                "kiv::TemporaryArcDimension change 2",
                "kiv::TemporaryArcDimension change 3",
                "kiv::TemporaryArcDimension schema",
                "kiv::TemporaryArcDimensionData schema",
                "kiv::TemporaryDimensionBase change 2",
                "kiv::TemporaryDimensionBase change 3",
                "kiv::TemporaryDimensionBase schema",
                "kiv::TemporaryDimensionViewSpecificShapeComponent schema",
                "kiv::TemporaryDimensionRegenerationComponent schema",
                "kiv::TemporaryDimensionData schema",
                "kiv::TemporaryDimensionDirectionReference schema",
                kCleanUpStep,
                "kiv::TemporaryDimensionGraphicsNodeReference schema",
                "kiv::TemporaryDimensionGripPoint schema",
                "kiv::TemporaryDimensionGripPointViewSpecificShapeComponent schema",
                "kiv::TemporaryDimensionGripPointTransformationComponent schema",
                "kiv::TemporaryDimensionGripPointRegenerationBehavior schema",
                "kiv::TemporaryDimensionPositioningReference change 2",
                "kiv::TemporaryDimensionPositioningReference schema",
                "kiv::TemporaryDimensionProxyReference schema",
                "kiv::TemporaryDimensionReference change 2",
                "kiv::TemporaryDimensionReference change 3",
                "kiv::TemporaryDimensionReference schema",
                "kiv::TemporaryLengthDimension change 2",
                "kiv::TemporaryLengthDimension schema",
                "kiv::TemporaryLengthDimensionData schema",
                "kiv::TemporaryRadiuDimension change 2",
                "kiv::TemporaryRadiuDimension schema",
                "kiv::TemporaryRadiuDimensionData schema"};
    }

    TEST(KivRegistration, TheManagerCleanUpIsRegisteredInItsPlaceAmongTheStartupSteps)
    {
        const std::vector<std::string> steps = kiv::TemporaryDimensionStartup::GetStepNames();
        EXPECT_EQ(steps, AllStartupSteps());
        ASSERT_EQ(std::count(steps.begin(), steps.end(), kCleanUpStep), 1) << "registered once per load";
        // Right after the direction reference's schema.
        auto cleanUp = std::find(steps.begin(), steps.end(), kCleanUpStep);
        ASSERT_NE(cleanUp, steps.begin());
        EXPECT_EQ(*(cleanUp - 1), "kiv::TemporaryDimensionDirectionReference schema");
    }

    // The plug-in registers while it loads, before this program's own statics are initialised:
    // what it asserted then, and how many class schemas stood registered, taken before any test
    // clears the journal.
    struct StartupSnapshot
    {
        std::vector<orra::AssertRecord> Assertions = orra::AssertHelper::GetInstance()->GetRecords();
        size_t SchemaCount = orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas().size();
    };
    const StartupSnapshot kStartup;

    TEST(KivRegistration, CorrectlyDeclaredClassesRaisedNoNameAssertion)
    {
        ASSERT_GT(kStartup.SchemaCount, 0u) << "the snapshot was taken before the plug-in registered";
        for (const orra::AssertRecord& r : kStartup.Assertions)
            EXPECT_EQ(r.Message.find("Please declare"), std::string::npos) << r.Message;
    }
}

// ---------------------------------------------------------------------------------------------
// A class registered under a wrong full name, and one whose parent name is wrong.
namespace kivtest
{
    // The class lives in kivtest, but the macro below declares it under kiv. Its member functions
    // are declared by hand and defined by that macro. It is registered when a test calls
    // AddNdbSchema(), not at start-up, or the start-up check above would find its assertion.
    class Misdeclared : public orra::NdbObjectSchematic
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        Misdeclared() = default;
    };
    // The arguments are the class and its declared full name, the parent and its declared full
    // name, the id, and the function that registers the first property. KIV_NDB_NO_PROPERTY takes
    // that last place for a class without properties.
    KIV_NDB_CLASS_DEFINE(Misdeclared, "kiv::Misdeclared", orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"6A1F0000 - 0000 - 4000 - 8000 - 0000000000A1", KIV_NDB_NO_PROPERTY)

    class WrongParentName : public orra::NdbObjectSchematic
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        WrongParentName() = default;
    };
    // Here the class's own name is right and the parent's lacks its namespace, so the one
    // assertion raised must come from the parent check.
    KIV_NDB_CLASS_DEFINE(WrongParentName, "kivtest::WrongParentName", orra::NdbObjectSchematic, "NdbObjectSchematic",
                         L"6A1F0000 - 0000 - 4000 - 8000 - 0000000000A2", KIV_NDB_NO_PROPERTY)

    class PointerMember : public orra::NdbObjectSchematic
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        PointerMember() = default;
        // First and only link of the property chain: the class macro is given this function, and
        // the property macro defines it.
        static void AddNdbScaleProperty();
        // A plain double, whatever the class is called. The test makes the host record it as a raw
        // pointer.
        double Scale = 1.0;
    };
    // Registering the class leads to AddNdbScaleProperty, which registers Scale and ends the chain
    // with KIV_NDB_NO_PROPERTY. A second property would be put in place of that end marker.
    KIV_NDB_CLASS_DEFINE(PointerMember, "kivtest::PointerMember", orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"6A1F0000 - 0000 - 4000 - 8000 - 0000000000A3", AddNdbScaleProperty)
    KIV_NDB_PROPERTY(PointerMember, "kivtest::PointerMember", Scale, L"double", KIV_NDB_NO_PROPERTY)
}

namespace
{
    // The tests on this fixture raise assertions and warnings on purpose, and they expect a
    // journal that holds nothing else when they begin.
    class KivRegistrationCheck : public kivtest::HostJournalTest
    {
    protected:
        // Returns the journal's own list and not a copy, so each call sees the records made up to
        // that moment.
        const std::vector<orra::AssertRecord>& Asserts() { return orra::AssertHelper::GetInstance()->GetRecords(); }
    };

    // A wrong name is reported but does not stop the registration: the schema must be found
    // afterwards.
    TEST_F(KivRegistrationCheck, AMisdeclaredClassRaisesTheExactAssertionAndStillRegisters)
    {
        kivtest::Misdeclared::AddNdbSchema();
        // Exactly one, because the parent's name is declared correctly. It has to stop the test,
        // since the first record is read next.
        ASSERT_EQ(Asserts().size(), 1u);
        EXPECT_EQ(Asserts()[0].Route, orra::AssertRoute::Assert);
        // The message has the form of a stringized assertion expression: a leading exclamation
        // mark, outer quotes, and doubled quotes around the name as it was declared.
        EXPECT_EQ(Asserts()[0].Message, "!\"Please declare \"\"kiv::Misdeclared\"\" with full namespace\"");
        // The record names the file where the macro is used, not the one that makes the check.
        // Searching for the file name keeps the test independent of the directory it is built in.
        EXPECT_NE(Asserts()[0].File.find("KivRegistrationTests.cpp"), std::string::npos);
        const orra::NdbClassSchema* schema =
            orra::NdbClassSchemaLibraryOfCode::GetInstance()->FindClassSchema(kivtest::Misdeclared::GetClassId());
        ASSERT_NE(schema, nullptr);
        // The schema takes its name without the namespace, so the wrong kiv:: prefix does not show
        // in it.
        EXPECT_EQ(schema->GetName(), L"Misdeclared");
    }

    // Switching assertions off changes where the message goes, not whether the check is made or
    // recorded.
    TEST_F(KivRegistrationCheck, WithAssertionsOffTheParentNameCheckWritesTheLog)
    {
        orra::AssertHelper::GetInstance()->SetEnabled(false);
        kivtest::WrongParentName::AddNdbSchema();
        ASSERT_EQ(Asserts().size(), 1u);
        EXPECT_EQ(Asserts()[0].Route, orra::AssertRoute::DumpToLog);
        // Same wording as for a wrong class name, but it quotes the parent's name as it was
        // declared.
        EXPECT_EQ(Asserts()[0].Message, "!\"Please declare \"\"NdbObjectSchematic\"\" with full namespace\"");
        // Names the registering function with its full scope, so a log entry can be traced to the
        // class even though the message mentions only the parent.
        EXPECT_EQ(Asserts()[0].Function, "kivtest::WrongParentName::AddNdbSchema");
        EXPECT_NE(
            orra::NdbClassSchemaLibraryOfCode::GetInstance()->FindClassSchema(kivtest::WrongParentName::GetClassId()),
            nullptr);
    }

    TEST_F(KivRegistrationCheck, APropertyRecordedAsRawPointerRaisesTheRawPointerAssertion)
    {
        // The override goes by property name and makes the library record Scale as a raw pointer
        // although it is a double. That reaches the raw-pointer check without declaring a real
        // pointer member.
        orra::NdbClassSchemaLibraryOfCode::GetInstance()->SetPropertyKindOverride(L"Scale", true);
        kivtest::PointerMember::AddNdbSchema();
        // Taken back before the first check, because a failing ASSERT leaves the test at once and
        // the override would then stay on for later tests.
        orra::NdbClassSchemaLibraryOfCode::GetInstance()->SetPropertyKindOverride(L"Scale", false);
        ASSERT_EQ(Asserts().size(), 1u);
        EXPECT_EQ(Asserts()[0].Message,
                  "!\"Raw pointer as property who supports archive must be only orra::IDocument* or IElement*\"");
        const orra::NdbClassSchema* schema =
            orra::NdbClassSchemaLibraryOfCode::GetInstance()->FindClassSchema(kivtest::PointerMember::GetClassId());
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->GetProperties().size(), 1u) << "the property stays registered";
    }

    // Plays through by hand what a class's registration does when the host creates no schema:
    // AddSchema answers null, and AddProperty receives that null.
    TEST_F(KivRegistrationCheck, WithoutAClassSchemaEveryPropertyIsSkippedWithAWarning)
    {
        // Registering again under a failing id: the host answers no schema.
        orra::ClassId failing(L"6A1F0000 - 0000 - 4000 - 8000 - 0000000000A4");
        // Applies to this one id, so other registrations are not affected.
        orra::NdbClassSchemaLibraryOfCode::GetInstance()->SetCreateFailsFor(failing, true);
        // The arguments are parent id, own id, parent name, own name, factory and object size. The
        // factory is null because no object is ever made from this schema.
        orra::NdbClassSchema* schema =
            kiv::NdbSchemaRegistration::AddSchema(orra::NdbObjectSchematic::GetClassId(), failing,
                                                  "orra::NdbObjectSchematic", "kivtest::Failing", nullptr, 8);
        EXPECT_EQ(schema, nullptr);
        // Given the null schema, the call must warn and return instead of using the pointer. The
        // function name passed last is the one the warning carries.
        kiv::NdbSchemaRegistration::AddProperty(schema, kiv::NdbPropertyCodesOf<double>::Value, L"Scale", L"double", 8,
                                                false, __FILE__, __LINE__, "kivtest::Failing::AddNdbScaleProperty");
        // Switched back before the checks, so an early exit cannot leave the failure setting
        // behind.
        orra::NdbClassSchemaLibraryOfCode::GetInstance()->SetCreateFailsFor(failing, false);
        const auto& warnings = kivtest::Warnings();
        // One warning for the one property. The failed AddSchema call adds none of its own, or the
        // count would be two.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].Message, L"pClassSchema是空？");
        EXPECT_EQ(warnings[0].Function, L"kivtest::Failing::AddNdbScaleProperty");
        EXPECT_EQ(orra::NdbClassSchemaLibraryOfCode::GetInstance()->FindClassSchema(failing), nullptr);
    }

    // Null names reach no string constructor: each helper warns and registers nothing.
    TEST_F(KivRegistrationCheck, NullClassParentOrPropertyNamesWarnAndRegisterNothing)
    {
        using Registration = kiv::NdbSchemaRegistration;
        orra::NdbClassSchemaLibraryOfCode* library = orra::NdbClassSchemaLibraryOfCode::GetInstance();
        // This id is used in the calls that must register nothing, so it has to differ from the id
        // of the valid schema below; otherwise the lookup at the end would find a schema.
        const orra::ClassId id(L"6A1F0000 - 0000 - 4000 - 8000 - 0000000000A5");
        const orra::ClassId parentId = orra::NdbObjectSchematic::GetClassId();
        // A valid schema is needed for the property cases. With a null one, AddProperty would warn
        // about the schema and the null name would not be what is tested.
        orra::NdbClassSchema* schema =
            Registration::AddSchema(parentId, orra::ClassId(L"6A1F0000 - 0000 - 4000 - 8000 - 0000000000A6"),
                                    "orra::NdbObjectSchematic", "kivtest::NullNames", nullptr, 8);
        ASSERT_NE(schema, nullptr);
        // Removes whatever registering the valid schema may have left, so that the checks at the
        // end speak about the null-name calls alone.
        kivtest::ClearWarnings();
        orra::AssertHelper::GetInstance()->ClearRecords();
        // Counted after the valid schema was added, so the comparison at the end allows no further
        // one.
        const size_t schemasBefore = library->GetSchemas().size();

        // One null argument to try: a label for failure traces, the call itself and the single
        // warning it must produce.
        struct Case
        {
            const char* Name;
            std::function<void()> Call;
            const wchar_t* Expected;
        };
        // Receives the added and deleted properties with null names. It is never handed to the
        // upgrade manager, so the schema history does not change.
        orra::NdbClassSchemaChange change(2);
        // In each case one name is null and the others are valid, so the warning can be tied to
        // that argument. The lambdas refer to the locals above and are run in this same scope.
        const Case cases[] = {
            {"null parent name",
             [&] { EXPECT_EQ(Registration::AddSchema(parentId, id, nullptr, "kivtest::X", nullptr, 8), nullptr); },
             L"parentFullName为空"},
            {"null own name",
             [&] {
                 // The counterpart of the case before: here the parent's name is valid and the
                 // class's own is null, and the warning must name the other parameter.
                 EXPECT_EQ(Registration::AddSchema(parentId, id, "orra::NdbObjectSchematic", nullptr, nullptr, 8),
                           nullptr);
             },
             L"ownFullName为空"},
            {"null declared name",
             [&]
             { Registration::CheckDeclaredName(nullptr, typeid(int), __FILE__, __LINE__, "kivtest::X::AddNdbSchema"); },
             L"declaredName为空"},
            {"null property name",
             [&]
             {
                 // The schema is the valid one registered above, so the missing property name is
                 // the sole reason for a warning.
                 Registration::AddProperty(schema, kiv::NdbPropertyCodesOf<double>::Value, nullptr, L"double", 8, false,
                                           __FILE__, __LINE__, "kivtest::NullNames::AddNdbScaleProperty");
             },
             L"name为空"},
            {"null type name",
             [&]
             {
                 // Here the property has a name but no type name. The property must be refused
                 // altogether, not registered with an empty type; the empty property list at the
                 // end proves it.
                 Registration::AddProperty(schema, kiv::NdbPropertyCodesOf<double>::Value, L"Scale", nullptr, 8, false,
                                           __FILE__, __LINE__, "kivtest::NullNames::AddNdbScaleProperty");
             },
             L"typeName为空"},
            {"null added property",
             [&] { Registration::AddAddedProperty(change, nullptr, id, kiv::NdbPropertyCodesOf<double>::Value); },
             L"name为空"},
            {"null deleted property", [&] { Registration::AddDeletedProperty(change, nullptr); }, L"name为空"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Clearing before each call lets the comparison below demand exactly one message per
            // case.
            kivtest::ClearWarnings();
            c.Call();
            EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>{c.Expected});
        }
        // The remaining checks look at the state after all the calls: the library, the valid
        // schema and the change record must be as they were before the first one.
        EXPECT_EQ(library->GetSchemas().size(), schemasBefore) << "no schema registered";
        EXPECT_EQ(library->FindClassSchema(id), nullptr);
        EXPECT_TRUE(schema->GetProperties().empty()) << "no property registered";
        EXPECT_EQ(change.GetPropertyChangeCount(), 0u) << "no change record added";
        // The declared-name check must return after its warning. If it went on to compare, it
        // would also raise the "Please declare" assertion.
        EXPECT_TRUE(Asserts().empty()) << "a null name is no misdeclared name";
    }
}
