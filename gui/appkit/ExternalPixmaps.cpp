/*
 * Finds replacement images in a folder on disk, steered by a switch and a path that are held in
 * memory. The first access reads both from the startup store, and later reads use the memory copy.
 * The setters change that copy first and then write both values back.
 */
#include "gui/appkit/ExternalPixmaps.h"

#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/InputDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

bool g_developerUi = false;

namespace {

const char kGroup[] = "ExternalPixmaps";

struct TState
{
  bool loaded = false;
  bool use = false;
  QString folder;
};

TState& State()
{
  static TState state;
  if (!state.loaded) {
    // Later changes made to the store by other code are not picked up.
    state.loaded = true;
    const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
    settings->beginGroup(kGroup);
    state.use = settings->value(QStringLiteral("Use"), false).toBool();
    state.folder = settings->value(QStringLiteral("Path")).toString();
  }
  return state;
}

void Store()
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  settings->beginGroup(kGroup);
  settings->setValue(QStringLiteral("Use"), State().use);
  settings->setValue(QStringLiteral("Path"), State().folder);
}

} // namespace

bool UsingExternalPixmaps()
{
  return State().use;
}

void UseExternalPixmaps(bool use)
{
  State().use = use;
  Store();
}

QString ExternalPixmapPath()
{
  return State().folder;
}

void SetExternalPixmapPath(const QString& folder)
{
  State().folder = folder;
  Store();
}

bool EditExternalPixmapPath(QWidget* parent)
{
  const QString folder =
      AskForFolder(parent, QFileDialog::tr("Folder of External Images"), ExternalPixmapPath());
  // Cancelling leaves the earlier folder in place and writes nothing.
  if (folder.isEmpty())
    return false;
  SetExternalPixmapPath(folder);
  return true;
}

QString ExternalPixmapFile(const QString& name)
{
  const TState& state = State();
  // "play 32" becomes "play 32.png" in the folder, while "../play" or "a/b" gives an empty result.
  if (!state.use || state.folder.isEmpty() || name.isEmpty() || name.contains('/') || name.contains('\\') ||
      name.startsWith('.'))
    return {};
  const QString file = QDir(state.folder).filePath(name + QStringLiteral(".png"));
  // Asked on each call, so an image added while the program runs is found at the next lookup.
  return QFileInfo(file).isFile() ? file : QString();
}
