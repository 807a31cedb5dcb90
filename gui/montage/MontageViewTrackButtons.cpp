// The montage view's small buttons beside the scroll bars: how many and
// which tracks show, and the selected clips fitted into the width.
#include "gui/appkit/ImageLookup.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSelection.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* SmallButton(QWidget* parent, const char* name, const char* image, const char* fallback,
                         const char* tooltip)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIconSize(QSize(12, 12));
  const QIcon icon = Icon(QLatin1String(image));
  if (icon.isNull())
    button->setText(QString::fromUtf8(fallback));
  else
    button->setIcon(icon);
  button->setToolTip(QCoreApplication::translate("MontageFrame", tooltip));
  return button;
}

} // namespace

void TMontageView::BuildTrackButtons(QVBoxLayout& verticalStrip, QHBoxLayout& horizontalStrip)
{
  m_zoomTrackIn = SmallButton(this, "m_zoomTrackIn", "zoom 12", "+", "Displays fewer tracks");
  m_zoomTrackOut = SmallButton(this, "m_zoomTrackOut", "zoom 10", "-", "Displays more tracks");
  m_viewTrackUp = SmallButton(this, "m_viewTrackUp", "view_track_above 12", "\u2191",
                              "Displays the selected track and the track above");
  m_viewTrackUpDown = SmallButton(this, "m_viewTrackUpDown", "view_track_below_above 12", "\u2195",
                                  "Displays the selected track and the tracks below and above");
  m_viewTrackDown = SmallButton(this, "m_viewTrackDown", "view_track_below 12", "\u2193",
                                "Displays the selected track and the track below");
  m_viewTrackOnly = SmallButton(this, "m_viewTrackOnly", "view_clip_centered_100 12", "\u25a0",
                                "Displays the selected track");
  for (QToolButton* button :
       {m_zoomTrackIn, m_zoomTrackOut, m_viewTrackUp, m_viewTrackUpDown, m_viewTrackDown, m_viewTrackOnly}) {
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    verticalStrip.addWidget(button);
  }
  QToolButton* centered2 = SmallButton(this, "m_viewClipCentered2", "view_clip_centered_25 12", "\u00bc",
                                       "Zoom to fit the selected clips in 25% of the available space");
  QToolButton* centered1 = SmallButton(this, "m_viewClipCentered1", "view_clip_centered_50 12", "\u00bd",
                                       "Zoom to fit the selected clips in 50% of the available space");
  QToolButton* centered0 = SmallButton(this, "m_viewClipCentered0", "view_clip_centered_100 12", "1",
                                       "Zoom to fit the selected clips in the available space");
  for (QToolButton* button : {centered2, centered1, centered0}) {
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    horizontalStrip.addWidget(button);
  }
  m_smallButtons = {m_zoomTrackIn,   m_zoomTrackOut, m_viewTrackUp, m_viewTrackUpDown, m_viewTrackDown,
                    m_viewTrackOnly, centered2,      centered1,     centered0};
  connect(m_zoomTrackIn, &QToolButton::clicked, this, &TMontageView::_ZoomTrackIn);
  connect(m_zoomTrackOut, &QToolButton::clicked, this, &TMontageView::_ZoomTrackOut);
  connect(m_viewTrackUp, &QToolButton::clicked, this, &TMontageView::_ViewTrackUp);
  connect(m_viewTrackUpDown, &QToolButton::clicked, this, &TMontageView::_ViewTrackUpDown);
  connect(m_viewTrackDown, &QToolButton::clicked, this, &TMontageView::_ViewTrackDown);
  connect(m_viewTrackOnly, &QToolButton::clicked, this, &TMontageView::_ViewTrackOnly);
  connect(centered2, &QToolButton::clicked, this, &TMontageView::_VewClipCentered2);
  connect(centered1, &QToolButton::clicked, this, &TMontageView::_VewClipCentered1);
  connect(centered0, &QToolButton::clicked, this, &TMontageView::_VewClipCentered0);
}

void TMontageView::UpdateTrackButtons()
{
  if (!m_viewTrackOnly)
    return;
  const int n = m_montage->GetTrackCount();
  const int v = int(m_vertScrollBar->GetMetrics().page);
  const int f = int(m_vertScrollBar->Position());
  const int l = f + v <= 0 ? 0 : std::min(n - 1, f + v - 1);
  const int c = m_montage->GetFocusedTrack();
  int folded = 0;
  for (int track = f; track <= l; ++track)
    if (const TAudioTrack* audio = m_montage->GetTrack(track); audio && audio->IsFolded())
      ++folded;
  // Without a shown track neither holds.
  const bool allFolded = l >= f && folded == l - f + 1;
  const bool noneFolded = l >= f && folded == 0;
  m_zoomTrackOut->setEnabled(v != 0 && !allFolded && v != n);
  m_zoomTrackIn->setEnabled(!allFolded && v != 0 && n != 1 && (v != 1 || !noneFolded));
  m_viewTrackUp->setEnabled(n >= 2 && (v != 2 || l != c));
  m_viewTrackDown->setEnabled(n >= 2 && (v != 2 || f != c));
  m_viewTrackUpDown->setEnabled(n >= 3 && (v != 3 || c != f + 1));
  m_viewTrackOnly->setEnabled(n >= 2 && (v != 1 || f != c));
}

void TMontageView::ShowTracks(int first, int count)
{
  m_layout.SetVisibleTracks(std::max(0, first), std::max(1, count), m_montage->GetFocusedTrack());
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}

void TMontageView::_ZoomTrackIn()
{
  UpdateGuard guard(this);
  m_layout.ChangeVisibleCount(-1, m_montage->GetFocusedTrack());
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}

void TMontageView::_ZoomTrackOut()
{
  UpdateGuard guard(this);
  m_layout.ChangeVisibleCount(1, -1);
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}

void TMontageView::_ViewTrackUp()
{
  const int focused = m_montage->GetFocusedTrack();
  if (m_montage->GetTrackCount() < 2 || focused <= 0)
    return;
  UpdateGuard guard(this);
  ShowTracks(focused - 1, 2);
}

void TMontageView::_ViewTrackDown()
{
  const int focused = m_montage->GetFocusedTrack();
  if (m_montage->GetTrackCount() < 2 || focused >= m_montage->GetTrackCount() - 1)
    return;
  UpdateGuard guard(this);
  ShowTracks(focused, 2);
}

void TMontageView::_ViewTrackUpDown()
{
  const int focused = m_montage->GetFocusedTrack();
  if (m_montage->GetTrackCount() <= 2 || focused <= 0 || focused >= m_montage->GetTrackCount() - 1)
    return;
  UpdateGuard guard(this);
  ShowTracks(focused - 1, 3);
}

void TMontageView::_ViewTrackOnly()
{
  UpdateGuard guard(this);
  ShowTracks(m_montage->GetFocusedTrack(), 1);
}

void TMontageView::ShowClipsCentered(int percent)
{
  TFrameRange range;
  if (!m_montage->Selection().GetSelectedClipsRange(range, false)) {
    const TClip* active = m_montage->GetActiveClip();
    if (!active)
      return;
    range = active->GetRange();
  }
  UpdateGuard guard(this);
  m_trackArea->ScrollToPosition(range, percent, false);
}

void TMontageView::_VewClipCentered0()
{
  ShowClipsCentered(4);
}

void TMontageView::_VewClipCentered1()
{
  ShowClipsCentered(50);
}

void TMontageView::_VewClipCentered2()
{
  ShowClipsCentered(150);
}
