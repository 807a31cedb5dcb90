#pragma once
// The base of the offline tool dialogs: a modeless tool window under the
// main window that follows the active audio file (Apply is re-checked and
// OnTargetChanged runs on every change of its data or selection), with a
// preset box and the buttons Apply and Help. A dialog of a kind exists at
// most once: ShowToolDialog finds it by its object name or makes it.
#include "gui/appkit/TopWindows.h"
#include "gui/widgets/TAudioObjectDialog.h"
#include "model/audio/AudioTypes.h"

#include <QString>
#include <QUuid>

class QAbstractButton;
class QDialogButtonBox;
class QVBoxLayout;
class TAbstractPreset;
class TDocument;
class TMenu;
class TPresetBox;
class TWave;

class TWaveBaseDialog : public TAudioObjectDialog
{
  Q_OBJECT
public:
  TWaveBaseDialog(QWidget* parent, const QString& objectName, const QString& title);
  // Leaves the audio-file signaler and its own controls first: hiding the
  // window on its way out ends the focused field's edit and can change the
  // active file, news that must not reach a dialog half taken down.
  ~TWaveBaseDialog() override;

  // The document of the active audio-file view; none without one.
  static TWave* ActiveWave();
  static bool HasNoActiveWave() { return ActiveWave() == nullptr; }
  // The active file has a range to process.
  static bool ActiveWaveHasProcessRange();
  // 1 when the active view shows mid and side.
  static int ActiveDisplayType();

  // Times in the format of the main window (the parent), which takes it
  // from the active view's time ruler.
  bool FetchTimeFormat(ETimeFormat& timeFormat, TTimeMetrics& timeMetrics, const QObject* requester) override;
  QString LengthToText(frame_t length) override;
  QString PositionToText(frame_t position, bool useOffset) override;

  // What Apply works on: the active file (one that may be processed now,
  // else the refusal is shown and false answered), its process channels
  // and range.
  struct TTarget
  {
    TWave* wave = nullptr;
    quint64 channels = 0;
    TFrameRange range;
  };
  static bool TakeTarget(TTarget& target);

  // Runs the dialog's own Apply when CanApply allows it.
  void ApplyIfAllowed();
  QAbstractButton* ApplyButton() const { return m_applyButton; }
  // Every counted edit goes into the preset at once, so that the preset
  // box marks it and saves what the controls show.
  void OnPresetChanged() override;
  // The preset box's entry that makes the saved preset a command of its
  // own (through the tool's preset link; disabled without one, for a
  // preset without a file or changed since it was saved). Answers the
  // command's key, empty when none was made.
  QByteArray MakePresetACommand();
  // The key of the command the saved preset makes; empty without one.
  QByteArray PresetCommandKey() const;
  bool CanMakePresetACommand() const;
  TPresetBox* PresetBox() const { return m_presetBox; }

protected:
  // Places the controls (between the title and the preset box), the preset
  // box bound to the preset, and the buttons.
  void BuildFrame(QLayout* controls, TAbstractPreset& preset);
  virtual void OnTargetChanged() {}
  // An audio file closed, by its id: a dialog that keeps one particular
  // file lets it go. A tool stays open without a target until another file
  // becomes active.
  virtual void OnDestroyedWave(const QUuid& /*id*/) {}
  virtual void Apply() = 0;

  bool CommitData() override;

private slots:
  void _TargetChanged();
  void _DestroyedDocument(TDocument* document);

private:
  TTimeFormatSupplier* MainSupplier() const;

  void AddPresetMenuEntries(TMenu* menu);

  TPresetBox* m_presetBox = nullptr;
  QAbstractButton* m_applyButton = nullptr;
  bool m_takingControls = false;
};

// The dialog of the kind below the parent (found by its object name), made
// when there is none, shown and raised.
template <class TKind> TKind* ShowToolDialog(QWidget* parent, const QString& objectName)
{
  TKind* dialog = parent ? parent->findChild<TKind*>(objectName) : nullptr;
  if (!dialog)
    dialog = new TKind(parent);
  dialog->show();
  RaiseTopWindow(dialog, true);
  return dialog;
}
