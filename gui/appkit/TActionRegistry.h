#pragma once

#include "framework/appkit/TMenuItem.h"
#include "gui/appkit/TAction.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;
class TActionMapRelay;
class TMenu;

// The commands of one window. A command "Act<Name>" is served by the slot
// "_Act<Name>(const TActionRegistry*)" of the receiver that registered the
// key (the most recent one whose document types include the current one).
//
// One slot serves both the state query and the execution: the slot passes
// the command's state to IsExecuteContext, which records it and answers false
// while states are collected, and answers true when the command is to run. A
// slot called with a null registry runs at once:
//
//   void _ActFoo(const TActionRegistry* r)
//   {
//     if (r && !r->IsExecuteContext(canFoo, isFooOn))
//       return;
//     DoFoo();
//   }
class TActionRegistry : public QObject
{
  Q_OBJECT
public:
  explicit TActionRegistry(const QString& name, int flags = 0, QObject* parent = nullptr);
  ~TActionRegistry() override;

  // Static definitions, registered once at start-up before any window exists.
  static void RegisterActionSeeds(const TAction::TSeed* table);
  static void RegisterMenuSeeds(const TMenuItem::TSeed* list);
  static const TAction::TSeed* FindSeed(const QByteArray& key);
  static const TMenuDefinition* FindMenuDefinition(const QByteArray& path);
  static void ClearRegisteredSeeds(); // for tests

  // See the class comment. Answers true only while the command executes and is enabled.
  bool IsExecuteContext(bool enabled, bool checked = false, const QString* text = nullptr,
                        const QIcon* icon = nullptr) const;
  bool IsExecuteContextRO(bool enabled, bool checked = false, const QString* text = nullptr,
                          const QIcon* icon = nullptr) const
  {
    return IsExecuteContext(enabled, checked, text, icon);
  }

  // The action of a key, created on first use from its seed; null for an empty key.
  TAction* CreateAction(const QByteArray& key);
  // The same, created from the given seed (one of a family's numbered commands).
  TAction* CreateAction(const QByteArray& key, const TAction::TSeed& seed);
  // Every action, made before or after, belongs to the widget too, so that
  // its shortcut works wherever the focus is in the widget's window, not
  // only while a button or menu that shows it is visible.
  void SetShortcutHost(QWidget* host);
  TAction* Find(const QByteArray& key) const;
  // Sets a checkable command's check state, and with it the buttons bound
  // to the command; answers whether it changed, which SetChecked's callers do not ask.
  bool CheckActionButton(const QByteArray& key, bool checked);
  void SetChecked(const QByteArray& key, bool checked) { (void)CheckActionButton(key, checked); }
  // The keys of every command made so far, in key order.
  QList<QByteArray> Keys() const;
  void CreateActionsFromArray(const char* const* keys);
  // Makes the listed checkable commands exclusive.
  void AddActionGroup(const QList<QByteArray>& keys);

  // The receiver serves the keys while it exists; a document-type mask of -1
  // serves every type.
  void AddToActionMap(QObject* receiver, const QList<QByteArray>& keys, int docTypeMask = -1);
  void RemoveActionMap(QObject* receiver);
  // The owner serves every created command it has a slot for, after every
  // receiver mapped otherwise (documents and views come first).
  void ConnectActions(QObject* owner);
  // The receiver of a key; a key with an argument that no receiver maps
  // itself goes to the receiver of its family ("ActFoo" for "ActFoo>1").
  QObject* ReceiverOf(const QByteArray& key) const;
  // The window's choice of the object that executes a command, asked before
  // the mapped receivers (for the state query too). A null answer, or an
  // object without the command's slot, leaves the command to them. data is
  // what the triggering passed (TriggerAction), null from a menu or key.
  using TTargetLookup = std::function<QObject*(const TAction& action, const QVariant& data)>;
  void SetTargetLookup(TTargetLookup lookup) { m_targetLookup = std::move(lookup); }
  // The object that serves the command now: the lookup's, else the mapped receiver.
  QObject* TargetOf(const QByteArray& key) const;
  // "_ActApplyTransportPreset" for "ActApplyTransportPreset>0": commands
  // with an argument run the slot of their family.
  static QByteArray SlotNameOf(const QByteArray& key);
  // The receiver has the slot that serves the command of the key.
  static bool HasSlot(const QObject* receiver, const QByteArray& key);
  // The first of the receivers that has that slot; null when none has it.
  static QObject* FirstWithSlot(const QList<QObject*>& receivers, const QByteArray& key);

  void UpdateAction(const QByteArray& key);
  void UpdateMappedAction(const QByteArray& key) { UpdateAction(key); }
  // Runs the work (which makes windows or sections, and with them commands
  // and receivers), then updates the commands it made and those it gave
  // another target: they missed the last update of every command.
  void UpdateActionsChangedBy(const std::function<void()>& work);

