#pragma once
// Graphics style elements: elements of a document holding style data that graphics nodes refer
// to by element id (IGraphicsNode::SetGraphicsStyleId).
//
// A style element answers "orra::IGraphicsStyle" through QueryObject. The document's style
// manager knows a style per category and per name (GraphicsStyleManager); scenes fill those
// tables (see KivCommonStyles.h for the temporary-dimension styles).
#include "OrraElement.h"
#include "OrraGraphicsStyleData.h"

namespace orra
{
    class IGraphicsStyle : public IElement
    {
    public:
        // Adds a new style element with default data (IGraphicsStyleData::Create) to the
        // document and answers it; every call adds one, nothing is shared or reused. The option
        // is recorded (GraphicsStyle::GetCreationOptions) and changes nothing. Null for a null
        // document, one that is not a host document, or while the creation switch is on.
        static IGraphicsStyle* Create(IDocument* document, ElementCreationOptions options);

        // A copy of the style's data; empty while the switch below is on.
        virtual OwnerPtr<IGraphicsStyleData> GetGraphicsStyleData() const = 0;
        // Replaces the style's data by a copy of data.
        virtual void SetGraphicsStyleData(const IGraphicsStyleData& data) = 0;

        static const char* ClassType(); // "orra::IGraphicsStyle"

        // Test switches, both off by default. While on, Create answers null / GetGraphicsStyleData
        // of every style answers empty.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
        static void SetAnswerWithoutStyleData(bool without);
        static bool GetAnswerWithoutStyleData();
        static void ResetSwitches();
    };
}
