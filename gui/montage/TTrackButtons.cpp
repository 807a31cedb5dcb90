/*
 * Makes the small tool buttons of the montage view and decides which of the six track buttons are
 * enabled. Build creates them into the strip, and Update compares the scroll bar's page and
 * position with the track count and the focused track. A button whose arrangement is already on
 * screen is disabled.
 */
#include "gui/montage/TTrackButtons.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TScrollBar.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QToolButton* MontageSmallButton(QWidget* parent, const char* name, const char* image, const char* fallback,
                                const char* tooltip)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIconSize(QSize(12, 12));
  const QIcon icon = Icon(QLatin1String(image));
  // An image that is not found leaves a button with text instead of an empty one.
  if (icon.isNull())
    button->setText(QString::fromUtf8(fallback));
  else
    button->setIcon(icon);
  button->setToolTip(QCoreApplication::translate("MontageFrame", tooltip));
  return button;
}

void TTrackButtons::Build(QWidget& parent, QVBoxLayout& strip)
{
  zoomIn = MontageSmallButton(&parent, "m_zoomTrackIn", "zoom 12", "+", "Displays fewer tracks");
  zoomOut = MontageSmallButton(&parent, "m_zoomTrackOut", "zoom 10", "-", "Displays more tracks");
  up = MontageSmallButton(&parent, "m_viewTrackUp", "view_track_above 12", "\u2191",
                          "Displays the selected track and the track above");
  upDown = MontageSmallButton(&parent, "m_viewTrackUpDown", "view_track_below_above 12", "\u2195",
                              "Displays the selected track and the tracks below and above");
  down = MontageSmallButton(&parent, "m_viewTrackDown", "view_track_below 12", "\u2193",
                            "Displays the selected track and the track below");
  only = MontageSmallButton(&parent, "m_viewTrackOnly", "view_clip_centered_100 12", "\u25a0",
                            "Displays the selected track");
  for (QToolButton* button : {zoomIn, zoomOut, up, upDown, down, only}) {
    // With the width ignored, the buttons follow the strip's width instead of asking for their
    // own.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    strip.addWidget(button);
  }
}

void TTrackButtons::Update(const TMontage& montage, const TScrollBar& vertical)
{
  // Build assigns this pointer last, so when it is set the other five are set too.
  if (!only)
    return;
  const int n = montage.GetTrackCount();
  const int v = int(vertical.GetMetrics().page);
  const int f = int(vertical.Position());
  // Last shown track: with 5 tracks, page 2 and position 3 it is min(4, 4) = 4. With no tracks it
  // is -1, so the loop below does not run.
  const int l = f + v <= 0 ? 0 : std::min(n - 1, f + v - 1);
  const int c = montage.GetFocusedTrack();
  int folded = 0;
  for (int track = f; track <= l; ++track)
    if (const TAudioTrack* audio = montage.GetTrack(track); audio && audio->IsFolded())
      ++folded;
  // Without a shown track neither holds.
  const bool allFolded = l >= f && folded == l - f + 1;
  const bool noneFolded = l >= f && folded == 0;
  zoomOut->setEnabled(v != 0 && !allFolded && v != n);
  zoomIn->setEnabled(!allFolded && v != 0 && n != 1 && (v != 1 || !noneFolded));
  // With tracks 3 and 4 shown and 4 focused, the focused track and the one above are already on
  // screen, so this is off; with 3 focused, the next one is off instead.
  up->setEnabled(n >= 2 && (v != 2 || l != c));
  down->setEnabled(n >= 2 && (v != 2 || f != c));
  // Off when three tracks are shown and the focused one is the middle one, f + 1.
  upDown->setEnabled(n >= 3 && (v != 3 || c != f + 1));
  only->setEnabled(n >= 2 && (v != 1 || f != c));
}
