/*
 * Keeps the document pointer, which it does not own, and its own copy of the output id for later
 * element lookups.
 */
#include "PeskCalculatorBase.h"

namespace kiv
{
    PeskCalculatorBase::PeskCalculatorBase(orra::IDocument* pDoc, const RegenDataId& outputId)
        : m_pDoc(pDoc), m_outputId(outputId)
    {
    }

    PeskCalculatorBase::~PeskCalculatorBase() = default;

    orra::IDocument* PeskCalculatorBase::GetDocument() const { return m_pDoc; }

    const RegenDataId& PeskCalculatorBase::GetRegenDataId() const { return m_outputId; }
}
