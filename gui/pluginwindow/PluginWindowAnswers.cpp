#include "gui/pluginwindow/PluginWindowAnswers.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/processing/AudioEngineHooks.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/TGenericPluginUi.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TQbxPluginUi.h"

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

TPluginOwnEditors s_answers;
TGenericEditors s_genericEditors;

} // namespace

void InstallPluginWindowAnswers()
{
  g_pluginOwnEditorsHook.Install(&s_answers);
  g_genericEditorsHook.Install(&s_genericEditors);
  // The program's plug-in windows draw their own title bar, which carries
  // the tabs of a chain window.
  PluginWindowsHaveOwnTitleBar() = true;
}

void RemovePluginWindowAnswers()
{
  PluginWindowsHaveOwnTitleBar() = false;
  g_pluginOwnEditorsHook.Install(nullptr);
  g_genericEditorsHook.Install(nullptr);
}
