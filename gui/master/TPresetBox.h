#pragma once

#include "engine/master/TAudioQueuePreset.h"
#include "framework/appkit/TAbstractPreset.h"

#include <QWidget>

class QLabel;
class QToolButton;
class TMenu;
class TPresetBox;
struct TPresetApplyReport;

namespace MasterSection {

// Why the preset selector loads a preset, as it passes it on (a flag set).
enum EPresetLoadContext
{
  kPresetLoadByUser = 1,   // chosen from the menu or by a command
  kPresetLoadAtStartup = 2 // the state of the last run, or the built-in one
};

// The small widget at the top of the master-section frame: the title of
// the current master-section preset and its preset menu. Every preset the
// menu loads is applied to the master section, after the open-preset
// dialog when the user asks for it. It also keeps the section from one run
// to the next: saved whole at quitting into the per-user file
// "MasterSectionPreset", loaded back at start.
class TPresetBox : public QWidget
{
  Q_OBJECT

public:
  explicit TPresetBox(QWidget* parent = nullptr);
  ~TPresetBox() override;

  // A preset named by a preset command, relative to the presets' folder.
  bool LoadPresetFile(const QString& fileName);
  // The state of the last run; Control held at start keeps the section.
  // Without earlier settings (by default: without the per-user file) the
  // built-in start-up preset is applied instead.
  void LoadStartupPreset();
  void LoadStartupPreset(bool earlierSettings);
  void ResetPreset();

  TAudioQueuePreset& Preset() { return m_preset; }
  ::TPresetBox* Selector() const { return m_selector; }
  QLabel* TitleLabel() const { return m_titleLabel; }
  // The per-user file of the state kept between runs.
  static QString StartupPresetFile();
  // Shows what an apply could not do.
  static void ShowApplyReport(const TPresetApplyReport& report);

signals:
  // Around every application of a loaded preset to the master section.
  void SignalApplyingPreset();
  void SignalPresetApplied();

public slots:
  void _PresetUpdated(TAbstractPreset::EType type, int context);
  void _PresetMenuHook(TMenu* menu, bool* addPresetEntries);
  void _AboutToQuit();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void UpdateTitle();

  ::TPresetBox* m_selector = nullptr;
  QToolButton* m_menuButton = nullptr;
  QLabel* m_titleLabel = nullptr;
  int m_insertPosition = -1;
  TAudioQueuePreset m_preset;
  bool m_startupLoading = false;
};

} // namespace MasterSection
