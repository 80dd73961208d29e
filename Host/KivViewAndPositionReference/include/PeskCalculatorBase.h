#pragma once
// Calculator base of the maker's view-and-position library: a calculator that knows its
// document and its output data id, and finds its element anew on every call.
#include "OrraCalculator.h"
#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraRegenDataId.h"

namespace kiv
{
    class PeskCalculatorBase : public orra::ICalculator
    {
    public:
        PeskCalculatorBase(orra::IDocument* pDoc, const RegenDataId& outputId);
        ~PeskCalculatorBase() override;

        orra::IDocument* GetDocument() const override;
        const RegenDataId& GetRegenDataId() const override;

        // The document's element whose id is the output id's element id.
        virtual orra::IElement* GetElement() const
        {
            if (m_pDoc == nullptr)
            {
                orra::DebugMessageMgr::GetDebugMessageMgr()->ShowDebugWarn(L"PeskCalculatorBase.h", __LINE__,
                                                                           L"kiv::PeskCalculatorBase::GetElement",
                                                                           L"m_pDoc为空", L"pesk", L"2019-06-18");
                return nullptr;
            }
            return m_pDoc->GetElement(m_outputId.ObjectId);
        }

        // The same element as the host interface T (asked by its class-type name, see
        // OrraObject.h); null when it is none.
        template <class T>
        T* GetElement() const
        {
            orra::IElement* pElement = GetElement();
            return pElement == nullptr ? nullptr : static_cast<T*>(pElement->QueryObject(T::ClassType()));
        }

    private:
        orra::IDocument* m_pDoc;
        RegenDataId m_outputId;
    };
}
