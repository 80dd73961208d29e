// Text nodes.
#include "OrraGraphicsText.h"

#include <cmath>

#include "OrraClassType.h"
#include "OrraFailureSwitch.h"
#include "OrraGraphicsNodeImpl.h"

namespace orra
{
    namespace
    {
        // Shared by all text creation in the process; Create reports each call to it.
        FailureSwitch s_textCreateSwitch;

        // Tag, text, height, anchor and factor have no setter and stay as created; placement,
        // character size and option D can change later.
        class GraphicsText final : public GraphicsNodeBase<IGraphicsText>
        {
        public:
            // Checks nothing itself: Create has already turned away non-finite numbers. The height
            // also becomes the first character size.
            GraphicsText(const std::wstring& tag, const Vector3d& position, const Vector3d& direction,
                         const Vector3d& normal, float height, const std::wstring& text, AnchorAlignmentType anchor,
                         float factor)
                : m_tag(tag), m_position(position), m_direction(direction), m_normal(normal), m_height(height),
                  m_charSize(height), m_text(text), m_anchor(anchor), m_factor(factor)
            {
            }

            Vector3d GetPosition() const override { return m_position; }
            void SetPosition(const Vector3d& position) override { SetIfFinite(m_position, position); }
            Vector3d GetDirection() const override { return m_direction; }
            void SetDirection(const Vector3d& direction) override { SetIfFinite(m_direction, direction); }
            Vector3d GetNormal() const override { return m_normal; }
            void SetNormal(const Vector3d& normal) override { SetIfFinite(m_normal, normal); }
            float GetCharSize() const override { return m_charSize; }
            void SetCharSize(float charSize) override
            {
                // NaN or infinity is dropped silently and the old size kept; zero and negative
                // sizes pass.
                if (std::isfinite(charSize))
                    m_charSize = charSize;
            }
            void SetOptionD(bool value) override { m_optionD = value; }
            bool GetOptionD() const override { return m_optionD; }

            const std::wstring& GetTag() const override { return m_tag; }
            const std::wstring& GetText() const override { return m_text; }
            float GetHeight() const override { return m_height; }
            AnchorAlignmentType GetAnchorAlignment() const override { return m_anchor; }
            float GetFactor() const override { return m_factor; }

        private:
            // All or nothing: with (1, NaN, 3) the target keeps its three old components, not a
            // mix. Together with the check in Create this keeps position, direction and normal
            // finite. Length isn't looked at, so a zero or non-unit direction is stored as given.
            static void SetIfFinite(Vector3d& target, const Vector3d& value)
            {
                if (value.IsFinite())
                    target = value;
            }

            std::wstring m_tag;
            Vector3d m_position;
            Vector3d m_direction;
            Vector3d m_normal;
            // Parts from m_charSize once SetCharSize is used: created with 2.5 and then set to
            // 3.5, the node answers GetHeight 2.5 and GetCharSize 3.5.
            float m_height;
            float m_charSize;
            std::wstring m_text;
            AnchorAlignmentType m_anchor;
            float m_factor;
            bool m_optionD = false;
        };
    }

    OwnerPtr<IGraphicsText> IGraphicsText::Create(const std::wstring& tag, const Vector3d& position,
                                                  const Vector3d& direction, const Vector3d& normal, float height,
                                                  const std::wstring& text, AnchorAlignmentType anchor, float factor)
    {
        // The switch comes first because || stops at the first true operand: calls with bad
        // arguments are reported to it too. Placed last, a call with a NaN height would go
        // uncounted and shift the call number at which SetCreateFailsAtCall takes effect.
        if (s_textCreateSwitch.CountCall() || !position.IsFinite() || !direction.IsFinite() || !normal.IsFinite() ||
            !std::isfinite(height) || !std::isfinite(factor))
            return nullptr;
        return OwnerPtr<IGraphicsText>(
            new GraphicsText(tag, position, direction, normal, height, text, anchor, factor));
    }

    const char* IGraphicsText::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsText"); }
    void IGraphicsText::SetCreateFails(bool fails) { s_textCreateSwitch.SetFails(fails); }
    bool IGraphicsText::GetCreateFails() { return s_textCreateSwitch.GetFails(); }
    // Goes to the same switch object as SetCreateFails, so the two settings act together on the
    // one answer Create gets.
    void IGraphicsText::SetCreateFailsAtCall(int callNumber) { s_textCreateSwitch.SetFailsAtCall(callNumber); }
}
