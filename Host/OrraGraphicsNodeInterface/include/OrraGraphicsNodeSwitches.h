#pragma once
// All test switches of this module at once.

namespace orra
{
    // Turns off every failure switch of the module's nodes and planes: the creation switches of
    // groups, shapes, curve, line, text, zoom-free, face and body nodes and graphics planes (the
    // chosen-call ones disarmed too), and the answers curve nodes and faces withhold.
    void ResetGraphicsNodeSwitches();
}
