// The exported interface layer: interned class-type names, QueryObject answers, the Get
// functions that find a dimension behind a host element, and the add-in entry points.
#include <gtest/gtest.h>

#include "KivTestFixtures.h"

#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionElementPositionManager.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionAddin.h"
#include "KivTemporaryDimensionComponents.h"
#include "KivTemporaryDimensionDirectionReference.h"
#include "KivTemporaryDimensionProxyReference.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraHostElements.h"
#include "OrraNdbSchema.h"
#include "OrraUniqueString.h"

namespace
{
    using ClassTypeFunction = const char* (*)();

    // Pairs the literal text with the static function that should return it, so that one loop can
    // put every class through the same checks.
    struct NamedClassType
    {
        const char* Expected;
        ClassTypeFunction Function;
    };

    TEST(KivClassTypes, NamesAreInternedOnceWithTheirExactText)
    {
        // The interface names stand without a namespace, while the implementation classes carry
        // the kiv:: prefix, and each string has to match to the character. Nothing gathers classes
        // automatically, so a class is checked here only if it has a row.
        const NamedClassType names[] = {
            {"ITemporaryDimension", &kiv::ITemporaryDimension::ClassType},
            {"ITemporaryLengthDimension", &kiv::ITemporaryLengthDimension::ClassType},
            {"ITemporaryArcDimension", &kiv::ITemporaryArcDimension::ClassType},
            {"ITemporaryArcBy3PtsDimension", &kiv::ITemporaryArcBy3PtsDimension::ClassType},
            {"ITemporaryRadiusDimension", &kiv::ITemporaryRadiusDimension::ClassType},
            {"ITemporaryDimensionReference", &kiv::ITemporaryDimensionReference::ClassType},
            {"ITemporaryDimensionDirectionReference", &kiv::ITemporaryDimensionDirectionReference::ClassType},
            {"ITemporaryDimensionProxyReference", &kiv::ITemporaryDimensionProxyReference::ClassType},
            {"ITemporaryDimensionPositioningReference", &kiv::ITemporaryDimensionPositioningReference::ClassType},
            {"ITemporaryDimensionGraphicsNodeReference", &kiv::ITemporaryDimensionGraphicsNodeReference::ClassType},
            {"ITemporaryDimensionGripPoint", &kiv::ITemporaryDimensionGripPoint::ClassType},
            {"ITemporaryDimensionElementPositionManager", &kiv::ITemporaryDimensionElementPositionManager::ClassType},
            {"kiv::TemporaryDimensionBase", &kiv::TemporaryDimensionBase::ClassType},
            {"kiv::TemporaryDimensionData", &kiv::TemporaryDimensionData::ClassType},
            {"kiv::TemporaryDimensionRegenerationComponent", &kiv::TemporaryDimensionRegenerationComponent::ClassType},
            {"kiv::TemporaryDimensionViewSpecificShapeComponent",
             &kiv::TemporaryDimensionViewSpecificShapeComponent::ClassType},
            {"kiv::TemporaryDimensionReference", &kiv::TemporaryDimensionReference::ClassType},
            {"kiv::TemporaryDimensionDirectionReference", &kiv::TemporaryDimensionDirectionReference::ClassType},
            {"kiv::TemporaryDimensionProxyReference", &kiv::TemporaryDimensionProxyReference::ClassType},
        };
        for (const NamedClassType& n : names)
        {
            SCOPED_TRACE(n.Expected);
            const char* first = n.Function();
            // A null name ends the whole test at this point, before the text comparison and the
            // lookup below make use of it.
            ASSERT_NE(first, nullptr);
            EXPECT_STREQ(first, n.Expected);
            EXPECT_EQ(n.Function(), first) << "the same pointer on every call";
            // The lookup runs after Function has been called, so the test does not depend on the
            // name having been interned beforehand. Equal pointers show that ClassType returns the
            // host's own copy of the text and not a second buffer with the same characters.
            EXPECT_EQ(orra::UniqueString::Find(n.Expected, false)->c_str(), first) << "the host's interned text";
        }
    }

