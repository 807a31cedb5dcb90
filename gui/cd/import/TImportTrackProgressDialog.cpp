/*
 * Shows the progress of a TImportTrackTask in a window, from starting its thread to closing once
 * it has ended. The thread reports through Progress and ReadingEnded, which store values under
 * m_lock or post a slot, so the widgets are left to the main thread. _UpdateProgress copies the
 * stored values and redraws from them; queued reports, the timer and a cancel all lead to it.
 * Cancelling sets m_cancel, which CancelRequested hands to the task, and the window stays until
 * the end report reaches CloseWhenEnded. Kept files arrive at _OpenWave, whose m_opening count
 * holds that closing back.
 */
#include "gui/cd/import/TImportTrackProgressDialog.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "foundation/core/NumberTexts.h"
#include "framework/appkit/TDocManager.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/widgets/TimeTextHelpers.h"
#include "model/cd/CdImportSettings.h"
#include "model/document/TWave.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("CddaProgress", text);
}

// The text is escaped because the label reads the result as rich text, where a "<" or "&" would be
// taken as markup.
QString Bold(const QString& text)
{
  return QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped());
}

qint64 NowMs()
{
  return QDateTime::currentMSecsSinceEpoch();
}

// Bytes per second that the speed text counts as 1.0 x, so 352800 is shown as 2.0 x.
constexpr double kBaseSpeed = 176400.0;
constexpr int kRefreshMs = 300;
constexpr int kSilentDriveMs = 900;

// Sectors as the data texts show them: bytes and the length of audio.
QString DataText(int64_t sectors)
{
  // Nothing read, or nothing left, gives an empty text instead of a zero size.
  if (sectors <= 0)
    return {};
  return Tr("%1 (%2 of audio)")
      .arg(ByteSizeToStringQ(sectors * kCdSectorBytes), DurationToText(sectors / kCdSectorsPerSecond));
}

QProgressBar* Bar(QWidget* parent, const char* name)
{
  auto* bar = Named(new QProgressBar(parent), name);
  bar->setMinimumWidth(300);
  bar->setFormat(QStringLiteral("%p%"));
  return bar;
}

} // namespace

TImportTrackProgressDialog::TImportTrackProgressDialog(QWidget* parent, TImportTrackTask& task,
                                                       bool openAllowed, bool preview)
    : TDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_task(task), m_openAllowed(openAllowed), m_preview(preview)
{
  setObjectName(QStringLiteral("CddaProgress"));
  setWindowTitle(preview ? Tr("Playing CD Track") : Tr("Importing CD tracks"));
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  m_trackLabel = Named(new QLabel(Tr("Track reading progress"), this), "m_labelStrTrackProgress");
  m_trackBar = Bar(this, "m_cdTrackProgress");
  auto* wholeLabel = Named(new QLabel(Tr("Overall reading progress"), this), "m_labelWholeProgress");
  m_wholeBar = Bar(this, "m_wholeProgress");
  layout->addWidget(m_trackLabel);
  layout->addWidget(m_trackBar);
  layout->addWidget(wholeLabel);
  layout->addWidget(m_wholeBar);
  auto* grid = new QGridLayout;
  // The three arrays run in parallel by row: caption, object name and the member that receives the
  // label. A new row needs an entry in each, at the same place, and a higher loop limit.
  const char* texts[] = {"Status:",
                         "Elapsed time:",
                         "Remaining time (approx.):",
                         "Data already read:",
                         "Remaining data to read:",
                         "Effective reading speed:"};
  const char* values[] = {"m_labelWriteStatus", "m_labelElapsedTime",    "m_labelRemainingTime",
                          "m_labelSavedData",   "m_labelLeftToSaveData", "m_labelEffectiveSpeed"};
  QLabel** shown[] = {&m_status, &m_elapsed, &m_remainingTime, &m_saved, &m_leftToSave, &m_speed};
  for (int row = 0; row < 6; ++row) {
    auto* caption = new QLabel(Tr(texts[row]), this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(caption, row, 0);
    *shown[row] = Named(new QLabel(QStringLiteral("..."), this), values[row]);
    grid->addWidget(*shown[row], row, 1);
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  auto* line = Named(new QFrame(this), "m_dupc0");
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);
  const TCdGrabbingSettings& settings = CdGrabbingSettings();
  m_playAtEnd = Named(new QCheckBox(Tr("Start playing on completion"), this), "m_playAtEnd");
  m_openTracks = Named(new QCheckBox(Tr("Open each saved track in a window"), this), "m_openImportedTracks");
  // Where opening is not allowed the boxes are unticked whatever the settings say, and disabled so
  // that the user can't tick them.
  m_playAtEnd->setChecked(openAllowed && settings.audioOnEnd);
  m_openTracks->setChecked(openAllowed && settings.openTracks);
  m_playAtEnd->setEnabled(openAllowed);
  m_openTracks->setEnabled(openAllowed);
  layout->addWidget(m_playAtEnd);
  layout->addWidget(m_openTracks);
  auto* bottom = new QHBoxLayout;
  m_close = Named(new QPushButton(QIcon(QStringLiteral(":/icons/cancel 16.png")),
                                  preview ? Tr("Stop") : Tr("Cancel"), this),
                  "m_close");
  bottom->addStretch();
  bottom->addWidget(m_close);
  layout->addLayout(bottom);
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_playAtEnd, &QCheckBox::clicked, this, &TImportTrackProgressDialog::_PlayOnCompletion);
  connect(m_openTracks, &QCheckBox::clicked, this, &TImportTrackProgressDialog::_OpenOnCompletion);
  m_task.SetProgress(this);
  // Set before the first _UpdateProgress below, which works out the elapsed time from it.
  m_start = NowMs();
  m_timer = startTimer(kRefreshMs, Qt::CoarseTimer);
  _UpdateProgress();
  // The reading starts from the event loop, not here, which leaves the creator time to set
  // currentFile after the constructor returns.
  QTimer::singleShot(0, this, &TImportTrackProgressDialog::_StartThread);
  setFixedHeight(sizeHint().height());
}

