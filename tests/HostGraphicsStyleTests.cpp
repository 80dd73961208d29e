// The host's graphics styles: style data values and copies, style elements added to a document,
// their switches, and the temporary-dimension styles a scene adds (by category and by name).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KivCommonStyles.h"
#include "KivTestFixtures.h"
#include "OrraDocument.h"
#include "OrraGraphicsStyle.h"
#include "OrraGraphicsStyleData.h"
#include "RuviGraphicsStyleLibrary.h"

namespace
{
    using orra::Color;
    using orra::ElementId;
    using orra::IGraphicsStyle;
    using orra::IGraphicsStyleData;
    using orra::OwnerPtr;

    // The spelling is part of the key. The library looks styles up by exact text: the same name
    // with "Dimension" spelled in full is expected to find nothing in a later test.
    // GetGripPointFillingStyleName must return these same characters, so a change to one letter
    // here has to be made there too.
    const wchar_t* const kFillingName = L"kivTemporaryDimesionGripPointFilling";

    // The switches are static on IGraphicsStyle, so they outlive any one document and would carry
    // over into the next test. Holding this object on the stack clears them on every way out of a
    // test, including the early return that a failed ASSERT makes.
    struct StyleSwitchReset
    {
        ~StyleSwitchReset() { IGraphicsStyle::ResetSwitches(); }
    };

    // Accepts null, so a failed element lookup can be passed straight in. The cast is valid only
    // because the same ClassType is asked for in the query; an element without the style role
    // gives null instead of a wrongly typed pointer.
    IGraphicsStyle* AsStyle(orra::IElement* element)
    {
        return element ? static_cast<IGraphicsStyle*>(element->QueryObject(IGraphicsStyle::ClassType())) : nullptr;
    }

    // ---------------------------------------------------------------------------------------------
    // Style data

    TEST(HostGraphicsStyleData, DefaultsAndLineWidthsThatAreKept)
    {
        OwnerPtr<IGraphicsStyleData> data = IGraphicsStyleData::Create();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->GetLineWidth(), 1.0);
        // The parentheses around the braced colour are needed: without them the preprocessor would
        // split the macro arguments at the commas inside the braces.
        EXPECT_EQ(data->GetColor(), (Color{0, 0, 0, 255}));

