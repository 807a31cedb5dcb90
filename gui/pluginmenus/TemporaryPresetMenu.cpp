/*
 * Marks each entry of the submenu with its kind in the object name and its zero-based number in
 * the data, so that TemporaryPresetChoiceOf can read a chosen action back without a table. No
 * preset is read or written here; the code names the files and checks whether they exist.
 */
#include "gui/pluginmenus/TemporaryPresetMenu.h"

#include "gui/appkit/ImageLookup.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// The kind is kept in object names because the entry texts are translated.
const char kStoreName[] = "ActPluginPresetTempStore";
const char kRestoreName[] = "ActPluginPresetTempRestore";

QString Translated(const char* text)
{
  return QCoreApplication::translate("PluginPresetMenu", text);
}

} // namespace

// Number 0 gives ".temporary/Temporary 1.preset". The folder is not created here.
QString TemporaryPresetFile(const QString& presetFolder, int number)
{
  // A hidden folder: the preset list shows only the folder's own files.
  return QDir(presetFolder).filePath(QStringLiteral(".temporary/Temporary %1.preset").arg(number + 1));
}

QString TemporaryPresetName(int number)
{
  return Translated("Temporary #%1").arg(number + 1);
}

QMenu* AddTempPresetSubMenu(QMenu& menu, const QString& presetFolder)
{
  QMenu* temporary = menu.addMenu(Icon(QStringLiteral("preset 16")), Translated("Temporary Presets"));
  temporary->setObjectName(QStringLiteral("TemporaryPresets"));
  for (int n = 0; n < kTemporaryPresetCount; ++n) {
    QAction* store = temporary->addAction(Translated("Store as Temporary #%1").arg(n + 1));
    store->setObjectName(QLatin1String(kStoreName));
    store->setData(n);
  }
  temporary->addSeparator();
  for (int n = 0; n < kTemporaryPresetCount; ++n) {
    QAction* restore = temporary->addAction(TemporaryPresetName(n));
    restore->setObjectName(QLatin1String(kRestoreName));
    restore->setData(n);
    // Checked while the menu is built; a state stored later does not switch on an existing entry.
    restore->setEnabled(QFileInfo::exists(TemporaryPresetFile(presetFolder, n)));
  }
  return temporary;
}

bool TemporaryPresetChoiceOf(const QAction* action, TTemporaryPresetChoice* choice)
{
  if (!action)
    return false;
  const bool store = action->objectName() == QLatin1String(kStoreName);
  if (!store && action->objectName() != QLatin1String(kRestoreName))
    return false;
  // Without this flag, data that is no number would read as 0 and pass as the first state.
  bool isNumber = false;
  const int number = action->data().toInt(&isNumber);
  if (!isNumber || number < 0 || number >= kTemporaryPresetCount)
    return false;
  if (choice)
    *choice = {store, number};
  return true;
}