TImportTrackProgressDialog::~TImportTrackProgressDialog()
{
  if (m_timer)
    killTimer(m_timer);
  // The thread may call Progress or ReadingEnded on this object until it finishes, so it must have
  // ended before the task lets go of the pointer and the members are destroyed.
  m_task.wait();
  m_task.SetProgress(nullptr);
}

void TImportTrackProgressDialog::_StartThread()
{
  // A repeated call neither starts a running task again nor reruns one that has ended.
  if (!m_task.isRunning() && !m_task.Ended())
    m_task.start(QThread::NormalPriority);
}

void TImportTrackProgressDialog::Progress(int entry, int64_t doneInEntry, int64_t doneInAll,
                                          ECdReadState state, const TUltraSafeStatus& ultraSafe)
{
  {
    QMutexLocker lock(&m_lock);
    // A negative entry or count means "unchanged" and keeps the last value, so m_entry never falls
    // below 0 and can index the list after a check of its upper end alone.
    if (entry >= 0)
      m_entry = entry;
    if (doneInEntry >= 0)
      m_doneInEntry = doneInEntry;
    if (doneInAll >= 0)
      m_done = doneInAll;
    m_state = state;
    m_ultraSafe = ultraSafe;
  }
  // Several reports between two refreshes make one refresh.
  if (!m_updateQueued.exchange(true))
    QMetaObject::invokeMethod(this, "_UpdateProgress", Qt::QueuedConnection);
}

void TImportTrackProgressDialog::ReadingEnded(bool success)
{
  // The slots are found by name at run time, so renaming one without its string still compiles but
  // the window no longer closes by itself. Being queued, the call comes after the updates this
  // thread posted earlier.
  QMetaObject::invokeMethod(this, success ? "_Success" : "_Fail", Qt::QueuedConnection);
}

void TImportTrackProgressDialog::ShowStatus(const QString& text)
{
  // m_cancel is never cleared, so after a cancel each status text passed in gives way to the
  // waiting message.
  m_status->setText(Bold(m_cancel.load() ? Tr("Cancelling operation, please wait...") : text));
}

void TImportTrackProgressDialog::SetBusy(bool busy)
{
  // A range of 0 to 0 turns a QProgressBar into a busy indicator without a percentage.
  m_wholeBar->setRange(0, busy ? 0 : 100);
  m_trackBar->setRange(0, busy ? 0 : 100);
}

