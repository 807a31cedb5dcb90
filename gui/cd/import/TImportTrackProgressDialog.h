#pragma once
// The window shown while CD tracks are read, for an extraction or a
// preview: the track and overall progress, status, times, data read and
// left, the effective speed; the first Cancel (or Stop, Escape, closing)
// asks the reading to stop and the window closes only once the reading
// ended, so no file is left half-written by a closed window. Each kept file
// can be opened as it is finished and the last one played. Main thread,
// but for the reports of the reading's thread.
#include "engine/cd/import/TImportTrackTask.h"
#include "foundation/core/TFileNameList.h"
#include "gui/appkit/TDialog.h"

#include <QMutex>

#include <atomic>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class TImportTrackProgressDialog : public TDialog, public ICdImportProgress
{
  Q_OBJECT
public:
  // openAllowed: the open and play check boxes are offered (extractions
  // to files the user asked for); preview: a preview of one track.
  TImportTrackProgressDialog(QWidget* parent, TImportTrackTask& task, bool openAllowed, bool preview);
  ~TImportTrackProgressDialog() override;

  // The file being written, for the track label; from the sink.
  std::function<QString()> currentFile;

  // The reading's side.
  void Progress(int entry, int64_t doneInEntry, int64_t doneInAll, ECdReadState state,
                const TUltraSafeStatus& ultraSafe) override;
  bool CancelRequested() override { return m_cancel.load(); }
  void ReadingEnded(bool success) override;

  // The files kept so far, in order (the extraction reads them after).
  const TFileNameList& WrittenFiles() const { return m_written; }
  bool Cancelled() const { return m_cancel.load(); }

  QLabel* StatusLabel() const { return m_status; }
  QPushButton* CloseButton() const { return m_close; }

public slots:
  void _StartThread();
  void _UpdateProgress();
  void _Success();
  void _Fail();
  // A file was kept; the reading's thread posts it.
  void _OpenWave(const QString& fileName, bool lastTrack);
  void _PlayOnCompletion();
  void _OpenOnCompletion();

protected:
  void timerEvent(QTimerEvent* event) override;
  void done(int result) override;

private:
  void ShowStatus(const QString& text);
  void SetBusy(bool busy);
  void CloseWhenEnded();

  TImportTrackTask& m_task;
  const bool m_openAllowed;
  const bool m_preview;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_updateQueued{false};

  mutable QMutex m_lock; // guards the reported values
  int m_entry = 0;
  int64_t m_doneInEntry = 0;
  int64_t m_done = 0;
  ECdReadState m_state = ECdReadState::kNothingYet;
  TUltraSafeStatus m_ultraSafe;

  TFileNameList m_written;
  int m_opening = 0; // _OpenWave calls under way
  int m_timer = 0;
  qint64 m_start = 0;
  qint64 m_lastRefresh = 0;
  qint64 m_lastSpeedText = 0;
  int64_t m_sampleDone = 0;
  qint64 m_sampleTime = 0;
  bool m_sampled = false;
  double m_smoothedSpeed = 0;
  double m_shownSpeed = 0;
  int m_shownEntry = -1;
  int m_shownPass = -1;
  int m_shownReread = -1;

  QLabel* m_trackLabel = nullptr;
  QProgressBar* m_trackBar = nullptr;
  QProgressBar* m_wholeBar = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_elapsed = nullptr;
  QLabel* m_remainingTime = nullptr;
  QLabel* m_saved = nullptr;
  QLabel* m_leftToSave = nullptr;
  QLabel* m_speed = nullptr;
  QCheckBox* m_playAtEnd = nullptr;
  QCheckBox* m_openTracks = nullptr;
  QPushButton* m_close = nullptr;
};
