/*
 * Binds keys to the commands that insert plug-ins and keeps those bindings in the startup settings
 * store. Nothing is cached: each read loads the whole list from the store and each save writes the
 * whole list back. Registering a command takes its keys from the store, so a changed binding must
 * be saved before the command is registered again. The only state held here is the callback that
 * names the registry and receiver currently in charge.
 */
#include "gui/plugins/PluginShortcuts.h"

#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char kStoreGroup[] = "PluginShortcuts";
constexpr int kMaxStored = 4096;

QString Tr(const char* text)
{
  return QCoreApplication::translate("PluginShortcuts", text);
}

std::function<TPluginCommandHost()>& HostAnswer()
{
  // Being local to the function, the callback is constructed at first use, so it can be set or
  // asked for at any point of the start-up.
  static std::function<TPluginCommandHost()> s_answer;
  return s_answer;
}

struct TStoredBinding
{
  QByteArray key;
  QString shortcuts;
};

QList<TStoredBinding> ReadStore()
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  QList<TStoredBinding> bindings;
  // The stored size only drives the loop up to 4096 entries, so a damaged count cannot keep it
  // running.
  const int size = std::min(settings->beginReadArray(kStoreGroup), kMaxStored);
  for (int i = 0; i < size; ++i) {
    settings->setArrayIndex(i);
    bindings.append({settings->value(QStringLiteral("key")).toByteArray(),
                     settings->value(QStringLiteral("shortcuts")).toString()});
  }
  settings->endArray();
  return bindings;
}

bool WriteStore(const QList<TStoredBinding>& bindings)
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  // Entries are stored by index, so the old array goes first. Otherwise, going from three bindings
  // to two would leave the third one's values behind.
  settings->remove(kStoreGroup);
  settings->beginWriteArray(kStoreGroup, bindings.size());
  for (int i = 0; i < bindings.size(); ++i) {
    settings->setArrayIndex(i);
    settings->setValue(QStringLiteral("key"), bindings[i].key);
    settings->setValue(QStringLiteral("shortcuts"), bindings[i].shortcuts);
  }
  settings->endArray();
  // Writing to the store can fail as late as the sync, so the status is read only after it.
  settings->sync();
  return settings->status() == QSettings::NoError;
}

} // namespace

QByteArray PluginCommandKey(const QByteArray& pluginKey)
{
  return CreateArgumentedKeyName(kInsertPluginCommand, QString::fromUtf8(pluginKey));
}

void SetPluginCommandHost(std::function<TPluginCommandHost()> host)
{
  HostAnswer() = std::move(host);
}

TPluginCommandHost PluginCommandHost()
{
  // The callback is asked at every call and its answer is not kept, so a window that has closed is
  // not remembered. Without a callback both pointers are null.
  return HostAnswer() ? HostAnswer()() : TPluginCommandHost();
}

QList<QKeySequence> ReadPluginShortcuts(const QByteArray& pluginKey)
{
  for (const TStoredBinding& binding : ReadStore())
    if (binding.key == pluginKey)
      return QKeySequence::listFromString(binding.shortcuts, QKeySequence::PortableText);
  return {};
}

bool SaveShortcuts(const QByteArray& pluginKey, const QList<QKeySequence>& shortcuts)
{
  QList<TStoredBinding> bindings = ReadStore();
  // Every entry of the key is dropped before the new one is appended, so a key ends up with one
  // entry at most. With A, B, C stored, saving B gives A, C, B, and saving an empty list for B
  // gives A, C.
  bindings.erase(std::remove_if(bindings.begin(), bindings.end(),
                                [&](const TStoredBinding& b) { return b.key == pluginKey; }),
                 bindings.end());
  if (!shortcuts.isEmpty())
    bindings.append({pluginKey, QKeySequence::listToString(shortcuts, QKeySequence::PortableText)});
  return WriteStore(bindings);
}

QString PluginShortcutsText(const QByteArray& pluginKey)
{
  return QKeySequence::listToString(ReadPluginShortcuts(pluginKey), QKeySequence::NativeText);
}

TAction* RegisterPluginCommand(TActionRegistry& registry, const QByteArray& pluginKey, const QString& name)
{
  // The plug-in key rides in the command as its "file": the window's slot
  // reads it back from the running command.
  TAction* action = registry.RegisterCustomAction(PluginCommandKey(pluginKey), 0, 0,
                                                  QString::fromUtf8(pluginKey), {}, true);
  if (!action)
    return nullptr;
  // The store holds no names, so the start-up registration passes an empty one. A title that the
  // action already has is then left alone.
  if (!name.isEmpty())
    action->setText(name);
  // Replaces the action's whole list; with nothing stored for the key, the action loses its
  // shortcuts.
  action->setShortcuts(ReadPluginShortcuts(pluginKey));
  return action;
}

int RegisterStoredPluginCommands(TActionRegistry& registry)
{
  int count = 0;
  for (const TStoredBinding& binding : ReadStore())
    count += RegisterPluginCommand(registry, binding.key, QString()) != nullptr;
  return count;
}

bool EditShortcuts(QWidget* parent, const QString& title, QList<QKeySequence>& shortcuts)
{
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("TShortcutEditor"));
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(Tr("Press the keys that open this plug-in in the Master Section:"), &dialog));
  auto* edit = new QKeySequenceEdit(shortcuts.value(0), &dialog);
  edit->setObjectName(QStringLiteral("m_shortcut"));
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // A button with the reset role neither accepts nor rejects the dialog. It empties the field, and
  // the removal takes effect only with OK.
  QPushButton* clear = buttons->addButton(Tr("Remove Shortcut"), QDialogButtonBox::ResetRole);
  clear->setObjectName(QStringLiteral("m_removeShortcut"));
  QObject::connect(clear, &QPushButton::clicked, edit, &QKeySequenceEdit::clear);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  QList<QKeySequence> edited;
  if (!edit->keySequence().isEmpty())
    edited << edit->keySequence();
  // An unchanged binding counts as no edit, so callers skip saving. From {Ctrl+1}, removing the
  // shortcut and pressing OK yields an empty list and true; pressing OK straight away yields
  // false.
  if (edited == shortcuts)
    return false;
  shortcuts = edited;
  return true;
}
