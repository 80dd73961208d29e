#pragma once
// A text placed in the coordinates of the group that holds it.
//
// The text reads along its direction and faces along its normal (its up side is normal x
// direction). Position, direction and normal are kept exactly as given, without normalisation,
// and read back unchanged. The platform draws nothing: every value is recorded for whoever
// shows the shape.
#include <string>

#include "OrraAnchorAlignmentType.h"
#include "OrraGraphicsNode.h"
#include "OrraVector.h"

namespace orra
{
    class IGraphicsText : public IGraphicsNode
    {
    public:
        // A text with the given tag (free text naming the text's use, may be empty), anchor point
        // position, reading direction, normal, height, content, anchor alignment and width
        // factor. The character size starts equal to the height. Empty for a non-finite
        // position, direction, normal, height or factor, or while the creation switch is on.
        static OwnerPtr<IGraphicsText> Create(const std::wstring& tag, const Vector3d& position,
                                              const Vector3d& direction, const Vector3d& normal, float height,
                                              const std::wstring& text, AnchorAlignmentType anchor, float factor);

        // Setters ignore non-finite values.
        virtual Vector3d GetPosition() const = 0;
        virtual void SetPosition(const Vector3d& position) = 0;
        virtual Vector3d GetDirection() const = 0;
        virtual void SetDirection(const Vector3d& direction) = 0;
        virtual Vector3d GetNormal() const = 0;
        virtual void SetNormal(const Vector3d& normal) = 0;
        virtual float GetCharSize() const = 0;
        virtual void SetCharSize(float charSize) = 0;
        virtual void SetOptionD(bool value) = 0;
        virtual bool GetOptionD() const = 0;

        // What the text was created with.
        virtual const std::wstring& GetTag() const = 0;
        virtual const std::wstring& GetText() const = 0;
        virtual float GetHeight() const = 0;
        virtual AnchorAlignmentType GetAnchorAlignment() const = 0;
        virtual float GetFactor() const = 0;

        static const char* ClassType(); // "orra::IGraphicsText"

        // Test switches, off by default: while on, Create answers empty; armed, only the
        // callNumber-th Create from now answers empty (1: the next; 0 disarms).
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
        static void SetCreateFailsAtCall(int callNumber);
    };
}
