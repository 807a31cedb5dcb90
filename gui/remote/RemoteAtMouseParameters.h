#pragma once

class IControllableParameterProxy;

// The AI knob's parameters: "EditItemAtMouse" steps the focused numeric
// field, or turns the wheel of the widget under the mouse (each as the
// options of the devices page allow); "SetDefValueAtMouse" puts the
// focused numeric field's default value back.
IControllableParameterProxy& AtMouseParameters();
