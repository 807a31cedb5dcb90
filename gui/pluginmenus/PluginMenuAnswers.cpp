/*
 * Connects the preset menus and the missing plug-ins dialog to two hooks, the plug-in windows'
 * neighbour interface and the settings editor for montage requests. Calls from the windows arrive
 * with untyped pointers, which are cast here and passed on to the menu functions. A montage
 * request is unpacked into a table and a list of uses, edited in the dialog and written back only
 * after it was accepted. Installing sets both hooks and removing clears them in reverse order.
 */
#include "gui/pluginmenus/PluginMenuAnswers.h"

#include "engine/plugins/qbx2/Qbx2ProgramNames.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/pluginmenus/PluginPresetMenu.h"
#include "gui/pluginmenus/Qbx2PresetMenu.h"
#include "gui/pluginmenus/TMissingPluginsDialog.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "model/montage/MissingPluginsRequest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QWidget>

namespace {

class TPluginMenuNeighbours : public IPluginWindowNeighbours
{
public:
  int ExecQbx2PresetMenu(QWidget* parent, const QRect*, const QString& pluginFile, void*, void* effect,
                         void* instanceMutex) override
  {
    // The mutex is dereferenced below and the effect is called by the menu, so a null in either
    // ends here with the "nothing" answer.
    if (!effect || !instanceMutex)
      return kQbx2PresetNothing;
    TResult<int> answer = ::ExecQbx2PresetMenu(parent, pluginFile, static_cast<AEffect*>(effect),
                                               *static_cast<std::recursive_mutex*>(instanceMutex));
    // The window only understands the plain number, so an error is shown here and then reported as
    // nothing to do.
    if (!answer) {
      ShowError(answer.Error());
      return kQbx2PresetNothing;
    }
    return answer.Value();
  }

  bool RenameQbx2Program(QWidget* window, void* effect) override
  {
    auto* qbx = static_cast<AEffect*>(effect);
    if (!qbx)
      return false;
    const std::optional<QString> name =
        AskForText(window, QCoreApplication::translate("QSettings", "QBX Plug-in"),
                   QCoreApplication::translate("QSettings", "Preset Name"), GetQbx2ProgramName(qbx, -1));
    if (!name)
      return false;
    SetQbx2ProgramName(qbx, *name);
    return true;
  }

  void ShowPluginPresetMenu(QWidget* parent, TPlugin* plugin, QWidget* nameBox, int slotIndex,
                            const QRect& buttonRect) override
  {
    ::ShowPluginPresetMenu(parent, plugin, qobject_cast<TLineEdit*>(nameBox), slotIndex, buttonRect);
  }
};

// Static because the hook keeps being used through this address between install and remove. The
// object has no members of its own.
TPluginMenuNeighbours s_answers;

// The montage reader's missing plug-ins in the dialog, and the replacements
// the user chose back into the reader's substitutions.
bool EditMissingPlugins(TMissingPluginsRequest& request)
{
  TMissingPluginTable table;
  TMissingPluginUses uses;
  // A key without a substitution gives a default-constructed replacement, so its row starts empty.
  for (auto at = request.missing.cbegin(); at != request.missing.cend(); ++at) {
    table.append({at->plugin, request.substitutions.value(at.key())});
    uses.insert(at.key(), {at->plugin, EPluginContext(at->ownerKind), at->ownerName});
  }
  TMissingPluginsDialog dialog(QApplication::activeWindow(), request.montageFile.qString(), table, uses);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // Writes back every row, including those whose replacement is still empty. A cancelled dialog
  // has returned above and leaves the request as it was.
  for (const TMissingPlugin& entry : table)
    request.substitutions[entry.missing.GetKey()] = entry.replacement;
  return true;
}

} // namespace

void InstallPluginMenuAnswers()
{
  SetPluginWindowNeighbours(&s_answers);
  InteractionAnswer().SetSettingsEditor<TMissingPluginsRequest>(EditMissingPlugins);
}

void RemovePluginMenuAnswers()
{
  InteractionAnswer().RemoveSettingsEditor<TMissingPluginsRequest>();
  SetPluginWindowNeighbours(nullptr);
}
