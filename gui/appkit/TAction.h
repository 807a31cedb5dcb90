#pragma once

#include "framework/appkit/TActionSeed.h"

#include <QAction>
#include <QByteArray>

class TActionRegistry;

// A user command. Its key begins with "Act"; its texts, icon, shortcuts and
// flags come from the static definition (the seed) registered at start-up.
class TAction : public QAction
{
  Q_OBJECT
public:
  using TSeed = TActionSeed;

  // Flag bits of a seed.
  enum EFlags : qint32
  {
    kMenuEntry = 0x2,
    kCheckable = 0x4,
    kActiveViewContext = 0x10,
    kCommand = 0x30,
    kCheckableCommand = 0x34,
    // Marks of rows kept as the tables give them; only the shortcut editor
    // reads one (a command hidden there unless it has a key).
    kStandardEdit = 0x100, // copy, cut, paste and delete of an editor
    kHiddenUnlessBound = 0x200,
    kTrackFocus = 0x8000, // shows or focuses tracks
    kGlobalMode = 0x10000,
    kFadeShape = 0x20000,
    kWholeView = 0x20000000,
    // The command's keys belong to the view that answers them while it has
    // the focus (arrows in a waveform): they are no shortcut of the window,
    // so lists, tables and fields elsewhere keep those keys.
    kViewKeys = 0x40000000,
  };

  TAction(const QByteArray& key, QObject* parent);
  TAction(const TSeed& seed, QObject* parent);
  // A command of its own key made from another's seed: the numbered
  // commands of a family ("ActFoo>3") take their family's texts.
  TAction(const QByteArray& key, const TSeed& seed, QObject* parent);

  const QByteArray& Key() const { return m_key; }
  qint32 Options() const { return m_options; }
  qint32 Context() const { return m_options & ~0xFF; }
  qint32 Category() const { return m_category; }
  qint32 SubGroup() const { return m_subGroup; }
  qint32 Flags() const { return m_flags; }
  // Commands made at run time (one per preset) set their context and flags.
  void SetOptions(qint32 options) { m_options = options; }
  void SetFlags(qint32 flags) { m_flags = flags; }
  const QString& ShortText() const { return m_shortText; }
  const QString& IconName() const { return m_iconName; }

  // The seed of a key, when one was registered.
  static const TSeed* FindSeed(const QByteArray& key);
  // True while a command runs because its shortcut was pressed (not a
  // menu, a button or a call).
  static bool NowShortcutContext();

signals:
  void SignalUpdated();
  void SignalDataChecked(bool checked);

protected:
  bool event(QEvent* event) override;

private:
  QByteArray m_key;
  qint32 m_options = 0;
  qint32 m_category = 0;
  qint32 m_subGroup = -1;
  qint32 m_flags = 0;
  QString m_shortText;
  QString m_iconName;
};

// "ActApplyTransportPreset>0": a command key carrying an argument.
QByteArray CreateArgumentedKeyName(const QByteArray& key, const QString& argument);
// The table entry a command key stands on: its own, else, for a key
// carrying an argument, that of the key before the argument; null when no
// table holds either.
const TAction::TSeed* GetActionGerm(const QByteArray& keyName);
