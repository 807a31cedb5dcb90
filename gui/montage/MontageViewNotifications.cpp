// What the montage view follows of its montage while it is the active
// view, its busy state while the montage is locked for an edit, and its
// thumbnail.
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "model/montage/TMontage.h"

#include <QLabel>
#include <QStatusBar>

void TMontageView::FollowNotificationsWhileActive()
{
  m_activeViewWatch = connect(&TDocManager::Instance(), &TDocManager::SignalNewActiveView, this,
                              [this](IDocumentView* view) { SetNotificationsActive(view == this); });
  // Asked after connecting, because the signal reports only later changes: a view that is already
  // active would otherwise stay unsubscribed until the next switch.
  SetNotificationsActive(TDocManager::Instance().ActiveView() == this);
}

void TMontageView::SetNotificationsActive(bool active)
{
  // Repeated calls with the same state stop here, so there is at most one connection to the
  // montage's changes and one disconnect undoes it.
  if (active == m_notificationsActive)
    return;
  m_notificationsActive = active;
  if (!active) {
    disconnect(m_changesWatch);
    return;
  }
  m_changesWatch = connect(&m_montage->Changes(), &TMontageChanges::SignalChanged, this,
                           &TMontageView::FollowMontageChange);
}

void TMontageView::FollowMontageChange(EMontageChange change)
{
  switch (change) {
  case EMontageChange::kClipsRemoved:
    // The focused clip may be among those removed, so the length on the range button is worked out
    // again.
    _UpdatedSelectionRange();
    break;
  case EMontageChange::kFocusedTrack:
    m_trackButtons.Update(*m_montage, *m_vertScrollBar);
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
  // A message left from before the lock goes away; unlocking brings none back.
  if (!enable) {
    m_statusBar->clearMessage();
    m_statusMessage->hide();
  }
  ProgressControl().Reset(!enable, 0);
}

QPixmap TMontageView::GrabThumbnail(const QSize& size)
{
  const QPixmap whole = m_trackArea->grab(m_trackArea->rect());
  // An empty or invalid size gives the grab at full size. Otherwise the proportions stay: an 800
  // by 400 area asked for at 100 by 100 comes back as 100 by 50.
  return size.isValid() && !size.isEmpty() ? whole.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                           : whole;
}
