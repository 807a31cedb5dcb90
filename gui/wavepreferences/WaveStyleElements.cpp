/*
 * Translates element numbers into the fields of a colour scheme that hold their colours and
 * options, and edits those fields in place. ColorOf is the one table behind reading and writing
 * colours, while ElementOptions and SetElementOptions are a pair that must agree on the meaning of
 * each flag. An edit starts from a place unpacked from the tree's item data, FanOut lists the
 * places it reaches, and a setter is called for each. The setters report whether a value really
 * changed, so that a caller can skip its notifications when nothing did.
 */
#include "gui/wavepreferences/WaveStyleElements.h"

#include "gui/viewbase/TWaveColorScheme.h"

#include <QCoreApplication>

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks below, otherwise the lookup finds
// no translation and returns the source text.
QString Text(const char* text)
{
  return QCoreApplication::translate("TWavePreferencesDialog", text);
}

// The pointer leads into the scheme itself, so writing through it edits the scheme. Any channel
// other than 1 falls back to lane 0, and an unknown element or kElementNone gives null.
QColor* ColorOf(TWaveColorScheme& scheme, int channel, int element)
{
  TWaveChannelColors& lane = scheme.lanes[channel == 1 ? 1 : 0];
  switch (element) {
  case kElementWave:
    return &lane.wave.nor;
  case kElementWaveSelected:
    return &lane.wave.sel;
  case kElementOutline:
    return &lane.waveOutline.nor;
  case kElementOutlineSelected:
    return &lane.waveOutline.sel;
  case kElementBackTop:
    return &lane.backTop.nor;
  case kElementBackTopSelected:
    return &lane.backTop.sel;
  case kElementBackBottom:
    return &lane.backBottom.nor;
  case kElementBackBottomSelected:
    return &lane.backBottom.sel;
  case kElementMainAxis:
    return &lane.axis;
  case kElementLevelLines:
    return &lane.levelLines;
  // From here on the colours belong to the whole view and the channel plays no part.
  case kElementSeparator:
    return &scheme.laneSeparator;
  case kElementMarkerLine:
    return &scheme.rulerMarkLine;
  case kElementEndOfFile:
    return &scheme.endOfAudio;
  case kElementCursor:
    return &scheme.cursorFocused;
  case kElementCursorNoFocus:
    return &scheme.cursorUnfocused;
  case kElementPlayCursor:
    return &scheme.playbackCursor;
  case kElementTimeRulerStyle:
    return &scheme.timeRuler.tickColor;
  case kElementTimeRulerFont:
    return &scheme.timeRuler.textColor;
  case kElementLevelRulerStyle:
    return &scheme.levelRuler.tickColor;
  case kElementLevelRulerFont:
    return &scheme.levelRuler.textColor;
  default:
    return nullptr;
  }
}

// These elements have their transparency as a setting of its own, so a colour edit must not touch
// it. SetElementTransparency accepts the same three.
bool KeepsTransparency(int element)
{
  return element == kElementMarkerLine || element == kElementCursor || element == kElementCursorNoFocus;
}

// Relies on the four background elements having consecutive numbers, 5 to 8.
bool IsBackground(int element)
{
  return element >= kElementBackTop && element <= kElementBackBottomSelected;
}

// Line flags: bit 2 shown, 4 dotted, 8 solid.
int WithDotted(int flags, bool dotted)
{
  // Clears both line bits before setting one, so exactly one of them is on afterwards. Flags 10
  // (shown, solid) made dotted become 6 (shown, dotted); the shown bit is kept.
  return (flags & ~(4 | 8)) | (dotted ? 4 : 8);
}

// Both arguments must have the same type for T to be deduced, hence the qint32 casts in
// SetElementOptions.
template <class T> bool Assign(T& target, const T& value)
{
  if (target == value)
    return false;
  target = value;
  return true;
}

} // namespace

int ElementItemData(const TElementPlace& place)
{
  // View 1, channel 1, element 9 gives 65536 + 256 + 9 = 65801. Channel and element must stay
  // below 256 or they spill into the next field.
  return place.view * 65536 + place.channel * 256 + place.element;
}

TElementPlace ElementPlaceFromItemData(int data)
{
  // 65801 comes apart as 65801 / 65536 = 1, 257 % 256 = 1 and 65801 % 256 = 9. A 0, as read from a
  // row without data, gives kElementNone.
  return TElementPlace{data / 65536, (data / 256) % 256, data % 256};
}

