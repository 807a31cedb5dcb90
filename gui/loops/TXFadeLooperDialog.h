#pragma once
// The "Loop Tweaker": polishes one loop of the active audio file. The loop
// end and start move sample by sample, by dragging the loop-point display
// or to the next good match of the automatic search; "Current
// Correspondence" tells how well the loop joins; five memories keep
// candidate loops; Apply crossfades the end of the loop with the audio
// before it and, if asked, the audio after it with the loop's start, as one
// undo step with the loop-point moves.
#include "engine/loops/LoopToolPresets.h"
#include "gui/loops/TLoopDialog.h"
#include "gui/loops/TLoopPointWidget.h"

#include <array>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDecimalNumberEditControl;
class TXFadeEnvelope;

class TXFadeLooperDialog : public TLoopDialog
{
  Q_OBJECT
public:
  explicit TXFadeLooperDialog(QWidget* parent);
  ~TXFadeLooperDialog() override;

  // Shows the document's loop (the active file's otherwise).
  void ShowDocument(TWave* document);
  QString MatchText() const;
  int Zoom() const { return m_options.zoom; }

  // The eight nudge and search actions.
  enum class EPointAction
  {
    kEndPrevSample,
    kEndNextSample,
    kStartPrevSample,
    kStartNextSample,
    kEndPrevMagic,
    kEndNextMagic,
    kStartPrevMagic,
    kStartNextMagic,
  };
  void MoveLoopPoint(EPointAction action);
  void UseMemory(int index);
  QPushButton* CopyButton() const { return m_copy; }

protected:
  void LoadData() override;
  void SaveData() override;
  bool CanApply() const override;
  void Apply() override;
  void OnTargetChanged() override;
  void done(int result) override;

private slots:
  void _StrongTuningWindowUpdate();
  void _Copy();
  void _UpdateXfadeIcon();
  void _UpdatePostXfadeIcon();
  void _UpdateXFadeIndicator();
  void _UpdatePostXFadeIndicator();
  void _NewXFadeLenFromMouse(double v);
  void _NewXFadeShapeFromMouse(int v);
  void _NewPostXFadeLenFromMouse(double v);
  void _NewPostXFadeShapeFromMouse(int v);
  void _NewZoom();
  void _MemorySaveMode(bool on);

private:
  QWidget* BuildPointsTab();
  QWidget* BuildCrossfadeTab(bool post);
  void UpdateMatchLabel();
  void SmartFind(bool isEnd, bool forward);

  TXFadeLooperConfig m_preset;
  TLoopPointViewOptions m_options;
  std::array<std::pair<frame_t, frame_t>, 5> m_memories;

  QTabWidget* m_tabs = nullptr;
  TLoopPointWidget* m_loopTuningWindow = nullptr;
  std::array<QToolButton*, 8> m_pointButtons{};
  QCheckBox* m_stereoMerge = nullptr;
  QCheckBox* m_overlap = nullptr;
  QCheckBox* m_autoVertZoom = nullptr;
  QCheckBox* m_displayProcessed = nullptr;
  std::array<QToolButton*, 4> m_zoomButtons{};
  QLabel* m_labelCurrentLoopMatch = nullptr;
  TDecimalNumberEditControl* m_desiredLoopMatch = nullptr;
  TDecimalNumberEditControl* m_matchSearchAccuracy = nullptr;
  QToolButton* m_memorize = nullptr;
  std::array<QToolButton*, 5> m_mem{};
  QCheckBox* m_loopPointLink = nullptr;
  QPushButton* m_copy = nullptr;
  TXFadeEnvelope* m_xfadeWindow[2] = {nullptr, nullptr};
  QGroupBox* m_xfadeGroupBox[2] = {nullptr, nullptr};
  TDecimalNumberEditControl* m_xfadeLength[2] = {nullptr, nullptr};
  TDecimalNumberEditControl* m_xfadeShape[2] = {nullptr, nullptr};
  QLabel* m_labelXFadeMs[2] = {nullptr, nullptr};
};

// Shows the loop tweaker below the main window, after the information that
// the active file has no loop when it has none.
void ShowXFadeLooperDialog(QWidget* mainWindow);
// "This function is only usable when there is at least one loop ..." when
// the active file has no loop.
void WarnIfNoLoop();
