/*
 * Shows the progress of writing one CD copy and turns the user's wish to stop into a cancel
 * request. The writing side calls ReportWriteProgress and WriteEnded; the first stores its numbers
 * under m_lock, and both reach the controls only through queued calls to the dialog's thread.
 * There _UpdateProgress copies the numbers and redraws, while a timer keeps the elapsed time
 * moving when reports stay away. The first show begins the task, so the task has to be set before
 * it. The dialog closes only after waiting for the task's thread to end, and a close during
 * writing becomes a cancel request.
 */
#include "gui/cd/write/TWriteCdAudioProgressDialog.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/write/TWriteCdTask.h"
#include "engine/montage/MontagePlayCommands.h"
#include "foundation/core/NumberTexts.h"
#include "foundation/core/TextConstants.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/widgets/TimeTextHelpers.h"
#include "model/cd/CdBurningSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("WriteCdProgress", text);
}

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

// The text is escaped first, so a character such as < shows as itself inside the rich text.
QString Bold(const QString& text)
{
  return QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped());
}

qint64 NowMs()
{
  return QDateTime::currentMSecsSinceEpoch();
}

// One sector holds 2352 bytes of audio and 75 sectors play in a second, so single speed is 2352 *
// 75 = 176400 bytes per second. The three constants have to agree.
constexpr int kSectorBytes = 2352;
constexpr int kSectorsPerSecond = 75;
constexpr double kBaseSpeed = 176400.0;

// Gauges count in thousandths of the whole, whatever the length of the disc or track; 250 is a
// quarter.
QProgressBar* Gauge(QWidget* parent, const char* name)
{
  auto* gauge = Named(new QProgressBar(parent), name);
  gauge->setMinimumWidth(300);
  gauge->setRange(0, 1000);
  gauge->setTextVisible(false);
  return gauge;
}

} // namespace

QString CdCancelQuestionText()
{
  return TrCd("Are you sure you want to cancel the operation?\nYour optical disc might become unusable.");
}

TWriteCdAudioProgressDialog::TWriteCdAudioProgressDialog(QWidget* parent, const TCdrEntry& entry, bool test,
                                                         bool hasMontage, int totalFrames,
                                                         std::vector<int> trackLengths, bool lastCopy,
                                                         bool showReadAdvance)
    : TDialog(parent), m_entry(entry), m_test(test), m_showReadAdvance(showReadAdvance),
      m_hasMontage(hasMontage), m_lastCopy(lastCopy), m_totalFrames(totalFrames),
      m_trackLengths(std::move(trackLengths))
{
  setObjectName(QStringLiteral("WriteCdProgress"));
  setWindowTitle(Tr("Writing CD"));
  // Gives the first update a start time even when no report has come in yet.
  m_reportTime = NowMs();
  setMinimumWidth(640);
  auto* layout = new QVBoxLayout(this);
  m_trackLabel = Named(new QLabel(Tr("Track writing progress"), this), "m_labelTrackProgress");
  m_trackGauge = Gauge(this, "m_gaugeTrack");
  auto* discLabel = Named(new QLabel(Tr("Overall creation progress"), this), "m_labelcdWholeProgress");
  m_discGauge = Gauge(this, "m_gaugeCD");
  layout->addWidget(m_trackLabel);
  layout->addWidget(m_trackGauge);
  layout->addWidget(discLabel);
  layout->addWidget(m_discGauge);
  auto* grid = new QGridLayout;
  // The four arrays run in parallel: entry n of each belongs to row n. A new row needs an entry in
  // all of them and a higher loop limit.
  const char* names[] = {"m_labelstrStatus",    "m_labelstrElapsed",    "m_labelstrRemaining",
                         "m_labelstrSavedData", "m_labelstrLeftToSave", "m_labelstrSpeed"};
  const char* texts[] = {"Status:",     "Elapsed time:",           "Remaining time (approx.):",
                         "Saved data:", "Remaining data to save:", "Effective writing speed:"};
  const char* values[] = {"m_labelWriteStatus", "m_labelElapsedTime",    "m_labelRemainingTime",
                          "m_labelSavedData",   "m_labelLeftToSaveData", "m_labelEffectiveSpeed"};
  QLabel** shown[] = {&m_status, &m_elapsed, &m_remainingTime, &m_saved, &m_leftToSave, &m_speed};
  for (int row = 0; row < 6; ++row) {
    grid->addWidget(Named(new QLabel(Tr(texts[row]), this), names[row]), row, 0);
    *shown[row] = Named(new QLabel(QStringLiteral("..."), this), values[row]);
    grid->addWidget(*shown[row], row, 1);
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  m_readAdvanceLabel = Named(new QLabel(Tr("Montage reading advance"), this), "m_labelcdrAmReadAdvance");
  m_readAdvanceGauge = Gauge(this, "m_montageReadAdvance");
  layout->addWidget(m_readAdvanceLabel);
  layout->addWidget(m_readAdvanceGauge);
  auto* line = Named(new QFrame(this), "m_cdrBottomSeparator");
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);
  auto* bottom = new QHBoxLayout;
  m_playOnCompletion = Named(new QCheckBox(Tr("Start playing on completion"), this), "m_playIfSuccessfull");
  m_playOnCompletion->setChecked(CdBurningSettings().audioSignalOnEndWriting);
  m_exit = Named(new QPushButton(QIcon(QStringLiteral(":/icons/cancel 16.png")), Tr("Cancel"), this),
                 "m_exitButton");
  bottom->addWidget(m_playOnCompletion);
  bottom->addStretch();
  bottom->addWidget(m_exit);
  layout->addLayout(bottom);
  connect(m_exit, &QPushButton::clicked, this, &TWriteCdAudioProgressDialog::_CloseCancel);
  // Registered last, when the labels and gauges that an update writes to exist.
  SetCdProgressReceiver(this);
}

