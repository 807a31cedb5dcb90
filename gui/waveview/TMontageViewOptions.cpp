/*
 * Holds the montage view's colours: a set of waveform schemes plus single colours for clips,
 * cursors, markers and rulers. The constructor fills in the defaults, WriteState and RestoreState
 * carry them through a tagged stream, and operator== compares two sets. These functions go through
 * the same fields, so a new field has to be added to each of them, or it would be lost on saving
 * or ignored when comparing.
 */
#include "gui/waveview/TMontageViewOptions.h"

#include "foundation/core/TTaggedSectionScope.h"

namespace {

// QColor's own constructor from a QRgb ignores the alpha byte; fromRgba keeps it. 0xFFC80000
// becomes an opaque red of 200.
QColor Argb(quint32 argb)
{
  return QColor::fromRgba(argb);
}

} // namespace

TMontageViewOptions::TMontageViewOptions()
    : clipBackground(Argb(0xFF4A5568), Argb(0xFF6B7A99), Argb(0xFF8090B0)),
      clipBorder(Argb(0xFF202020), Argb(0xFFFFFFFF), Argb(0xFFFFD700)), focusedCursor(Argb(0xFFC80000)),
      unfocusedCursor(Argb(0xFF323232)), playbackCursor(Argb(0xFFFF6347)), markers(Argb(0xFFB400B4)),
      cuePoints(Argb(0xFF00A0FF)), groupCuePoints(Argb(0xFF0060C0)), selectedMarkers(Argb(0xFFFF00FF)),
      rulers(Argb(0xFF000000)), trackGroups(Argb(0xFF808080))
{
  // The schemes of clip states draw their waveforms in colours of their
  // own: locked teal, muted grey, mid/side green for the first channel and
  // red for the second (plain, inside the time selection, selected clip).
  const auto waves = [this](int scheme, quint32 first, quint32 selection, quint32 highlighted, int lane) {
    // Only the wave colours of one lane are replaced; everything else in the scheme keeps its
    // default.
    schemes[size_t(scheme)].lanes[lane].wave = TStateColors(Argb(first), Argb(selection), Argb(highlighted));
  };
  for (int lane = 0; lane < 2; ++lane) {
    waves(kLockedScheme, 0xFF008080, 0xFF00FFFF, 0xFF008080, lane);
    waves(kMutedScheme, 0xFFC0C0C0, 0xFFFFFFFF, 0xFFC0C0C0, lane);
  }
  waves(kMidSideScheme, 0xFF008000, 0xFFFFFF00, 0xFF00FF00, 0);
  waves(kMidSideScheme, 0xFF800000, 0xFFFF00FF, 0xFFFF0000, 1);
}

// The short tags are the stored format: RestoreState looks for the same ones, so renaming one here
// alone would cut it off from its value. Schemes are stored by index, so reordering the scheme
// constants would give saved schemes to other clip states.
void TMontageViewOptions::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  // The section stays open for as long as this object lives, so the entries below are written
  // inside it.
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
  // Without the section nothing is touched, and the caller keeps the options it had.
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
  // True says that the section was there, not that each entry in it was found; the results of the
  // nested restores are not looked at.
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
