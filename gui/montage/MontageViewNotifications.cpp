// What the montage view follows of its montage while it is the active
// view, its busy state while the montage is locked for an edit, and its
// thumbnail.
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TMontage.h"

#include <QLabel>
#include <QStatusBar>
#include <QThread>

const QList<int>& TMontageView::FollowedNotificationCodes()
{
  // Removed clips, playback position, sample rate, time selection (two
  // codes), cursor, view option, channel layout, focused track, envelope
  // lock, nudge target, built from audio files.
  static const QList<int> codes = {5, 57, 72, 25, 13, 32, 26, 86, 56, 73, 98, 97};
  return codes;
}

void TMontageView::FollowNotificationsWhileActive()
{
  m_activeViewWatch = connect(&TDocManager::Instance(), &TDocManager::SignalNewActiveView, this,
                              [this](IDocumentView* view) { SetNotificationsActive(view == this); });
  SetNotificationsActive(TDocManager::Instance().ActiveView() == this);
}

void TMontageView::SetNotificationsActive(bool active)
{
  if (active == m_notificationsActive)
    return;
  m_notificationsActive = active;
  for (const int code : FollowedNotificationCodes()) {
    if (active)
      m_montage->Subscribe(nullptr, code, this);
    else
      m_montage->Unsubscribe(code, this);
  }
}

void TMontageView::OnEvent(int code, long value, double number, void* object, TEventPublisher* publisher,
                           int flags)
{
  // An audio object's own notifications are not the montage's changes.
  if (publisher && publisher->GetPublisherName() == QLatin1String("AudioObject"))
    return;
  // A change posted by a worker reaches the widgets on their own thread.
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [=, this] { OnEvent(code, value, number, object, nullptr, flags); }, Qt::QueuedConnection);
    return;
  }
  switch (EMontageChange(code)) {
  case EMontageChange::kClipsRemoved:
    _UpdatedSelectionRange();
    break;
  case EMontageChange::kFocusedTrack:
    UpdateTrackButtons();
    break;
  case EMontageChange::kChannelLayout:
    _UpdatedAudioProperties();
    if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
      registry->UpdateAction("ActSurroundFile");
    break;
  case EMontageChange::kBuiltFromAudioFiles:
    _UpdatedAudioProperties();
    break;
  default:
    break;
  }
}

void TMontageView::EnableEdit(bool enable)
{
  TAudioObjectWidget::EnableEdit(enable);
  // The view's tab spins while the montage is locked for an edit.
  if (const auto [group, index] = OwnTab(); group)
    group->SetBusySpin(index, !enable);
  if (!enable) {
    m_statusBar->clearMessage();
    m_statusMessage->hide();
  }
  ProgressControl().Reset(!enable, 0);
}

QPixmap TMontageView::GrabThumbnail(const QSize& size)
{
  const QPixmap whole = m_trackArea->grab(m_trackArea->rect());
  return size.isValid() && !size.isEmpty() ? whole.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                           : whole;
}
