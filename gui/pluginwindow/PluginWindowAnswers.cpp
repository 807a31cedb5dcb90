#include "gui/pluginwindow/PluginWindowAnswers.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/processing/AudioEngineHooks.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TGenericPluginUi.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/pluginwindow/TQbxPluginUi.h"
#include "gui/remote/RemoteAtMouseParameters.h"

namespace {

// A version 2 effect that declares an editor; a version 3 plug-in whose
// controller makes a view.
bool HasOwnView(TQbxPluginUi& editor)
{
  if (TQbx3Plugin* plugin = editor.GetQbx3Plugin())
    return plugin->CreateView(nullptr, nullptr);
  return editor.Shell().HasEditor();
}

class TPluginOwnEditors : public IPluginOwnEditors
{
public:
  TPluginUi* CreateOwnEditor(const TPluginRef& ref, const QString& path, TRefOpcodes* parameters,
                             EPluginUiContext context) override
  {
    if (!GetPluginUserSettings(ref.GetKey()).gen) {
      auto* editor = new TQbxPluginUi(ref, path, parameters, nullptr, false, context);
      if (HasOwnView(*editor))
        return editor;
      delete editor;
    }
    // Plug-ins without an editor, or whose settings ask for it, get the one
    // made of standard controls.
    auto* generic = new TGenericQbxPluginUi(ref, path, parameters, context);
    if (generic->RowCount() == 0) {
      delete generic;
      return nullptr;
    }
    return generic;
  }
};

// The built-in processors' editor: a row of standard controls per
// parameter; a set that shows none gets no editor.
class TGenericEditors : public IGenericEditors
{
public:
  TPluginUi* CreateGenericEditor(TRefOpcodes* parameters, const TPluginRef& ref) override
  {
    if (!parameters)
      return nullptr;
    auto* editor = new TGenericPluginUi(parameters, ref);
    if (editor->RowCount() == 0) {
      delete editor;
      return nullptr;
    }
    return editor;
  }
};

// The plug-in windows as the AI knob reaches the parameters of their
// editors.
class TRemotePluginWindows : public IRemotePluginWindows
{
public:
  bool IsPluginWindow(const QWidget* window) const override
  {
    return qobject_cast<const TPluginWindow*>(window) != nullptr;
  }
  TPluginUi* EditorOf(QWidget* window) const override { return HostOf(window); }
  bool FindsParametersByPosition(QWidget* window) const override
  {
    const TPluginEditorHost* host = HostOf(window);
    return host && host->FindsParametersByPosition();
  }
  QByteArray ParameterAt(QWidget* window, const QPoint& global, QWidget* atCursor) const override
  {
    TPluginEditorHost* host = HostOf(window);
    QWidget* view = host ? host->GetViewWidget() : nullptr;
    return view ? host->FindParameterAt(view->mapFromGlobal(global), atCursor, view->height()) : QByteArray();
  }

private:
  static TPluginEditorHost* HostOf(QWidget* window)
  {
    auto* pluginWindow = qobject_cast<TPluginWindow*>(window);
    TPluginEditorHost* host = pluginWindow ? pluginWindow->GetPluginUi() : nullptr;
    return host && !host->IsClosing() ? host : nullptr;
  }
};

TPluginOwnEditors s_answers;
TGenericEditors s_genericEditors;
TRemotePluginWindows s_remoteWindows;

} // namespace

const IRemotePluginWindows& RemotePluginWindows()
{
  return s_remoteWindows;
}

void InstallPluginWindowAnswers()
{
  g_pluginOwnEditorsHook.Install(&s_answers);
  g_genericEditorsHook.Install(&s_genericEditors);
  // The program's plug-in windows draw their own title bar, which carries
  // the tabs of a chain window.
  PluginWindowsHaveOwnTitleBar() = true;
  SetRemotePluginWindows(&s_remoteWindows);
}

void RemovePluginWindowAnswers()
{
  SetRemotePluginWindows(nullptr);
  PluginWindowsHaveOwnTitleBar() = false;
  g_pluginOwnEditorsHook.Install(nullptr);
  g_genericEditorsHook.Install(nullptr);
}