        struct Case
        {
            double Width;
            double Kept;
        };
        // Finite widths from zero up are kept as given, while negative, NaN and infinite ones are
        // stored as 0.0. For example, -1.0 reads back as 0.0, but 0.25 stays 0.25, so thin lines
        // are not rounded or raised to a minimum.
        const Case cases[] = {{2.0, 2.0},
                              {0.0, 0.0},
                              {-1.0, 0.0},
                              {std::numeric_limits<double>::quiet_NaN(), 0.0},
                              {std::numeric_limits<double>::infinity(), 0.0},
                              {0.25, 0.25}};
        for (const Case& c : cases)
        {
            // Adds the width being tried to any failure message, since all the cases share the
            // same expectation line.
            SCOPED_TRACE(c.Width);
            // All cases go through one data object, so the final 0.25 also shows that a width
            // replaced by zero does not stop later ones from being accepted.
            data->SetLineWidth(c.Width);
            EXPECT_EQ(data->GetLineWidth(), c.Kept);
        }
    }

    TEST(HostGraphicsStyleData, CopiesAreWholeAndIndependent)
    {
        OwnerPtr<IGraphicsStyleData> data = IGraphicsStyleData::Create();
        data->SetLineWidth(3.0);
        data->SetColor(Color{10, 20, 30, 40});
        OwnerPtr<IGraphicsStyleData> copy = data->Clone();
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->IsEqual(*data));
        // Only the last colour component changes, from 40 to 41, so equality has to compare all
        // four components to notice it.
        copy->SetColor(Color{10, 20, 30, 41});
        EXPECT_FALSE(copy->IsEqual(*data));
        EXPECT_EQ(data->GetColor(), (Color{10, 20, 30, 40}));
        // Puts the colour back first, so that the width, 3.5 against 3.0, is the only difference
        // left for the next comparison to find.
        copy->SetColor(data->GetColor());
        copy->SetLineWidth(3.5);
        EXPECT_FALSE(copy->IsEqual(*data));
        EXPECT_EQ(data->GetLineWidth(), 3.0);
    }

    // ---------------------------------------------------------------------------------------------
    // Style elements

    TEST(HostGraphicsStyle, EachCreateAddsAStyleElementWithDefaultData)
    {
        orra::Document document;
        // A non-style element in the same document: it must count as an element, yet stay out of
        // the style id list and not answer the style role.
        orra::PlainElement* wall = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        IGraphicsStyle* first = IGraphicsStyle::Create(&document, orra::ElementCreationOptions::Normal);
        IGraphicsStyle* second = IGraphicsStyle::Create(&document, orra::ElementCreationOptions::Transient);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        // The ids come back in creation order, and the transient style is listed just like the
        // normal one.
        EXPECT_EQ(document.GetGraphicsStyleIds(),
                  (std::vector<ElementId>{first->GetElementId(), second->GetElementId()}));
        // One wall plus two styles.
        EXPECT_EQ(document.GetElementCount(), 3u);
        EXPECT_EQ(first->GetDocument(), &document);

        // Found as any element, answering the style role; other elements do not.
        EXPECT_EQ(AsStyle(document.GetElement(second->GetElementId())), second);
        EXPECT_EQ(AsStyle(wall), nullptr);
        EXPECT_STREQ(first->ObjectKind(), "orra::GraphicsStyle");
        EXPECT_NE(first->QueryObject(orra::IElement::ClassType()), nullptr);

        OwnerPtr<IGraphicsStyleData> data = first->GetGraphicsStyleData();
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->IsEqual(*IGraphicsStyleData::Create()));
        EXPECT_EQ(document.GetGraphicsStyle(first->GetElementId())->GetCreationOptions(),
                  orra::ElementCreationOptions::Normal);
        EXPECT_EQ(document.GetGraphicsStyle(second->GetElementId())->GetCreationOptions(),
                  orra::ElementCreationOptions::Transient);

        // Without a document there is nowhere to add the element, so creation answers null.
        EXPECT_EQ(IGraphicsStyle::Create(nullptr, orra::ElementCreationOptions::Normal), nullptr);
        // Deleting the element must also take its id out of the style list. The pointer held in
        // first is not used after this.
        EXPECT_TRUE(document.DeleteElement(first->GetElementId()));
        EXPECT_EQ(document.GetGraphicsStyleIds(), (std::vector<ElementId>{second->GetElementId()}));
    }

    TEST(HostGraphicsStyle, DataTravelsByCopyBothWays)
    {
        orra::Document document;
        IGraphicsStyle* style = IGraphicsStyle::Create(&document, orra::ElementCreationOptions::Normal);
        ASSERT_NE(style, nullptr);

        OwnerPtr<IGraphicsStyleData> data = IGraphicsStyleData::Create();
        data->SetLineWidth(2.0);
        data->SetColor(Color{1, 2, 3, 4});
        // The values are copied in, which is why the caller can go on changing its own object
        // afterwards.
        style->SetGraphicsStyleData(*data);
        data->SetLineWidth(9.0); // the style kept its own copy
        OwnerPtr<IGraphicsStyleData> read = style->GetGraphicsStyleData();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetLineWidth(), 2.0);
        EXPECT_EQ(read->GetColor(), (Color{1, 2, 3, 4}));

        read->SetLineWidth(5.0); // a copy: the style is unchanged
        EXPECT_EQ(style->GetGraphicsStyleData()->GetLineWidth(), 2.0);

        // Setting a style's own data is harmless.
        orra::GraphicsStyle* host = document.GetGraphicsStyle(style->GetElementId());
        // Source and target belong to the same style here, so the setter must not clear its old
        // values before it has read the new ones; colour 1, 2, 3, 4 has to survive.
        host->SetGraphicsStyleData(host->GetData());
        EXPECT_EQ(style->GetGraphicsStyleData()->GetColor(), (Color{1, 2, 3, 4}));
    }

    TEST(HostGraphicsStyle, SwitchesFailCreationAndWithholdData)
    {
        // Declared before the first switch is set, so an ASSERT failing anywhere below still
        // restores the defaults.
        StyleSwitchReset reset;
        orra::Document document;
        IGraphicsStyle* style = IGraphicsStyle::Create(&document, orra::ElementCreationOptions::Normal);
        ASSERT_NE(style, nullptr);

        IGraphicsStyle::SetCreateFails(true);
        EXPECT_EQ(IGraphicsStyle::Create(&document, orra::ElementCreationOptions::Normal), nullptr);
        // A refused creation leaves nothing behind: the list still holds just the style made
        // before the switch was set.
        EXPECT_EQ(document.GetGraphicsStyleIds().size(), 1u);
        // Scenes build their styles past the switch.
        EXPECT_NE(document.CreateGraphicsStyle(), nullptr);
        EXPECT_EQ(document.GetGraphicsStyleIds().size(), 2u);

        // This switch also affects styles that already exist: the getter returns an empty owner,
        // so callers have to test the result before using it.
        IGraphicsStyle::SetAnswerWithoutStyleData(true);
        EXPECT_FALSE(style->GetGraphicsStyleData());

        // Called directly, ahead of the guard, so that the reset itself can be checked: both flags
        // read false, data is handed out again and creation works.
        IGraphicsStyle::ResetSwitches();
        EXPECT_FALSE(IGraphicsStyle::GetCreateFails());
        EXPECT_FALSE(IGraphicsStyle::GetAnswerWithoutStyleData());
        EXPECT_TRUE(style->GetGraphicsStyleData());
        EXPECT_NE(IGraphicsStyle::Create(&document, orra::ElementCreationOptions::Normal), nullptr);
    }

    // ---------------------------------------------------------------------------------------------
    // The temporary-dimension styles of a scene

    TEST(HostTemporaryDimensionStyles, SceneAddsTheCategoryStyleAndTheNamedFillingStyle)
    {
        orra::Document document;
        // Both lookups are tried on an empty document first, so the ids found later can only come
        // from the call that adds the styles.
        EXPECT_EQ(document.GetGraphicsStyleManager()->GetGraphicsStyleIdByCategoryUid(
                      kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION),
                  ElementId::InvalidID);
        EXPECT_EQ(kiv::IGraphicsStyleLibrary::GetStyle(&document, kFillingName), ElementId::InvalidID);

        const kiv::TemporaryDimensionStyleIds ids = kiv::CommonModelStyles::AddTemporaryDimensionStyles(document);
        // The dimension style is added first and the filling second; the list comparison depends
        // on that order.
        EXPECT_EQ(document.GetGraphicsStyleIds(), (std::vector<ElementId>{ids.Dimension, ids.GripPointFilling}));
        EXPECT_EQ(document.GetGraphicsStyleManager()->GetGraphicsStyleIdByCategoryUid(
                      kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION),
                  ids.Dimension);
        // The two styles are reached by different routes: the dimension style through its
        // category, the filling style through its name.
        EXPECT_EQ(kiv::IGraphicsStyleLibrary::GetStyle(&document, kFillingName), ids.GripPointFilling);
        // Wrapping one side in std::wstring compares the characters; two plain wide pointers would
        // be compared by address.
        EXPECT_EQ(std::wstring(kiv::CommonModelStyles::GetGripPointFillingStyleName()), kFillingName);

        IGraphicsStyle* dimension = AsStyle(document.GetElement(ids.Dimension));
        IGraphicsStyle* filling = AsStyle(document.GetElement(ids.GripPointFilling));
        ASSERT_NE(dimension, nullptr);
        ASSERT_NE(filling, nullptr);
        EXPECT_TRUE(dimension->GetGraphicsStyleData()->IsEqual(*kiv::CommonModelStyles::CreateDimensionStyleData()));
        EXPECT_TRUE(
            filling->GetGraphicsStyleData()->IsEqual(*kiv::CommonModelStyles::CreateGripPointFillingStyleData()));
        // A width of 1.0 is also the default for fresh data, so it is the colours below that show
        // the styles were really given their own values.
        EXPECT_EQ(dimension->GetGraphicsStyleData()->GetLineWidth(), 1.0);
        EXPECT_EQ(dimension->GetGraphicsStyleData()->GetColor(), (Color{0, 96, 192, 255}));
        EXPECT_EQ(filling->GetGraphicsStyleData()->GetColor(), (Color{255, 255, 255, 255}));
        // The grip-point category has no style of its own.
        EXPECT_EQ(document.GetGraphicsStyleManager()->GetGraphicsStyleIdByCategoryUid(
                      kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION_GRIP_POINT),
                  ElementId::InvalidID);
    }

    TEST(HostTemporaryDimensionStyles, StyleLibraryAnswersNothingWithoutDocumentManagerOrName)
    {
        orra::Document document;
        const kiv::TemporaryDimensionStyleIds ids = kiv::CommonModelStyles::AddTemporaryDimensionStyles(document);
        EXPECT_EQ(kiv::IGraphicsStyleLibrary::GetStyle(nullptr, kFillingName), ElementId::InvalidID);
        // Differs from the registered name by a single letter, so a near match must not be
        // accepted.
        EXPECT_EQ(kiv::IGraphicsStyleLibrary::GetStyle(&document, L"kivTemporaryDimensionGripPointFilling"),
                  ElementId::InvalidID);
        EXPECT_EQ(kiv::IGraphicsStyleLibrary::GetStyle(&document, L""), ElementId::InvalidID);

        // The styles are still in the document, but the name lookup goes through the manager and
        // so finds nothing while it is removed.
        document.SetGraphicsStyleManagerRemoved(true);
        EXPECT_EQ(document.GetGraphicsStyleManager(), nullptr);
        EXPECT_EQ(kiv::IGraphicsStyleLibrary::GetStyle(&document, kFillingName), ElementId::InvalidID);
        // A scene built while the manager is switched off still fills its tables.
        const kiv::TemporaryDimensionStyleIds again = kiv::CommonModelStyles::AddTemporaryDimensionStyles(document);
        document.SetGraphicsStyleManagerRemoved(false);
        // The same name has now been added twice, and the lookup answers with the later style.
        EXPECT_EQ(kiv::IGraphicsStyleLibrary::GetStyle(&document, kFillingName), again.GripPointFilling);
        EXPECT_NE(again.GripPointFilling, ids.GripPointFilling);
        // Two styles from each call: the second pair is added beside the first, which stays in the
        // document even though the name now leads to the newer filling.
        EXPECT_EQ(document.GetGraphicsStyleIds().size(), 4u);
    }

    // The shared scene fixture draws temporary dimensions: it carries both styles.
    class HostSceneStyles : public kivtest::HostSceneTest
    {
    };

    TEST_F(HostSceneStyles, SceneFixtureCarriesTheTemporaryDimensionStyles)
    {
        // Starts from the category and the name instead of stored ids, then follows each result to
        // a real element, so an id that leads to no style would fail too.
        const ElementId category = m_document->GetGraphicsStyleManager()->GetGraphicsStyleIdByCategoryUid(
            kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        EXPECT_NE(AsStyle(m_document->GetElement(category)), nullptr);
        EXPECT_NE(AsStyle(m_document->GetElement(kiv::IGraphicsStyleLibrary::GetStyle(m_document.get(), kFillingName))),
                  nullptr);
    }
}