TWriteCdAudioProgressDialog::~TWriteCdAudioProgressDialog()
{
  if (m_timer)
    killTimer(m_timer);
  CdBurningSettings().audioSignalOnEndWriting = m_playOnCompletion->isChecked();
  // Another dialog may have registered itself since; its registration must stay.
  if (CdProgressReceiver() == this)
    SetCdProgressReceiver(nullptr);
}

// Stores one report. A negative track or trackSectors, or an allSectors of 0 or less, means "not
// known" and keeps the previous value, while time and state are always taken. The first report in
// the sector state fixes the start of writing, from which the average speed is reckoned.
void TWriteCdAudioProgressDialog::ReportWriteProgress(int track, int trackSectors, int allSectors,
                                                      qint64 timeMs, ECdWriteState state)
{
  {
    QMutexLocker lock(&m_lock);
    if (track >= 0)
      m_trackIndex = track;
    if (trackSectors >= 0)
      m_trackSectors = trackSectors;
    if (allSectors > 0)
      m_totalSectors = allSectors;
    if (state == ECdWriteState::kSectors && m_writingStart == 0)
      m_writingStart = timeMs;
    m_reportTime = timeMs;
    m_state = int(state);
  }
  // One display update waits at a time.
  if (!m_updateQueued.exchange(true))
    QMetaObject::invokeMethod(this, "_UpdateProgress", Qt::QueuedConnection);
}

// Queued, so the slot runs in the dialog's thread, possibly while the task's thread is still
// finishing; the slots therefore wait for it.
void TWriteCdAudioProgressDialog::WriteEnded(bool success)
{
  QMetaObject::invokeMethod(this, success ? "_Success" : "_Fail", Qt::QueuedConnection);
}