void TImportTrackProgressDialog::_UpdateProgress()
{
  // Cleared before the values are copied: a report that comes in after the copy then queues
  // another refresh. Cleared later, that report could find the flag still set and stay undrawn
  // until the next one or the timer.
  m_updateQueued = false;
  const qint64 now = NowMs();
  int entry;
  int64_t doneInEntry, done;
  ECdReadState state;
  TUltraSafeStatus ultra;
  {
    QMutexLocker lock(&m_lock);
    entry = m_entry;
    doneInEntry = m_doneInEntry;
    done = m_done;
    state = m_state;
    ultra = m_ultraSafe;
  }
  const TCdReadList& list = m_task.List();
  const int64_t total = list.TotalSectors();
  m_elapsed->setText(DurationToText((now - m_start) / 1000));
  m_saved->setText(DataText(done));
  m_leftToSave->setText(DataText(total - done));
  bool sampled = false;
  // The first refresh only sets the starting point, as a speed needs two samples.
  if (!m_sampled) {
    m_sampled = true;
    m_sampleTime = now;
    m_sampleDone = done;
  } else if (done > m_sampleDone && now - m_sampleTime > 10) {
    // The sample point moves only when sectors were added, so a pause of the drive counts in the
    // next speed. The first speed is taken whole, later ones weigh a tenth: 1000000 followed by
    // 2000000 gives 1100000.
    const double speed = double(done - m_sampleDone) * kCdSectorBytes / (double(now - m_sampleTime) / 1000.0);
    m_smoothedSpeed = m_smoothedSpeed > 0 ? 0.9 * m_smoothedSpeed + 0.1 * speed : speed;
    m_sampleDone = done;
    m_sampleTime = now;
    sampled = true;
  }
  const bool cancelling = m_cancel.load();
  switch (state) {
  case ECdReadState::kEntryComplete:
    // The end of a checking pass is not the end of the entry's saving, so the bars and the status
    // stay as they are.
    if (ultra.checking)
      break;
    if (cancelling) {
      m_trackBar->setValue(100);
      ShowStatus({});
      SetBusy(true);
    } else {
      m_status->setText(m_preview ? QString() : Bold(Tr("Saving end of file")));
      m_trackBar->reset();
      m_trackBar->setEnabled(false);
      // The overall bar is busy until the next kReading refresh, where SetBusy brings back the
      // range of 0 to 100.
      m_wholeBar->setRange(0, 0);
    }
    break;
  case ECdReadState::kEntryStarts:
  case ECdReadState::kNothingYet:
    ShowStatus(state == ECdReadState::kNothingYet ? Tr("Starting...") : Tr("Initializing CD reading"));
    m_trackBar->reset();
    m_trackBar->setEnabled(false);
    m_wholeBar->setRange(0, 0);
    break;
  case ECdReadState::kReading: {
    SetBusy(cancelling);
    m_trackBar->setEnabled(true);
    // An entry beyond the list counts as 0 sectors, and the bar then shows 0 instead of dividing
    // by zero. Otherwise 150 of 225 sectors give 66 percent, rounded down.
    const int64_t count = entry < int(list.entries.size()) ? list.entries[size_t(entry)].count : 0;
    if (!cancelling) {
      m_trackBar->setValue(count > 0 ? int(doneInEntry * 100 / count) : 0);
      m_wholeBar->setValue(total > 0 ? int(done * 100 / total) : 0);
    }
    // The entry is a place in the reading list, not a track number: entry 0 with trackIndex 4 is
    // shown as track 5.
    const int track = entry < int(list.entries.size()) ? list.entries[size_t(entry)].trackIndex + 1 : 0;
    const QString trackText = Tr("%1 %2 reading progress").arg(CdTrackWord()).arg(track);
    // The label is rebuilt only when the entry or an Ultra-Safe counter changes; the shown values
    // start at -1, so the first reading refresh fills it.
    if (entry != m_shownEntry ||
        (ultra.enabled && (ultra.passCounter != m_shownPass || ultra.rereadCounter != m_shownReread))) {
      QString label = trackText;
      // currentFile may be unset, and calling an empty std::function would throw.
      const QString file = currentFile ? currentFile() : QString();
      if (!file.isEmpty() && !ultra.checking)
        label += QStringLiteral(" (") + QFileInfo(file).completeBaseName() + QLatin1Char(')');
      m_trackLabel->setText(label);
      m_shownEntry = entry;
      m_shownPass = ultra.passCounter;
      m_shownReread = ultra.rereadCounter;
    }
    if (ultra.enabled)
      ShowStatus(ultra.checking ? Tr("Ultra-Safe mode prolog #%1").arg(ultra.rereadCounter + 1)
                                : Tr("Saving attempt #%1").arg(ultra.passCounter + 1));
    else
      ShowStatus(trackText);
    if (sampled) {
      // A second smoothing, for the texts: with a steady 1000000 the shown speed goes 900000,
      // 990000, 999000.
      m_shownSpeed = 0.9 * std::trunc(m_smoothedSpeed) + 0.1 * m_shownSpeed;
      // The texts change at most twice a second to stay readable, and a speed of 0 never reaches
      // the division below.
      if (now - m_lastSpeedText >= 500 && m_shownSpeed > 0) {
        const double left = double(total - done) * kCdSectorBytes;
        m_remainingTime->setText(DurationToText(qint64(left / m_shownSpeed + 0.9)));
        // Rounded up to whole units of 1024 bytes: 176400 becomes 173 * 1024 = 177152.
        const qint64 perSecond = (qint64(std::ceil(m_shownSpeed)) + 1023) / 1024 * 1024;
        m_speed->setText(Tr("%1 x (%2/sec)")
                             .arg(QString::number(std::round(m_shownSpeed / kBaseSpeed * 10) / 10, 'f', 1),
                                  ByteSizeToStringQ(perSecond)));
        m_lastSpeedText = now;
      }
    }
    break;
  }
  }
  m_lastRefresh = now;
}