  // Signal action maps: whenever the sender emits the signal (a SIGNAL()
  // signature), the listed commands are re-asked. A map lives until it is
  // removed or its sender is destroyed (TActionRegistryMaps.cpp).
  void AddActionsToActionMap(QObject* sender, const char* signal, const QList<QByteArray>& keys,
                             bool flag = false);
  void AddToActionMaps2(QObject* sender, const char* signal, const QByteArray& first,
                        const QByteArray& second, bool flag = false);
  // Removes the sender's maps of the signal, or all of its maps when signal
  // is null.
  void RemoveActionMap(QObject* sender, const char* signal, bool flag);
  // The commands mapped to the sender's signal, in the order added.
  QList<QByteArray> MappedActions(const QObject* sender, const char* signal) const;
  void UpdateAllActions();
  // Every command is to be brought up to date, but not yet: the next full
  // pass does it, or UpdateOwedActions() when none ran meanwhile. The start
  // owes it while its first document opens, whose focus runs a pass anyway.
  void OweFullUpdate() { m_fullUpdateOwed = true; }
  bool IsFullUpdateOwed() const { return m_fullUpdateOwed; }
  void UpdateOwedActions();
  // Re-asks each listed command for its state, in order.
  virtual void UpdateActions(const QList<QByteArray>& keys);
  // Every command shown in the menu (sub-menus included).
  void UpdateActionsOf(const QMenu* menu);
  bool TriggerAction(const QByteArray& key, const QVariant& data = QVariant());
  TAction* CurrentlyExecutedAction() const { return m_executing; }
  // What the running command's triggering passed; null outside TriggerAction.
  const QVariant& CurrentTriggerData() const { return m_triggerData; }

  // Per-preset commands (TActionRegistryCustom.cpp). A command of its own
  // for one preset file, under a key with an argument; it runs its family's
  // slot, which reads the file with ExtractActionPresetFileName. The file
  // is relative to the family's preset folder ("%factory%/..." for a
  // factory preset). An existing key keeps its command and takes the file.
  TAction* RegisterCustomAction(const QByteArray& key, qint32 context, qint32 flags,
                                const QString& presetFile, const QIcon& icon, bool editableShortcut);
  // One command of the family for every preset file of the folder (user
  // presets, then factory presets, each in name order), keyed by the
  // relative file name; answers how many there are.
  int RegisterSpecificCustomActions(const QByteArray& family, const QString& presetFolder);
  // The stored custom commands of the context (StoreCustomAction); answers how many.
  int RegisterCustomActions(qint32 context, qint32 flags);
  // Keeps a custom command for later runs in the settings record
  // "CustomCommands"; false when it cannot be written.
  static bool StoreCustomAction(const QByteArray& key, qint32 context, const QString& presetFile);
  static bool RemoveStoredCustomAction(const QByteArray& key);
  // The stored custom commands of the context, keys with their preset files,
  // in the order they were stored.
  static QList<QPair<QByteArray, QString>> StoredCustomActions(qint32 context);

  void ConfigureForDocumentType(int newType, int previousType);
  int CurrentDocumentType() const { return m_docType; }
  void NotifyActiveDocChange(QObject* document);
  // The focused document changed and with it the kind of document: one
  // pass over the commands serves both, after the document change is told.
  void NotifyActiveDocChange(QObject* document, int newType);

  // Builds a registered menu (or pop-up menu) with this registry's actions.
  TMenu* BuildMenu(const QByteArray& path, QWidget* parent = nullptr);
  void BuildMenuBar(const QByteArray& barName, QMenuBar* bar);
  void ExecPopupMenu(QWidget* widget, const QByteArray& menuName, const QPoint& globalPosition);

  const QString& Name() const { return m_name; }
  // A registry flag: the shortcut editor groups the registry's commands
  // under the registry's title.
  static constexpr int kWithTitle = 2;
  // That title; the name while none was set.
  void SetTitle(const QString& title, const QIcon& icon);
  QString Title() const { return m_title.isEmpty() ? m_name : m_title; }
  const QIcon& TitleIcon() const { return m_titleIcon; }
  int Flags() const { return m_flags; }

signals:
  void SignalActiveDocChange(QObject* document);

private:
  struct TMap
  {
    QPointer<QObject> receiver;
    // Looked up for every command at every update of all of them.
    QSet<QByteArray> keys;
    int docTypeMask;
  };
  struct TCollected
  {
    bool set = false;
    bool enabled = false;
    bool checked = false;
    bool hasText = false;
    QString text;
    bool hasIcon = false;
    QIcon icon;
  };

  TAction* Adopt(TAction* action);
  bool CallSlot(QObject* receiver, const QByteArray& key);
  void Execute(TAction* action);

  QString m_name;
  QString m_title;
  QIcon m_titleIcon;
  int m_flags;
  int m_docType = 0;
  bool m_fullUpdateOwed = false;
  std::map<QByteArray, TAction*> m_actions;
  QList<TMap> m_maps;
  std::vector<std::unique_ptr<TActionMapRelay>> m_signalMaps;
  // State of the slot call in progress; saved and restored around nested calls.
  bool m_executeMode = false;
  mutable TCollected m_collected;
  TAction* m_executing = nullptr;
  QVariant m_triggerData;
  TTargetLookup m_targetLookup;
  QPointer<QWidget> m_shortcutHost;
};

// The preset file (relative to its family's folder) of the per-preset
// command that runs now; empty when the running command is none.
QString ExtractActionPresetFileName(const TActionRegistry* registry);
// What the running command carries: the argument of a per-preset command
// (its file or key), else what its triggering passed; null otherwise.
QVariant CurrentActionVariantArgument(const TActionRegistry* registry);

Q_DECLARE_METATYPE(const TActionRegistry*)