void TWriteCdAudioProgressDialog::showEvent(QShowEvent* event)
{
  TDialog::showEvent(event);
  // A later show must neither start a second timer nor begin the task again, nor add the title
  // suffix twice.
  if (m_timer)
    return;
  m_timer = startTimer(300, Qt::CoarseTimer);
  if (m_test)
    setWindowTitle(windowTitle() + QStringLiteral(" (") + TrCd("Simulation") + QStringLiteral(")"));
  m_readAdvanceGauge->setVisible(m_showReadAdvance);
  m_readAdvanceLabel->setVisible(m_showReadAdvance);
  _UpdateProgress();
  if (m_task)
    m_task->Begin();
}

// A status longer than its column widens the dialog rather than being cut
// (the dialog's own minimum width keeps its layout from growing it).
void TWriteCdAudioProgressDialog::ShowStatus(const QString& text)
{
  m_status->setText(text);
  const int missing = m_status->sizeHint().width() - m_status->width();
  if (isVisible() && missing > 0)
    resize(width() + missing, height());
}

void TWriteCdAudioProgressDialog::_UpdateProgress()
{
  // Cleared before the numbers are read. A report that comes in during this update then queues
  // another one; cleared at the end, the last report could stay undisplayed.
  m_updateQueued = false;
  const qint64 now = NowMs();
  int trackSectors, trackIndex, total, state;
  qint64 reportTime, writingStart;
  {
    // The lock is held only for the copying, so drawing does not hold up a reporting thread.
    QMutexLocker lock(&m_lock);
    trackSectors = m_trackSectors;
    trackIndex = m_trackIndex;
    total = m_totalSectors;
    state = m_state;
    reportTime = m_reportTime;
    writingStart = m_writingStart;
    if (m_startTime == 0)
      m_startTime = reportTime;
  }
  m_elapsed->setText(DurationToText(std::max<qint64>(0, now - m_startTime) / 1000));
  m_saved->setText(total == 0 ? g_zero
                              : Tr("%1 (%2 of audio)")
                                    .arg(ByteSizeToStringQ(qint64(total) * kSectorBytes),
                                         DurationToText(total / kSectorsPerSecond)));
  // With 20000 frames in all and 5000 written, 15000 remain: 35280000 bytes, or 200 seconds of
  // audio. The clamp keeps a total beyond the expected one from giving a negative rest.
  const int remaining = std::max(0, m_totalFrames - total);
  m_leftToSave->setText(remaining == 0 ? g_zero
                                       : Tr("%1  (%2 of audio)")
                                             .arg(ByteSizeToStringQ(qint64(remaining) * kSectorBytes),
                                                  DurationToText(remaining / kSectorsPerSecond)));
  // Once all sectors are written, the display moves on to finalizing without waiting for a report
  // of that state. Only the local copy changes.
  if (remaining == 0 && (state == int(ECdWriteState::kSectors) || state == int(ECdWriteState::kTrackEnd)))
    state = int(ECdWriteState::kFinalizing);
  bool newSpeed = false;
  double speed = 0;
  // A speed is worked out only when sectors were added since the last time and more than 750, ten
  // seconds of audio, remain. It is the average since writing started, not the current rate: 15000
  // sectors in 25 seconds give 1411200 bytes per second.
  if (total > m_speedSectors && writingStart != 0 && remaining > 750) {
    const double seconds = double(reportTime - writingStart) / 1000.0;
    speed = seconds > 0 ? double(total) * kSectorBytes / seconds : 0;
    m_speedSectors = total;
    newSpeed = true;
  }
  const bool cancelling = CancelFlag();
  // A pending cancel replaces the text of every state, while the gauges still follow the state.
  auto status = [this, cancelling](const QString& text) {
    ShowStatus(Bold(cancelling ? Tr("Cancelling operation, please wait...") : text));
  };
  auto busy = [this] {
    // With minimum and maximum both 0, QProgressBar shows a moving busy bar instead of a position.
    m_discGauge->setMaximum(0);
    m_trackGauge->setMaximum(0);
  };
  switch (ECdWriteState(state)) {
  case ECdWriteState::kStart:
    status(Tr("Starting..."));
    m_discGauge->setMaximum(cancelling ? 0 : 1000);
    m_trackGauge->setMaximum(0);
    break;
  case ECdWriteState::kInitializing:
    status(Tr("Initializing CD writing"));
    busy();
    break;
  case ECdWriteState::kTableOfContents:
    status(Tr("Writing table of contents"));
    busy();
    break;
  case ECdWriteState::kWaitingForDisc:
    status(Tr("Waiting for disk to get ready..."));
    busy();
    break;
  case ECdWriteState::kFinalizing:
    status(Tr("Finalizing procedure"));
    ShowFinalizing();
    break;
  case ECdWriteState::kLeadOut:
    status(Tr("Writing end of CD (Lead-out)"));
    ShowFinalizing();
    break;
  case ECdWriteState::kResetting:
    status(Tr("Resetting device"));
    ShowFinalizing();
    break;
  // The sector and track end states arrive here.
  default:
    status(Tr("Writing track %1").arg(trackIndex + 1));
    ShowWritingBars(trackIndex, trackSectors, total, cancelling);
    // The figures change at most about twice a second, to stay readable.
    if (newSpeed && now - m_lastSpeedDisplay > 500)
      ShowSpeed(now, speed, remaining);
    break;
  }
  const float advance = m_readAdvance.load();
  // A negative value means there is no reading advance to show, and the gauge stays as it is.
  if (advance >= 0)
    m_readAdvanceGauge->setValue(int(std::lround(advance * 1000)));
  m_lastUpdate = now;
}

