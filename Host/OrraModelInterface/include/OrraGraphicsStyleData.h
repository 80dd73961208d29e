#pragma once
// The values of a graphics style: line width and colour. Style data is a value: every copy
// (Clone, IGraphicsStyle::GetGraphicsStyleData, IGraphicsStyle::SetGraphicsStyleData) takes all
// of it, and copies share nothing.
#include <cstdint>

#include "OrraOwnerPtr.h"

namespace orra
{
    // An 8-bit colour with opacity (Alpha 255 is opaque).
    struct Color
    {
        uint8_t Red = 0;
        uint8_t Green = 0;
        uint8_t Blue = 0;
        uint8_t Alpha = 255;

        constexpr bool operator==(const Color& o) const
        {
            return Red == o.Red && Green == o.Green && Blue == o.Blue && Alpha == o.Alpha;
        }
        constexpr bool operator!=(const Color& o) const { return !(*this == o); }
    };

    class IGraphicsStyleData
    {
    public:
        virtual ~IGraphicsStyleData() = default;

        // Line width 1.0, opaque black.
        static OwnerPtr<IGraphicsStyleData> Create();
        virtual OwnerPtr<IGraphicsStyleData> Clone() const = 0;

        // The width lines are drawn with; a non-finite or negative width is ignored.
        virtual void SetLineWidth(double width) = 0;
        virtual double GetLineWidth() const = 0;
        // The colour of lines and fillings.
        virtual void SetColor(const Color& color) = 0;
        virtual Color GetColor() const = 0;

        // Every value equal (the width compared exactly).
        bool IsEqual(const IGraphicsStyleData& other) const
        {
            return GetLineWidth() == other.GetLineWidth() && GetColor() == other.GetColor();
        }

        static const char* ClassType(); // "orra::IGraphicsStyleData"
    };
}
