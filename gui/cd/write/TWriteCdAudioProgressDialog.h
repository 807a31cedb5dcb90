#pragma once
// The window shown while one copy of an audio CD is written: it starts the
// writing thread when shown, shows the track and disc progress, the
// recorder's state, times, data written and left, the effective speed and
// how far the montage rendering is ahead; it cancels after a confirmation
// and closes only once the thread ended. It also answers the kit's own
// cancel query while it is shown. Main thread, but for the reports.
#include "engine/cd/device/CdRecords.h"
#include "engine/cd/device/ICdProgressReceiver.h"
#include "engine/cd/write/ICdWriteProgress.h"
#include "gui/appkit/TDialog.h"

#include <QMutex>

#include <atomic>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TMontage;
class TWriteCdTask;

class TWriteCdAudioProgressDialog : public TDialog, public ICdWriteProgress, public ICdProgressReceiver
{
  Q_OBJECT
public:
  TWriteCdAudioProgressDialog(QWidget* parent, const TCdrEntry& entry, bool test, bool hasMontage,
                              int totalFrames, std::vector<int> trackLengths, bool lastCopy,
                              bool showReadAdvance);
  ~TWriteCdAudioProgressDialog() override;

  void SetTask(TWriteCdTask* task) { m_task = task; }
  void SetMontage(TMontage* montage) { m_montage = montage; }
  bool CancelFlag() const { return m_cancel.load() != 0; }
  bool Finished() const { return m_finished; }

  // The writing's side.
  bool IsWriteCancelled() const override { return CancelFlag(); }
  void ReportWriteProgress(int track, int trackSectors, int allSectors, qint64 timeMs,
                           ECdWriteState state) override;
  void StoreReadAdvance(float fill) override { m_readAdvance.store(fill); }
  void WriteEnded(bool success) override;
  // The kit's cancel query; the kit's bars are not shown here.
  bool IsCancelled() const override { return CancelFlag(); }
  int BarCount() const override { return 0; }
  void SetBar(int, int) override {}
  void SetStatusText(int, const QString&) override {}
  void Finish(const QString&) override {}
  void FinishWithoutText() override {}

  QLabel* StatusLabel() const { return m_status; }
  QPushButton* ExitButton() const { return m_exit; }

public slots:
  void _UpdateProgress();
  void _Success();
  void _Fail();
  void _CloseCancel();

protected:
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void done(int result) override;

private:
  void ShowWritingBars(int trackIndex, int trackSectors, int total, bool busy);
  void ShowFinalizing();
  void ShowStatus(const QString& text);
  void ShowSpeed(qint64 now, double speed, int remaining);
  void WaitForTask();

  mutable QMutex m_lock;
  int m_trackSectors = 0;
  int m_trackIndex = 0;
  int m_totalSectors = 0;
  qint64 m_reportTime = 0;
  qint64 m_writingStart = 0;
  int m_state = 0;
  int m_shownTrack = -1;
  TCdrEntry m_entry;
  bool m_test;
  std::atomic<int> m_cancel{0};
  qint64 m_startTime = 0;
  TWriteCdTask* m_task = nullptr;
  int m_timer = 0;
  qint64 m_lastUpdate = 0;
  qint64 m_lastSpeedDisplay = 0;
  bool m_finished = false;
  int m_blink = 0;
  int m_speedSectors = 0;
  bool m_finalizing = false;
  bool m_showReadAdvance;
  bool m_hasMontage;
  std::atomic<float> m_readAdvance{-1.0f};
  bool m_lastCopy;
  TMontage* m_montage = nullptr;
  int m_totalFrames;
  std::vector<int> m_trackLengths;
  std::atomic<bool> m_updateQueued{false};

  QLabel* m_trackLabel;
  QProgressBar* m_trackGauge;
  QProgressBar* m_discGauge;
  QLabel* m_status;
  QLabel* m_elapsed;
  QLabel* m_remainingTime;
  QLabel* m_saved;
  QLabel* m_leftToSave;
  QLabel* m_speed;
  QLabel* m_readAdvanceLabel;
  QProgressBar* m_readAdvanceGauge;
  QCheckBox* m_playOnCompletion;
  QPushButton* m_exit;
};

// The question before a disc writing is stopped midway.
QString CdCancelQuestionText();