// Shared by the closing states, whose length is unknown: the disc gauge turns into a busy bar. The
// remaining time reads "0" only once _Success has set m_finished.
void TWriteCdAudioProgressDialog::ShowFinalizing()
{
  m_remainingTime->setText(m_finished ? QStringLiteral("0") : QStringLiteral("..."));
  m_trackLabel->clear();
  m_trackGauge->setValue(0);
  m_discGauge->setValue(1000);
  m_discGauge->setMaximum(0);
  m_finalizing = true;
}

void TWriteCdAudioProgressDialog::ShowWritingBars(int trackIndex, int trackSectors, int total, bool busy)
{
  m_discGauge->setMaximum(busy ? 0 : 1000);
  m_trackGauge->setMaximum(busy ? 0 : 1000);
  if (!busy) {
    if (m_totalFrames > 0)
      m_discGauge->setValue(int(std::lround(double(total) * 1000 / m_totalFrames)));
    // A track index outside the list gives length 0, which leaves the track gauge alone and avoids
    // a division by zero.
    const int length = trackIndex >= 0 && size_t(trackIndex) < m_trackLengths.size()
                           ? m_trackLengths[size_t(trackIndex)]
                           : 0;
    // Sectors beyond the listed length are capped at 1000, as QProgressBar ignores a value above
    // its maximum. 3000 sectors of 12000 give 250.
    if (length > 0)
      m_trackGauge->setValue(std::min(1000, int(std::lround(double(trackSectors) * 1000 / length))));
  }
  if (trackIndex != m_shownTrack) {
    m_shownTrack = trackIndex;
    m_trackLabel->setText(Tr("Track %1 writing progress").arg(trackIndex + 1));
  }
}

void TWriteCdAudioProgressDialog::ShowSpeed(qint64 now, double speed, int remaining)
{
  if (speed > 0) {
    // Adding 0.9 before the cut to whole seconds rounds nearly every fraction up: 50.2 becomes 51,
    // while 50 stays 50.
    m_remainingTime->setText(DurationToText(qint64(remaining * double(kSectorBytes) / speed + 0.9)));
    // Rounded to a tenth: 1411200 bytes per second give 8 and show as "8.00 x". The byte rate is
    // rounded up to a multiple of 1024, here 1412096.
    const double times = std::round(speed / kBaseSpeed * 10) / 10;
    const qint64 perSecond = (qint64(std::ceil(speed)) + 1023) / 1024 * 1024;
    m_speed->setText(QCoreApplication::translate("TWriteCdAudioProgressDialog", "%1 x (%2/sec)")
                         .arg(QString::number(times, 'f', 2), ByteSizeToStringQ(perSecond)));
  } else {
    m_remainingTime->setText(Tr("unknown duration"));
    m_speed->setText(Tr("unknown speed"));
  }
  m_lastSpeedDisplay = now;
}

