#pragma once
// Calculators: units of regeneration. Each has one output data id and reports its inputs; the
// regenerator runs it after one of its inputs was marked changed.
#include <string>
#include <vector>

#include "OrraObject.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"

namespace orra
{
    class IDocument;

    class ICalculator : public IObject
    {
    public:
        virtual ~ICalculator();
        const char* ObjectKind() const override;
        // Answers this object for "orra::ICalculator", null otherwise.
        void* QueryObject(const char* classType) const override;

        // Appends the ids this calculator reads.
        virtual void ReportInputDataIds(std::vector<RegenDataId>& inputs) const = 0;
        virtual void Execute() = 0;
        virtual std::wstring GetCalculatorName() const = 0;
        virtual IDocument* GetDocument() const = 0;
        // The output: the data this calculator computes.
        virtual const RegenDataId& GetRegenDataId() const = 0;

        static const char* ClassType(); // "orra::ICalculator"
    };

    class ICalculatorCollection
    {
    public:
        virtual ~ICalculatorCollection() = default;
        // Takes the calculator over (an empty pointer is ignored). The flag is recorded only.
        virtual void AddCalculator(OwnerPtr<ICalculator> calculator, bool flag) = 0;
        virtual int GetCalculatorCount() const = 0;
        // The calculator at index, null outside [0, GetCalculatorCount()).
        virtual const ICalculator* GetCalculator(int index) const = 0;
    };

    // The host's collection, handed to IElementRegenerationComponent::GetCalculators.
    class CalculatorCollection : public ICalculatorCollection
    {
    public:
        CalculatorCollection() = default;
        CalculatorCollection(const CalculatorCollection&) = delete;
        CalculatorCollection& operator=(const CalculatorCollection&) = delete;

        void AddCalculator(OwnerPtr<ICalculator> calculator, bool flag) override;
        int GetCalculatorCount() const override;
        const ICalculator* GetCalculator(int index) const override;

        // The flag given with the calculator at index (false outside the range).
        bool GetFlag(int index) const;
        // Hands every calculator over, in order of addition; the collection is empty afterwards.
        std::vector<OwnerPtr<ICalculator>> TakeCalculators();
        // The same into a list of the caller's (replacing what it held); both keep their storage.
        void TakeCalculators(std::vector<OwnerPtr<ICalculator>>& into);

    private:
        std::vector<OwnerPtr<ICalculator>> m_calculators;
        std::vector<bool> m_flags;
    };
}
