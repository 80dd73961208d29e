#pragma once
// What the tests of every dimension kind check alike: a creation refused with its one message,
// the references it released and the elements it left; the components a created element carries;
// the pieces of a drawn shape (its children, the zoom-free marks with or without their line-width
// style, the value text); the styles a document keeps over a series of draws; the regeneration
// marks of a dimension; and a reference that follows an element's first control point.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivReferenceDoubles.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionComponents.h"
#include "KivTestFixtures.h"
#include "KivVectorNear.h"
#include "OrraCoordinate3d.h"
#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraRegenerator.h"

namespace kivtest
{
    inline size_t CountOf(const std::vector<std::string>& journal, const std::string& name)
    {
        return static_cast<size_t>(std::count(journal.begin(), journal.end(), name));
    }

    // ---- creation --------------------------------------------------------------------------------
    // What a refused creation must leave: its one warning, the reference objects destroyed by the
    // time it returned (counted by their class-type name in the destroy journal, which the caller
    // has enabled) and the elements it left in the document.
    struct RefusedCreation
    {
        std::wstring Message;
        size_t ReferencesReleased;
        size_t ElementsLeft;
    };

    // Arranges the document, clears the warnings and the destroy journal, creates, and checks.
    inline void ExpectRefusedCreation(orra::Document& document, const std::function<void(orra::Document&)>& arrange,
                                      const std::function<const void*()>& create, const char* referenceType,
                                      const RefusedCreation& expected)
    {
        ClearWarnings();
        arrange(document);
        const size_t elementsBefore = document.GetElementCount();
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        EXPECT_EQ(create(), nullptr);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{expected.Message});
        EXPECT_EQ(CountOf(orra::OwnerPtrDeleter::GetDestroyJournal(), referenceType), expected.ReferencesReleased);
        EXPECT_EQ(document.GetElementCount(), elementsBefore + expected.ElementsLeft);
        document.SetGenericElementCreationFails(false);
    }

    // The view-specific shape component and the regeneration component every dimension installs.
    inline void ExpectDimensionComponents(const orra::IElement* pElement)
    {
        ASSERT_NE(pElement, nullptr);
        EXPECT_NE(dynamic_cast<const kiv::TemporaryDimensionViewSpecificShapeComponent*>(
                      pElement->GetElementViewSpecificShapeComponent()),
                  nullptr);
        EXPECT_NE(dynamic_cast<const kiv::TemporaryDimensionRegenerationComponent*>(
                      pElement->GetElementRegenerationComponent()),
                  nullptr);
    }

    // ---- the shape -------------------------------------------------------------------------------
    template <class T>
    const T* ChildAs(const orra::IGraphicsNodeGroup* pGroup, int index)
    {
        return dynamic_cast<const T*>(pGroup->GetChild(index));
    }

    // The curve a child curve node draws, as the curve kind C.
    template <class C>
    const C* CurveOf(const orra::IGraphicsNodeGroup* pGroup, int index)
    {
        const auto* pNode = ChildAs<orra::IGraphicsCurve3d>(pGroup, index);
        return pNode ? dynamic_cast<const C*>(pNode->GetGeometry()) : nullptr;
    }

    // A dimension's shape: on the transient annotation layer, its three options off, with that many
    // children.
    inline ::testing::AssertionResult IsDimensionShape(const orra::IGraphicsElementShape* pShape, int children)
    {
        if (pShape == nullptr)
            return ::testing::AssertionFailure() << "no shape";
        if (pShape->GetRenderLayer() != orra::GraphicsRenderLayer::TransientAnnotation || pShape->GetOptionA() ||
            pShape->GetOptionB() || pShape->GetOptionC())
            return ::testing::AssertionFailure() << "another layer, or an option on";
        if (pShape->GetChildCount() != children)
            return ::testing::AssertionFailure() << pShape->GetChildCount() << " children, not " << children;
        return ::testing::AssertionSuccess();
    }

    // A zoom-free mark among a shape's children: where its frame stands and along what it lies,
    // and whether it carries a style of line width 2 (a slash) or none (an extension).
    struct ZoomFreeMark
    {
        int Index;
        orra::Vector3d Origin;
        orra::Vector3d X;
        bool Styled;
    };

    inline void ExpectZoomFreeMark(orra::Document& document, const orra::IGraphicsNodeGroup* pShape,
                                   const ZoomFreeMark& mark, double tolerance = 1e-9)
    {
        SCOPED_TRACE(mark.Index);
        const auto* pMark = ChildAs<orra::IGraphicsZoomFree>(pShape, mark.Index);
        ASSERT_NE(pMark, nullptr);
        EXPECT_TRUE(VectorNear(pMark->GetCoordinate().GetOrigin(), mark.Origin, tolerance));
        EXPECT_TRUE(VectorNear(pMark->GetCoordinate().GetX(), mark.X));
        const orra::IGraphicsStyle* pStyle = GraphicsStyleOf(document, pMark->GetGraphicsStyleId());
        if (mark.Styled)
        {
            ASSERT_NE(pStyle, nullptr);
            EXPECT_EQ(pStyle->GetGraphicsStyleData()->GetLineWidth(), 2.0);
        }
        else
            EXPECT_EQ(pStyle, nullptr);
    }

    // The value text of a shape's child at index: its text node inside its zoom-free node, with
    // the text, height, anchor and option every kind gives it. Null (a failure added) when absent.
    inline const orra::IGraphicsText* ExpectValueText(const orra::IGraphicsNodeGroup* pShape, int index,
                                                      const std::wstring& text)
    {
        const auto* pTextNode = ChildAs<orra::IGraphicsZoomFree>(pShape, index);
        const auto* pText = pTextNode ? dynamic_cast<const orra::IGraphicsText*>(pTextNode->GetChild(0)) : nullptr;
        EXPECT_NE(pText, nullptr);
        if (pText == nullptr)
            return nullptr;
        EXPECT_EQ(pText->GetText(), text);
        EXPECT_EQ(pText->GetHeight(), 300.0f);
        EXPECT_EQ(pText->GetAnchorAlignment(), orra::AnchorAlignmentType::CenterMiddle);
        EXPECT_EQ(pText->GetFactor(), 1.0f);
        EXPECT_FALSE(pText->GetOptionD());
        return pText;
    }

    // A step of a series of draws: what changes, how often the view is drawn after it, and how
    // many style elements the document then holds.
    struct DrawStep
    {
        const char* What;
        std::function<void()> Do;
        int Draws;
        size_t Styles;
    };

    inline void ExpectStylesOverDraws(orra::Document& document, const orra::ModelView* pView,
                                      const std::vector<DrawStep>& steps)
    {
        for (const DrawStep& step : steps)
        {
            SCOPED_TRACE(step.What);
            step.Do();
            for (int i = 0; i < step.Draws; ++i)
                document.Draw(pView);
            EXPECT_EQ(document.GetGraphicsStyleIds().size(), step.Styles);
        }
    }

    // ---- regeneration ----------------------------------------------------------------------------
    // How often the dimension's own "TargetElementUpdate" data was marked changed.
    inline int MarksOf(orra::Regenerator& regenerator, const kiv::TemporaryDimensionBase& dimension)
    {
        const RegenDataId id = dimension.GetTargetElementUpdateRdId();
        const std::vector<orra::RegenMarkRecord>& marks = regenerator.GetMarks();
        return static_cast<int>(
            std::count_if(marks.begin(), marks.end(), [&id](const orra::RegenMarkRecord& r) { return r.Id == id; }));
    }

    // A reference following the first control point of an element of the document, its Z axis
    // given.
    inline orra::OwnerPtr<kiv::ITemporaryDimensionReference> Following(orra::Document& document,
                                                                       const orra::ElementId& element,
                                                                       const orra::Vector3d& zAxis)
    {
        return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
            PositioningReferenceDouble::Create(orra::Coordinate3d(orra::Vector3d::Zero, zAxis),
                                               kiv::PositioningReferenceDirectionType::Invalid, element, &document, 0));
    }
}