void TWriteCdAudioProgressDialog::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_timer) {
    TDialog::timerEvent(event);
    return;
  }
  if (m_finished) {
    // m_lastUpdate doubles as a marker: one more update runs after the end, then 0 keeps further
    // ones from overwriting the blinking message and the full gauge.
    if (m_lastUpdate != 0) {
      _UpdateProgress();
      m_lastUpdate = 0;
    }
    m_blink = m_blink <= 0 ? 1 : 0;
    const QString message =
        m_test ? Tr("Simulation of CD writing was successfull!") : Tr("CD successfully created!");
    m_discGauge->setMaximum(1000);
    m_discGauge->setValue(1000);
    // The message and an empty text take turns at each tick.
    ShowStatus(m_blink == 1 ? Bold(message) : QString());
  } else if (m_lastUpdate != 0 && NowMs() - m_lastUpdate >= 900) {
    _UpdateProgress();
  }
}

void TWriteCdAudioProgressDialog::WaitForTask()
{
  if (m_task)
    (void)m_task->WaitForEnd(); // without a limit it returns once the thread ended
}

void TWriteCdAudioProgressDialog::_Success()
{
  WaitForTask();
  TScopedWaitCursor wait;
  // Set before the update, which then shows 0 as the remaining time; it also makes the button
  // close the dialog instead of cancelling.
  m_finished = true;
  _UpdateProgress();
  m_playOnCompletion->setEnabled(false);
  m_exit->setText(QCoreApplication::translate("TWriteCdAudioProgressDialog", "OK"));
  m_exit->setIcon(QIcon(QStringLiteral(":/icons/check 16.png")));
  m_exit->setEnabled(true);
  m_exit->setDefault(true);
  m_exit->setFocus();
  // With more copies to come the dialog closes by itself; after the last one it stays until the
  // user presses OK.
  if (!m_lastCopy) {
    TDialog::done(QDialog::Accepted);
    return;
  }
  // The user listens to what was written while the dialog stays; a
  // playback that cannot start leaves the transport stopped, as after a
  // refused Play.
  if (m_playOnCompletion->isChecked() && m_montage)
    (void)PlayFrom(*m_montage, 0);
}

void TWriteCdAudioProgressDialog::_Fail()
{
  WaitForTask();
  TDialog::done(QDialog::Rejected);
}

// Serves the one button in both its roles: OK after success, Cancel before. Cancelling only sets
// the request and locks the controls; the dialog stays open until the end of the task is reported.
void TWriteCdAudioProgressDialog::_CloseCancel()
{
  if (m_finished) {
    TDialog::done(QDialog::Accepted);
    return;
  }
  // A simulation or an image file spoils no disc, so neither asks. Nor does a cancel already
  // requested.
  if (!m_test && !CancelFlag() && !m_entry.imageFile) {
    const bool ok = OkCancel(CdCancelQuestionText(), {}, false);
    // The task may have ended while the question was open; a cancel would then come too late, so
    // the answer is dropped.
    if ((m_task && m_task->Ended()) || !ok)
      return;
  }
  m_cancel.exchange(1);
  m_exit->setEnabled(false);
  m_playOnCompletion->setEnabled(false);
}

// Escape and the window's close button arrive here too. While the task runs and no cancel is
// pending, the result is dropped and the close becomes a cancel request. With a cancel already
// pending, this blocks until the thread has ended and then closes.
void TWriteCdAudioProgressDialog::done(int result)
{
  if (CancelFlag() || m_finished || (m_task && m_task->Ended())) {
    WaitForTask();
    TDialog::done(result);
    return;
  }
  _CloseCancel();
}
