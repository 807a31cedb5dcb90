#include "gui/pluginwindow/PluginWindowAnswers.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/processing/AudioEngineHooks.h"
#include "gui/pluginwindow/TQbxPluginUi.h"

namespace {

class TPluginOwnEditors : public IPluginOwnEditors
{
public:
  TPluginUi* CreateOwnEditor(const TPluginRef& ref, const QString& path, TRefOpcodes* parameters,
                             EPluginUiContext context) override
  {
    if (GetPluginUserSettings(ref.GetKey()).gen)
      return nullptr;
    auto* editor = new TQbxPluginUi(ref, path, parameters, nullptr, false, context);
    if (!editor->Shell().HasEditor()) {
      delete editor;
      return nullptr;
    }
    return editor;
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
