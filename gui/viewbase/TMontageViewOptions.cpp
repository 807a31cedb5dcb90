#include "gui/viewbase/TMontageViewOptions.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace {

QColor Argb(quint32 argb)
{
  return QColor::fromRgba(argb);
}

// A colour of the application's palette as a style file stores it, eight
// bits a component, so that what is written reads back the same.
QColor PaletteColor(QPalette::ColorRole role)
{
  return Argb(QGuiApplication::palette().color(role).rgba());
}

} // namespace

TMontageViewOptions::TMontageViewOptions()
    // The unused "hil" of the two background triples has no colour: the
    // transparent one, which a style file keeps as it is (an invalid colour
    // would come back from the file as black).
    : clipBackground(Argb(0xFFC0C0C0), Argb(0xFF808080), QColor(Qt::transparent)),
      clipBorder(QColor(Qt::white), QColor(Qt::white), QColor(Qt::transparent)),
      focusedCursor(Argb(0xFF9300AD)), unfocusedCursor(Argb(0xFF323232)), playbackCursor(Argb(0xFFA00000)),
      markers(Argb(0xFF0000FF)), cuePoints(QColor(Qt::black)), groupCuePoints(QColor(Qt::black)),
      selectedMarkers(PaletteColor(QPalette::Dark)), rulers(Argb(0xFF0000FF)), trackGroups(QColor(Qt::white))
{
  // The built-in colours, for what a style file does not give: every
  // scheme a montage draws (0 to 24) gets the same blue waveform on white,
  // but for the schemes of clip states: locked teal, muted grey, mid/side
  // green for the first channel and red for the second, the crossfade
  // region on yellow.
  const QColor button = PaletteColor(QPalette::Button);
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  for (int index = 0; index <= kMidSideScheme; ++index) {
    TWaveColorScheme& scheme = schemes[size_t(index)];
    for (int lane = 0; lane < 2; ++lane) {
      TWaveChannelColors& colors = scheme.lanes[lane];
      colors.axis = Argb(0xFFA6CAF0);
      colors.axisStyle = 6;
      colors.levelLines = button;
      colors.levelLineStyle = 6;
      colors.wave = TStateColors(Argb(0xFF000080), Argb(0xFF00FFFF), Argb(0xFF0000FF));
      colors.waveOutline = TStateColors(black, black, black);
      colors.edge = TStateColors(black, button, black);
      colors.backTop =
          TStateColors(index == kCrossfadeScheme ? Argb(0xFFFFFF00) : white, black, Argb(0xFF00FFFF));
      colors.backBottom = TStateColors(white, white, white);
    }
    scheme.laneSeparator = button;
    scheme.npo = 66;
    scheme.labelBackground = QColor(Qt::transparent);
    scheme.labelText = Argb(0xFF0000FF);
    scheme.selectedLabelBackground = Argb(0xFFFF0000);
    scheme.selectedLabelText = white;
    // Each custom scheme under its own number.
    if (index >= 1 && index <= 20)
      scheme.name = QCoreApplication::translate("Command", "Custom %1").arg(index);
  }
  const auto waves = [this](int scheme, quint32 first, quint32 selection, quint32 highlighted, int lane) {
    schemes[size_t(scheme)].lanes[lane].wave = TStateColors(Argb(first), Argb(selection), Argb(highlighted));
  };
  for (int lane = 0; lane < 2; ++lane) {
    waves(kLockedScheme, 0xFF008080, 0xFF00FFFF, 0xFF008080, lane);
    waves(kMutedScheme, 0xFFC0C0C0, 0xFFFFFFFF, 0xFFC0C0C0, lane);
  }
  waves(kMidSideScheme, 0xFF008000, 0xFFFFFF00, 0xFF00FF00, 0);
  waves(kMidSideScheme, 0xFF800000, 0xFFFF00FF, 0xFFFF0000, 1);
}

void TMontageViewOptions::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  for (int i = 0; i < kSchemeCount; ++i)
    schemes[size_t(i)].WriteState(stream, "swf", i);
  clipBackground.WriteState(stream, "cbc");
  clipBorder.WriteState(stream, "cbb");
  TTaggedColor::Write(stream, focusedCursor, "fcu");
  TTaggedColor::Write(stream, unfocusedCursor, "nfc");
  TTaggedColor::Write(stream, playbackCursor, "pcu");
  TTaggedColor::Write(stream, markers, "mrk");
  TTaggedColor::Write(stream, cuePoints, "qpt");
  TTaggedColor::Write(stream, groupCuePoints, "gqp");
  TTaggedColor::Write(stream, selectedMarkers, "mrs");
  TTaggedColor::Write(stream, rulers, "rus");
  TTaggedColor::Write(stream, trackGroups, "tgr");
}

bool TMontageViewOptions::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  for (int i = 0; i < kSchemeCount; ++i)
    schemes[size_t(i)].RestoreState(stream, "swf", i);
  clipBackground.RestoreState(stream, "cbc");
  clipBorder.RestoreState(stream, "cbb");
  focusedCursor = TTaggedColor::Read(stream, focusedCursor, "fcu");
  unfocusedCursor = TTaggedColor::Read(stream, unfocusedCursor, "nfc");
  playbackCursor = TTaggedColor::Read(stream, playbackCursor, "pcu");
  markers = TTaggedColor::Read(stream, markers, "mrk");
  cuePoints = TTaggedColor::Read(stream, cuePoints, "qpt");
  groupCuePoints = TTaggedColor::Read(stream, groupCuePoints, "gqp");
  selectedMarkers = TTaggedColor::Read(stream, selectedMarkers, "mrs");
  rulers = TTaggedColor::Read(stream, rulers, "rus");
  trackGroups = TTaggedColor::Read(stream, trackGroups, "tgr");
  return true;
}

bool TMontageViewOptions::operator==(const TMontageViewOptions& other) const
{
  return schemes == other.schemes && clipBackground == other.clipBackground &&
         clipBorder == other.clipBorder && focusedCursor == other.focusedCursor &&
         unfocusedCursor == other.unfocusedCursor && playbackCursor == other.playbackCursor &&
         markers == other.markers && cuePoints == other.cuePoints && groupCuePoints == other.groupCuePoints &&
         selectedMarkers == other.selectedMarkers && rulers == other.rulers &&
         trackGroups == other.trackGroups;
}
