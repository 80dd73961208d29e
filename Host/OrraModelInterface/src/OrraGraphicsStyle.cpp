// Graphics style data and the switches of style elements.
#include <atomic>
#include <cmath>

#include "OrraClassType.h"
#include "OrraGraphicsStyle.h"
#include "OrraGraphicsStyleData.h"
#include "OrraHostAllocated.h"

namespace orra
{
    namespace
    {
        // Both switches apply to all styles of the process, and being atomic they may be set on
        // one thread while another reads them.
        std::atomic<bool> s_styleCreateFails{false};
        std::atomic<bool> s_styleWithoutData{false};

        class GraphicsStyleData final : public IGraphicsStyleData, public HostAllocated
        {
        public:
            OwnerPtr<IGraphicsStyleData> Clone() const override
            {
                // The copy takes over width and colour, after which the two objects are
                // independent.
                return OwnerPtr<IGraphicsStyleData>(new GraphicsStyleData(*this));
            }
            void SetLineWidth(double width) override
            {
                // NaN, infinite and negative widths are dropped without notice and the old value
                // stays: after 2.5, setting -1 leaves 2.5. Zero is accepted.
                if (std::isfinite(width) && width >= 0.0)
                    m_lineWidth = width;
            }
            double GetLineWidth() const override { return m_lineWidth; }
            void SetColor(const Color& color) override { m_color = color; }
            Color GetColor() const override { return m_color; }

        private:
            // The width a new style reports until a valid one is set.
            double m_lineWidth = 1.0;
            Color m_color;
        };
    }

    OwnerPtr<IGraphicsStyleData> IGraphicsStyleData::Create()
    {
        return OwnerPtr<IGraphicsStyleData>(new GraphicsStyleData());
    }

    const char* IGraphicsStyleData::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsStyleData"); }
    const char* IGraphicsStyle::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsStyle"); }

    void IGraphicsStyle::SetCreateFails(bool fails) { s_styleCreateFails.store(fails); }
    bool IGraphicsStyle::GetCreateFails() { return s_styleCreateFails.load(); }
    void IGraphicsStyle::SetAnswerWithoutStyleData(bool without) { s_styleWithoutData.store(without); }
    bool IGraphicsStyle::GetAnswerWithoutStyleData() { return s_styleWithoutData.load(); }

    void IGraphicsStyle::ResetSwitches()
    {
        // Goes through the public setters, so this matches what a caller would do by hand to turn
        // both switches off.
        SetCreateFails(false);
        SetAnswerWithoutStyleData(false);
    }
}
