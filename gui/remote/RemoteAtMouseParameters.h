#pragma once

#include <QByteArray>

#include <memory>

class IParametersAtMouse;
class QPoint;
class QWidget;
class TPluginUi;
class TRemoteControlManager;

// The plug-in windows as the parameters at the mouse reach them. The
// plug-in windows' folder, above this one, sets the answer at its install;
// without one no window is a plug-in window.
class IRemotePluginWindows
{
public:
  virtual ~IRemotePluginWindows() = default;
  virtual bool IsPluginWindow(const QWidget* window) const = 0;
  // The live editor of a plug-in window, null when it has none.
  virtual TPluginUi* EditorOf(QWidget* window) const = 0;
  // Whether the editor finds its parameters by their place in its view,
  // and the id (decimal text) of the one at the global point, empty for none.
  virtual bool FindsParametersByPosition(QWidget* window) const = 0;
  virtual QByteArray ParameterAt(QWidget* window, const QPoint& global, QWidget* atCursor) const = 0;
};

void SetRemotePluginWindows(const IRemotePluginWindows* windows);

// The AI knob's parameters: "EditItemAtMouse" steps the focused numeric
// field, the plug-in parameter under the mouse, or turns the wheel of the
// widget under the mouse (each as the options of the devices page allow);
// "SetDefValueAtMouse" puts the focused numeric field's default value back;
// "LockParamAtMouse" keeps the knob on the target it has, until pressed
// again over it or the target goes, and its value is whether it is locked.
std::unique_ptr<IParametersAtMouse> MakeParametersAtMouse(TRemoteControlManager& manager);
