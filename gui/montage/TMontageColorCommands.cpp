/*
 * Applies a colour number to the focused clip or the focused track and redraws what depends on it.
 * The numbered slots all end in ApplyClipColor or ApplyTrackColor, which refuse mid/side displays,
 * set the colour through LiveEdits and finish in RefreshDisplayedColors. The track command also
 * gives its action the scheme's name and a swatch, which is painted from the scheme's first lane.
 */
#include "gui/montage/TMontageColorCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "model/montage/ClipColorOverrides.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>

namespace {

// Gives the 21 keys from ActClipColor0 to ActClipColor20, which have to match the slots' names for
// the refresh to reach their actions.
QList<QByteArray> ClipColorCommands()
{
  QList<QByteArray> keys;
  for (int n = 0; n <= 20; ++n)
    keys << QByteArrayLiteral("ActClipColor") + QByteArray::number(n);
  return keys;
}

const TWaveColorScheme& Scheme(int scheme)
{
  // Numbers outside the set are pulled to the nearest end, so -3 gives scheme 0 and a number that
  // is too large gives the last scheme.
  return MontageColorSet().schemes[size_t(std::clamp(scheme, 0, TMontageViewOptions::kSchemeCount - 1))];
}

} // namespace

QIcon TMontageColorCommands::SchemeSwatch(int scheme)
{
  const TWaveChannelColors& lane = Scheme(scheme).lanes[0];
  const QColor top = lane.backTop.nor, bottom = lane.backBottom.nor, ink = lane.wave.nor;
  // The key is built from the three colours, not the scheme number: a scheme whose colours change
  // gets a new swatch, and schemes with equal colours share one. Each colour is eight hex digits
  // with leading zeros, so opaque red reads ffff0000.
  const QString key = QStringLiteral("clipcolor-%1%2%3")
                          .arg(top.rgba(), 8, 16, QLatin1Char('0'))
                          .arg(bottom.rgba(), 8, 16, QLatin1Char('0'))
                          .arg(ink.rgba(), 8, 16, QLatin1Char('0'));
  QPixmap swatch;
  if (QPixmapCache::find(key, &swatch))
    return QIcon(swatch);
  swatch = QPixmap(16, 16);
  QPainter painter(&swatch);
  QLinearGradient gradient(0, 0, 0, 16);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(swatch.rect(), gradient);
  painter.setPen(ink);
  // A small waveform over the gradient.
  const int lines[][3] = {{2, 2, 13}, {3, 3, 12}, {4, 5, 10}, {5, 4, 10}, {6, 5, 9},
                          {7, 6, 10}, {8, 6, 8},  {9, 7, 9},  {10, 6, 8}, {11, 7, 8}};
  // Each entry holds x, top and bottom: {2, 2, 13} is a vertical line at x 2 from y 2 to y 13.
  for (const auto& line : lines)
    painter.drawLine(line[0], line[1], line[0], line[2]);
  painter.drawLine(12, 7, 13, 7);
  // Painting has to end before the pixmap is copied into the cache and the icon.
  painter.end();
  QPixmapCache::insert(key, swatch);
  return QIcon(swatch);
}

void TMontageColorCommands::RefreshDisplayedColors(const TActionRegistry* registry)
{
  TMontage& montage = Montage();
  ResetClipColorOverrides(montage, -1, 0);
  TTrackArea* area = View().GetTrackArea();
  // Images drawn in the old colours are dropped before the new layout is requested.
  area->InvalidateClipImages();
  area->SetNeedsLayout();
  Refresh(registry, ClipColorCommands());
  // The colours are set through LiveEdits and not as a submitted operation, so the montage is
  // marked as changed here.
  montage.MarkChangedOutsideUndo();
}

namespace {

// A clip or track shown in mid/side style keeps that style's colours.
QString MidSideHasPriority()
{
  return QCoreApplication::translate("TMontageView",
                                     "Mid/Side style has priority. This color is not applied.");
}

} // namespace

void TMontageColorCommands::ApplyClipColor(const TActionRegistry* registry, int color)
{
  TClip* clip = FocusedClip();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  if (!clip)
    return;
  const TAudioTrack* track = Montage().GetTrack(clip->GetTrackIndex());
  // Either the clip's own flag or its track's mid/side pair is enough. The command stays available
  // for such a clip and explains itself, whereas the track command reports itself unavailable.
  if ((clip->GetOtherFlags() & TClip::kMidSideDisplayBit) || (track && track->IsOfMidSidePair())) {
    ShowPassingInfo(MidSideHasPriority());
    return;
  }
  Montage().LiveEdits().SetClipColor(*clip, color);
  RefreshDisplayedColors(registry);
}

void TMontageColorCommands::ApplyTrackColor(const TActionRegistry* registry, int color)
{
  TMontage& montage = Montage();
  TAudioTrack* track = montage.GetTrack(montage.GetFocusedTrack());
  const bool audio = track && track->IsAudio();
  const bool midSide = track && track->IsOfMidSidePair();
  if (registry) {
    const QString text = Scheme(color).name;
    const QIcon icon = color != 0 ? SchemeSwatch(color) : QIcon();
    // The help text is set while it is still empty, so a text the action already has is kept. The
    // registry may hold no action under this key.
    if (TAction* action = registry->Find(QByteArrayLiteral("ActTrackColor") + QByteArray::number(color));
        action && action->whatsThis().isEmpty())
      action->setWhatsThis(
          QCoreApplication::translate("TMontageView", "Apply this custom color to all clips in the track."));
    if (!registry->IsExecuteContext(audio && !midSide, audio && track->GetColor() == color, &text,
                                    color != 0 ? &icon : nullptr))
      return;
  }
  // Repeats the condition for calls with a null registry, which skip the block above; a mid/side
  // track then gets the message and keeps its colour.
  if (!audio)
    return;
  if (midSide) {
    ShowPassingInfo(MidSideHasPriority());
    return;
  }
  // The track's clips take its new colour.
  montage.LiveEdits().SetTrackColor(montage.GetFocusedTrack(), color);
  RefreshDisplayedColors(registry);
}
