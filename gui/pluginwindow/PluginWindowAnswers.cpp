#include "gui/pluginwindow/PluginWindowAnswers.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/processing/AudioEngineHooks.h"
#include "gui/pluginwindow/TGenericQbxPluginUi.h"
#include "gui/pluginwindow/TQbxPluginUi.h"

namespace {

constexpr int kQbx3Type = 5;

class TPluginOwnEditors : public IPluginOwnEditors
{
public:
  TPluginUi* CreateOwnEditor(const TPluginRef& ref, const QString& path, TRefOpcodes* parameters,
                             EPluginUiContext context) override
  {
    if (!GetPluginUserSettings(ref.GetKey()).gen) {
      auto* editor = new TQbxPluginUi(ref, path, parameters, nullptr, false, context);
      if (editor->Shell().HasEditor())
        return editor;
      delete editor;
    }
    // Version 2 effects without an editor, or whose settings ask for it,
    // get the one made of standard controls.
    if (ref.GetType() == kQbx3Type)
      return nullptr;
    auto* generic = new TGenericQbxPluginUi(ref, path, parameters, context);
    if (generic->RowCount() == 0) {
      delete generic;
      return nullptr;
    }
    return generic;
  }
};

TPluginOwnEditors s_answers;

} // namespace

void InstallPluginWindowAnswers()
{
  g_pluginOwnEditorsHook.Install(&s_answers);
}

void RemovePluginWindowAnswers()
{
  g_pluginOwnEditorsHook.Install(nullptr);
}
