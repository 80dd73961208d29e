#pragma once
// The dimension kinds the benchmarks measure. A kind is a row of Kinds(): its name (the prefix
// of its benchmarks), its factory and, for a kind of the plug-in, the bare arithmetic of its data
// computation on inputs like the factory's. Every benchmark of KivKindBench.cpp and every
// operation of the instruction counts runs for every row.
#include <cstdint>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivBenchScene.h"
#include "OrraComponents.h"
#include "OrraGraphicsElementShape.h"

namespace kivbench
{
    struct Kind
    {
        std::string Name;
        DimensionFactory Factory;
        // One evaluation of what the kind's one-dimension step computes, as bare arithmetic; null
        // for the test kind, which computes nothing (it measures the host alone).
        void (*Arithmetic)() = nullptr;
        // The one-dimension step (the families <Kind>Update and <Kind>UpdateAndShapeBuild, the
        // counts' update and shape) acts on StepElement(document, dimension) and is
        // Step(document, that element, iteration); both null for the dimension's own update. The
        // shape built after a step is that element's, for the view.
        orra::ElementId (*StepElement)(const orra::Document& document, const orra::ElementId& dimension) = nullptr;
        // Answers whether the step did its work (the drag: whether the move driver placed the shadow).
        bool (*Step)(orra::Document& document, const orra::ElementId& element, int64_t iteration) = nullptr;
    };

    const std::vector<Kind>& Kinds();
    // Null for a name that is no kind.
    const Kind* FindKind(const std::string& name);

    // A kind's one-dimension step on one dimension of a document, with what it acts on found
    // once: Run() is the step alone.
    class DimensionStep
    {
    public:
        DimensionStep(const Kind& kind, orra::Document& document, const orra::ElementId& dimension);
        // False when the dimension or the element the step acts on is missing.
        bool IsValid() const { return m_pShapes != nullptr && (m_kind->Step != nullptr || m_pDimension != nullptr); }
        bool Run(int64_t iteration)
        {
            if (m_kind->Step != nullptr)
                return m_kind->Step(*m_pDocument, m_element, iteration);
            m_pDimension->Update();
            return true;
        }
        // The dimension the step acts on; null when it acts on another element.
        const kiv::ITemporaryDimension* Dimension() const { return m_pDimension; }
        // The shape of the element the step acts on, for the view.
        orra::OwnerPtr<orra::IGraphicsElementShape> BuildShape(const orra::ModelView* pView) const
        {
            return m_pShapes->CreateViewSpecificElementShape(pView);
        }

    private:
        const Kind* m_kind;
        orra::Document* m_pDocument;
        orra::ElementId m_element;
        kiv::ITemporaryDimension* m_pDimension = nullptr;
        const orra::IElementViewSpecificShapeComponent* m_pShapes = nullptr;
    };
}