    TEST(KivClassTypes, ObjectKindOfAnImplementationIsItsOwnNameNotTheInterfaces)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> direction =
            kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d());
        // Both sides are const char*, so EXPECT_EQ compares addresses here and not text. That is
        // meaningful because ClassType returns one pointer per name, as the test above
        // establishes.
        EXPECT_EQ(direction->ObjectKind(), kiv::TemporaryDimensionDirectionReference::ClassType());
        kivtest::TestDimension dimension;
        EXPECT_EQ(dimension.ObjectKind(), kiv::TemporaryDimensionBase::ClassType());
        // The same object is asked again through two of its base classes. Whichever base a caller
        // holds, the answer has to be the same pointer, or host code working through
        // IExternalObject and through NdbObject would see two kinds for one object.
        EXPECT_EQ(static_cast<orra::IExternalObject&>(dimension).ObjectKind(),
                  kiv::TemporaryDimensionBase::ClassType());
        EXPECT_EQ(static_cast<orra::NdbObject&>(dimension).ObjectKind(), kiv::TemporaryDimensionBase::ClassType());
    }

    TEST(KivClassTypes, QueryObjectComparesPointersNotCharacters)
    {
        kivtest::TestDimension dimension;
        // The string object owns its buffer, so c_str() has the right characters at a different
        // address from the interned name. QueryObject has to reject it, which means callers must
        // pass the pointer from ClassType() and not a literal of their own.
        std::string sameCharacters = "kiv::TemporaryDimensionBase";
        EXPECT_EQ(dimension.QueryObject(sameCharacters.c_str()), nullptr);
        EXPECT_EQ(dimension.QueryObject(kiv::TemporaryDimensionBase::ClassType()), static_cast<void*>(&dimension));
        // Null is a legal question with a null answer, so callers need no check before asking.
        EXPECT_EQ(dimension.QueryObject(nullptr), nullptr);
    }

    class KivGet : public kivtest::HostSceneTest
    {
    protected:
        orra::Document& Doc() { return *m_document; }
    };

    TEST_F(KivGet, AnswersNullForEverythingThatIsNoDimension)
    {
        orra::PlainElement* pWall = m_wall;
        orra::IGenericElement* pForeign = kivtest::CreateForeignElement(Doc());
        kivtest::TestDimension* pBase = kivtest::InstallTestDimension(m_planView);
        // The list runs from no element at all, through a wall, a foreign generic element and a
        // view, to the element that owns a test dimension. The last is the closest miss: there is
        // a dimension object behind it, yet one that reports only the TemporaryDimensionBase kind.
        std::vector<orra::IElement*> elements = {nullptr, pWall, pForeign, m_planView,
                                                 Doc().GetElement(pBase->GetOwnerElementId())};
        for (orra::IElement* pElement : elements)
        {
            // Get is overloaded on constness, and the static type of the argument picks the
            // overload. The second variable lets the same element go through both forms.
            const orra::IElement* pConst = pElement;
            EXPECT_EQ(kiv::ITemporaryDimension::Get(pElement), nullptr);
            EXPECT_EQ(kiv::ITemporaryDimension::Get(pConst), nullptr);
            EXPECT_EQ(kiv::ITemporaryLengthDimension::Get(pElement), nullptr);
            EXPECT_EQ(kiv::ITemporaryLengthDimension::Get(pConst), nullptr);
            EXPECT_EQ(kiv::ITemporaryArcDimension::Get(pElement), nullptr);
            EXPECT_EQ(kiv::ITemporaryArcBy3PtsDimension::Get(pConst), nullptr);
            EXPECT_EQ(kiv::ITemporaryRadiusDimension::Get(pElement), nullptr);
        }
    }

    TEST(KivAddin, EntryPointsChangeNothing)
    {
        // Both registries are counted before the entry points run, because other code in the test
        // program may already have filled them. Only the difference matters, so the test holds
        // whatever the starting sizes are.
        size_t schemas = orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas().size();
        size_t changes = orra::NdbUpgradeManager::GetInstance()->GetEntries().size();
        InitializeAddin();
        UnInitializeAddin();
        EXPECT_EQ(orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas().size(), schemas);
        EXPECT_EQ(orra::NdbUpgradeManager::GetInstance()->GetEntries().size(), changes);
    }
}