const std::vector<TElementEntry>& ChannelElements()
{
  // The captions are kept as source texts and translated when the tree is built, because this
  // table is created only once.
  static const std::vector<TElementEntry> entries{
      {kElementWave, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Waveform")},
      {kElementWaveSelected, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Waveform (Selected)")},
      {kElementOutline, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Waveform Outline")},
      {kElementOutlineSelected, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Waveform Outline (Selected)")},
      {kElementBackTop, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Background Top")},
      {kElementBackTopSelected, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Background Top (Selected)")},
      {kElementBackBottom, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Background Bottom")},
      {kElementBackBottomSelected,
       QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Background Bottom (Selected)")},
      {kElementMainAxis, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Waveform Main Axis")},
      {kElementLevelLines, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Waveform 50% Axis")}};
  return entries;
}

const std::vector<TElementEntry>& ViewElements()
{
  // The order is that of the tree, not of the numbers: the marker line (12) follows the play
  // cursor (16). Rows are therefore identified by item data and not by position.
  static const std::vector<TElementEntry> entries{
      {kElementSeparator, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Channel separator")},
      {kElementCursor, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Cursor (Edit)")},
      {kElementCursorNoFocus, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Cursor (Edit, No Focus)")},
      {kElementPlayCursor, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Cursor (Play)")},
      {kElementMarkerLine, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Marker Line")},
      {kElementEndOfFile, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "End of File Indicator")},
      {kElementTimeRulerStyle, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Time Ruler Style")},
      {kElementTimeRulerFont, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Time Ruler Font")},
      {kElementLevelRulerStyle, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Level Ruler Style")},
      {kElementLevelRulerFont, QT_TRANSLATE_NOOP("TWavePreferencesDialog", "Level Ruler Font")}};
  return entries;
}

bool IsChannelElement(int element)
{
  return element >= kElementWave && element <= kElementLevelLines;
}

// With both boxes on, the left main waveform reaches four places: main left, main right, overview
// right and overview left. A background colour under the same boxes reaches only main left and
// overview left.
std::vector<TElementPlace> FanOut(const TElementPlace& place, bool bothChannels, bool bothViews, bool colour)
{
  std::vector<TElementPlace> targets{place};
  auto add = [&targets](TElementPlace target) {
    if (std::find(targets.begin(), targets.end(), target) == targets.end())
      targets.push_back(target);
  };
  // Views and channels are 0 or 1, so 1 minus the value names the other one.
  const int otherView = 1 - place.view;
  const bool channelStep =
      bothChannels && IsChannelElement(place.element) && !(colour && IsBackground(place.element));
  if (channelStep) {
    add({place.view, 1 - place.channel, place.element});
    if (bothViews)
      add({otherView, 1 - place.channel, place.element});
  }
  if (bothViews)
    add({otherView, place.channel, place.element});
  return targets;
}

QColor ElementColor(const TWaveColorScheme& scheme, int channel, int element)
{
  // The const_cast only lets reading share the table in ColorOf; the colour is copied out and the
  // scheme is not written.
  const QColor* colour = ColorOf(const_cast<TWaveColorScheme&>(scheme), channel, element);
  return colour ? *colour : QColor();
}

bool SetElementColor(TWaveColorScheme& scheme, int channel, int element, const QColor& colour)
{
  QColor* stored = ColorOf(scheme, channel, element);
  if (!stored)
    return false;
  // The alpha is settled before the comparison, so choosing the same red, green and blue again for
  // a cursor counts as no change. A cursor stored with alpha 100 still has 100 after an opaque red
  // is picked.
  QColor value = colour;
  if (KeepsTransparency(element))
    value.setAlpha(stored->alpha());
  else if (element == kElementPlayCursor)
    value.setAlpha(255);
  return Assign(*stored, value);
}

bool SetElementTransparency(TWaveColorScheme& scheme, int element, int transparency)
{
  if (!KeepsTransparency(element))
    return false;
  // Channel 0 is just a filler, as the three elements allowed here belong to the whole view. For
  // them ColorOf never returns null.
  QColor* stored = ColorOf(scheme, 0, element);
  // A transparency of 55 gives alpha 200; values outside 0 to 255 are clamped.
  const int alpha = std::clamp(255 - transparency, 0, 255);
  if (stored->alpha() == alpha)
    return false;
  stored->setAlpha(alpha);
  return true;
}

TElementOptions ElementOptions(const TWaveColorScheme& scheme, int channel, int element)
{
  const TWaveChannelColors& lane = scheme.lanes[channel == 1 ? 1 : 0];
  TElementOptions options;
  switch (element) {
  case kElementMainAxis:
    options.dotted = lane.axisStyle & 4;
    break;
  case kElementLevelLines:
    options.dotted = lane.levelLineStyle & 4;
    // Hiding is the inverse of the shown bit.
    options.hide = !(lane.levelLineStyle & 2);
    break;
  case kElementCursor:
  case kElementCursorNoFocus:
    // Both edit cursors share one width, so setting it for one sets it for the other, though their
    // colours are separate.
    options.size = scheme.cursorWidth;
    break;
  case kElementTimeRulerStyle:
    // For the time ruler the size stands for its display mode.
    options.size = scheme.timeRuler.mode;
    options.transparent = scheme.timeRuler.flags & 2;
    break;
  case kElementTimeRulerFont:
    options.size = scheme.timeRuler.font;
    break;
  case kElementLevelRulerStyle:
    options.hide = scheme.levelRuler.style == 0;
    options.transparent = scheme.levelRuler.style == 2;
    break;
  case kElementLevelRulerFont:
    options.size = scheme.levelRuler.font;
    break;
  default:
    break;
  }
  return options;
}

bool SetElementOptions(TWaveColorScheme& scheme, int channel, int element, const TElementOptions& options)
{
  TWaveChannelColors& lane = scheme.lanes[channel == 1 ? 1 : 0];
  switch (element) {
  case kElementMainAxis:
    return Assign(lane.axisStyle, qint32(WithDotted(lane.axisStyle, options.dotted)));
  case kElementLevelLines: {
    int flags = WithDotted(lane.levelLineStyle, options.dotted);
    flags = options.hide ? (flags & ~2) : (flags | 2);
    return Assign(lane.levelLineStyle, qint32(flags));
  }
  case kElementCursor:
  case kElementCursorNoFocus:
    return Assign(scheme.cursorWidth, qint32(options.size));
  case kElementTimeRulerStyle: {
    // Both assignments run in statements of their own; joined directly by || the second would be
    // skipped whenever the first changed something.
    const bool mode = Assign(scheme.timeRuler.mode, qint32(options.size));
    // Replaces the two lowest bits by 2 for transparent or 1 for not, and keeps the rest: flags 5
    // become 6 when transparent is ticked.
    const bool flags =
        Assign(scheme.timeRuler.flags, qint32((scheme.timeRuler.flags & ~3) | (options.transparent ? 2 : 1)));
    return mode || flags;
  }
  case kElementTimeRulerFont:
    return Assign(scheme.timeRuler.font, qint32(options.size));
  case kElementLevelRulerStyle:
    // Hiding wins over transparency. A hidden ruler is stored as 0, so its transparent mark reads
    // back as off.
    return Assign(scheme.levelRuler.style, qint32(options.hide ? 0 : options.transparent ? 2 : 1));
  case kElementLevelRulerFont:
    return Assign(scheme.levelRuler.font, qint32(options.size));
  default:
    return false;
  }
}

TElementControls ElementControls(int element)
{
  TElementControls controls;
  // The numbers are the values stored in the scheme, so they may not be renumbered to match the
  // combo's positions.
  const std::vector<std::pair<QString, int>> fonts{
      {Text("Small"), 0}, {Text("Medium"), 2}, {Text("Large"), 4}};
  switch (element) {
  case kElementMainAxis:
    controls.dotted = true;
    break;
  case kElementLevelLines:
    controls.dotted = controls.hide = true;
    break;
  case kElementMarkerLine:
    controls.transparency = true;
    break;
  case kElementCursor:
  case kElementCursorNoFocus:
    controls.transparency = true;
    controls.sizes = {{Text("Thin"), 1}, {Text("Medium"), 2}, {Text("Thick"), 3}};
    break;
  case kElementTimeRulerStyle:
    controls.transparent = true;
    controls.sizes = {{Text("Hidden"), 0}, {Text("Compact"), 1}, {Text("Two Levels"), 2}};
    break;
  case kElementTimeRulerFont:
  case kElementLevelRulerFont:
    controls.sizes = fonts;
    break;
  case kElementLevelRulerStyle:
    controls.hide = controls.transparent = true;
    break;
  default:
    break;
  }
  return controls;
}