void TImportTrackProgressDialog::timerEvent(QTimerEvent* event)
{
  // Ticks come about every 300 ms but redraw only after 900 ms without a refresh, so they add
  // nothing while reports flow.
  if (event->timerId() != m_timer) {
    TDialog::timerEvent(event);
    return;
  }
  // The times move on while the drive says nothing.
  if (NowMs() - m_lastRefresh >= kSilentDriveMs)
    _UpdateProgress();
}

void TImportTrackProgressDialog::done(int result)
{
  // Cancel, Escape and closing the window all come here through reject. The first request during a
  // reading only raises the flag and shows the waiting message; a further one blocks until the
  // thread has ended, then closes.
  if (!m_cancel.load() && !m_task.Ended()) {
    m_cancel = true;
    _UpdateProgress();
    return;
  }
  m_task.wait();
  TDialog::done(result);
}

void TImportTrackProgressDialog::CloseWhenEnded()
{
  // The end report is posted by the thread while it still runs, so the wait comes before Outcome
  // is read.
  m_task.wait();
  // A document being opened keeps the window until it is open.
  if (m_opening > 0) {
    // _OpenWave is then further down this same call stack, so waiting here would never let it
    // finish; a timer tries again.
    QTimer::singleShot(4, this, &TImportTrackProgressDialog::CloseWhenEnded);
    return;
  }
  // A second cancel may already have closed the window before the posted end report arrived. The
  // result comes from the task's outcome, so _Success and _Fail can share this path.
  if (isVisible())
    TDialog::done(m_task.Outcome().Succeeded() ? Accepted : Rejected);
}

void TImportTrackProgressDialog::_Success()
{
  CloseWhenEnded();
}

void TImportTrackProgressDialog::_Fail()
{
  CloseWhenEnded();
}

void TImportTrackProgressDialog::_OpenWave(const QString& fileName, bool lastTrack)
{
  // Recorded whether or not the file is opened, since WrittenFiles must list each kept file.
  m_written << TFileName(fileName);
  const TCdGrabbingSettings& settings = CdGrabbingSettings();
  // The settings are read afresh for each file, so a box clicked during the reading counts from
  // the next one. A file arriving while another is being opened is not opened.
  if (m_openAllowed && settings.openTracks && m_opening == 0) {
    ++m_opening;
    TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(TFileName(fileName));
    // Only the last file is played, on all its channels: two channels give the mask (1 << 2) - 1 =
    // 3.
    if (opened && lastTrack && settings.audioOnEnd)
      if (auto* wave = dynamic_cast<TWave*>(opened.Value()))
        (void)StartPlayingChannels(*wave, 0, (quint64(1) << wave->GetChannels().size()) - 1);
    --m_opening;
  } else if (lastTrack && settings.audioOnEnd && m_openAllowed) {
    // With no window opened to play from, a beep marks the end.
    QApplication::beep();
  }
}

void TImportTrackProgressDialog::_PlayOnCompletion()
{
  // A disabled box was unticked by the constructor, not by the user, and must not overwrite the
  // stored choice.
  if (m_playAtEnd->isEnabled())
    CdGrabbingSettings().audioOnEnd = m_playAtEnd->isChecked();
}

void TImportTrackProgressDialog::_OpenOnCompletion()
{
  if (m_openTracks->isEnabled())
    CdGrabbingSettings().openTracks = m_openTracks->isChecked();
}
