/*
 * Gives the record window's buttons keyboard commands from one table of default keys. The table
 * serves two uses: a registry filled at once for listing, or an empty one that
 * CreateButtonActionsByName() fills from the buttons a window really has. ApplyRecordWindowKeys()
 * then works on whatever the registry holds, so it has to run after the commands exist. Object
 * name, command key and table entry must agree, since the name is the only tie between them.
 */
#include "gui/recording/RecordWindowCommands.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TUserShortcuts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>

namespace {

// The receiver context of the record window's commands.
constexpr qint32 kRecordWindowContext = 1280;

// The record window's commands with their default keys: the Control key
// with a letter, which a Mac gives its Control key (Qt's Meta there)
// rather than its Command key.
const TAction::TSeed kRecordSeeds[] = {
    {"ActMonitorInput", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Monitor"),
     nullptr, nullptr, nullptr, nullptr, nullptr, int(Qt::CTRL) | Qt::Key_D, 0, TAction::kCheckable},
    {"ActMonitorMix", nullptr, kRecordWindowContext, -1, -1,
     QT_TRANSLATE_NOOP("TAction", "Mix with Playback"), nullptr, nullptr, nullptr, nullptr, nullptr,
     int(Qt::CTRL) | Qt::Key_X, 0, TAction::kCheckable},
    {"ActStartRecord", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Start"), nullptr,
     nullptr, nullptr, nullptr, "record", Qt::Key_Asterisk, 0, 0},
    {"ActSplitNow", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Split"), nullptr,
     nullptr, nullptr, nullptr, "split", int(Qt::CTRL) | Qt::Key_I, 0, 0},
    {"ActPauseRecord", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Pause"), nullptr,
     nullptr, nullptr, nullptr, "pause", int(Qt::CTRL) | Qt::Key_P, 0, 0},
    {"ActStopRecord", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Stop"), nullptr,
     nullptr, nullptr, nullptr, "stop", int(Qt::CTRL) | Qt::Key_0, 0, 0},
    {"ActDiscardRecord", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Discard"),
     nullptr, nullptr, nullptr, nullptr, "delete", int(Qt::CTRL) | Qt::Key_Delete, 0, 0},
    {"ActDropMarkerGen", nullptr, kRecordWindowContext, -1, -1,
     QT_TRANSLATE_NOOP("TAction", "Drop generic marker"), nullptr, nullptr, nullptr, nullptr, "GenericMarker",
     int(Qt::CTRL) | Qt::Key_M, 0, 0},
    {"ActDropMarkerRegLeft", nullptr, kRecordWindowContext, -1, -1,
     QT_TRANSLATE_NOOP("TAction", "Drop start of region marker"), nullptr, nullptr, nullptr, nullptr,
     "RegionStartMarker", int(Qt::CTRL) | Qt::Key_L, 0, 0},
    {"ActDropMarkerRegRight", nullptr, kRecordWindowContext, -1, -1,
     QT_TRANSLATE_NOOP("TAction", "Drop end of region marker"), nullptr, nullptr, nullptr, nullptr,
     "RegionEndMarker", int(Qt::CTRL) | Qt::Key_R, 0, 0},
    {"ActResetMeters", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Reset Meters"),
     nullptr, nullptr, nullptr, nullptr, nullptr, int(Qt::CTRL) | Qt::Key_Y, 0, 0},
    {"ActSoloRecord", nullptr, kRecordWindowContext, -1, -1, QT_TRANSLATE_NOOP("TAction", "Solo"), nullptr,
     nullptr, nullptr, nullptr, nullptr, int(Qt::CTRL) | Qt::Key_Exclam, 0, TAction::kCheckable},
};

// Returns a pointer into the static table, so it stays valid for the whole run and must not be
// deleted; nullptr means that no command has this key. The comparison is exact, upper and lower
// case included.
const TAction::TSeed* SeedOf(const QByteArray& key)
{
  for (const TAction::TSeed& seed : kRecordSeeds)
    if (key == seed.key)
      return &seed;
  return nullptr;
}

} // namespace

TActionRegistry* CreateRecordWindowActions(QObject* parent, bool withCommands)
{
  auto* registry =
      new TActionRegistry(QStringLiteral("RecordingRegistry"), TActionRegistry::kWithTitle, parent);
  registry->SetTitle(QCoreApplication::translate("UI", "Record Window"), Icon(QStringLiteral("record 16")));
  // Without the commands the registry starts empty, which leaves each key free for
  // CreateButtonActionsByName(); that function passes over keys that are already there.
  if (withCommands)
    for (const TAction::TSeed& seed : kRecordSeeds)
      registry->CreateAction(seed.key, seed);
  return registry;
}

void CreateButtonActionsByName(QWidget& window, TActionRegistry& registry)
{
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    const QString name = button->objectName();
    if (!name.startsWith(QLatin1String("m_Act")))
      continue;
    // Drops the "m_": "m_ActStopRecord" becomes "ActStopRecord", the key in the table.
    const QByteArray key = name.mid(2).toLatin1();
    const TAction::TSeed* seed = SeedOf(key);
    // A button without a table entry gets no command, and a second button of the same name gets
    // none either, as the first has taken the key.
    if (!seed || registry.Find(key))
      continue;
    TAction* action = registry.CreateAction(key, *seed);
    // The button keeps its own look and state; the command only works it.
    action->setCheckable(false);
    action->setShortcutContext(Qt::WindowShortcut);
    // With the button as context, the connection ends when the button is destroyed, so the
    // captured pointer is not used afterwards. A button that is disabled or hidden, for instance
    // on another tab page, ignores its key.
    QObject::connect(action, &QAction::triggered, button, [button] {
      if (button->isEnabled() && button->isVisible())
        button->click();
    });
    window.addAction(action);
  }
}

void ApplyRecordWindowKeys(TActionRegistry& registry)
{
  for (const QByteArray& key : registry.Keys()) {
    TAction* action = registry.Find(key);
    const TAction::TSeed* seed = SeedOf(key);
    if (!action || !seed)
      continue;
    // The default goes in first and the user's key is laid over it; in the other order the default
    // would wipe out the user's choice.
    action->setShortcut(QKeySequence(seed->shortcut));
    TUserShortcuts::ApplyTo(registry, *action);
  }
}
