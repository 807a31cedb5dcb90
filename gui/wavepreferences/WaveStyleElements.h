#pragma once

// The display elements the style editor edits in a style's colour schemes,
// and how an edit of one element reaches the same element of the other
// channel and the other view. Plain values, so the rules are tested apart
// from the page.

#include <QColor>
#include <QString>

#include <vector>

class TWaveColorScheme;

enum EStyleElement
{
  kElementNone = 0,
  kElementWave = 1,
  kElementWaveSelected = 2,
  kElementOutline = 3,
  kElementOutlineSelected = 4,
  kElementBackTop = 5,
  kElementBackTopSelected = 6,
  kElementBackBottom = 7,
  kElementBackBottomSelected = 8,
  kElementMainAxis = 9,
  kElementLevelLines = 10,
  kElementSeparator = 11,
  kElementMarkerLine = 12,
  kElementEndOfFile = 13,
  kElementCursor = 14,
  kElementCursorNoFocus = 15,
  kElementPlayCursor = 16,
  kElementTimeRulerStyle = 17,
  kElementTimeRulerFont = 18,
  kElementLevelRulerStyle = 19,
  kElementLevelRulerFont = 20,
};

// An element in its place: view 0 main view, 1 overview; channel 0 or 1
// (0 for the elements of the whole view).
struct TElementPlace
{
  int view = 0;
  int channel = 0;
  int element = kElementNone;
  bool operator==(const TElementPlace&) const = default;
};

// The tree's item data of a place: view x 65536 + channel x 256 + element.
int ElementItemData(const TElementPlace& place);
TElementPlace ElementPlaceFromItemData(int data);

// The ten elements of a channel and the ten of the whole view, in the
// tree's order, with their captions.
struct TElementEntry
{
  int element;
  const char* caption;
};
const std::vector<TElementEntry>& ChannelElements();
const std::vector<TElementEntry>& ViewElements();
bool IsChannelElement(int element);

// Where an edit of the place goes, the place first: with both channels the
// other channel (and, with both views too, the other view's other channel),
// with both views the other view's same channel. Colours of the four
// background elements stay on their channel; elements of the whole view
// have no other channel.
std::vector<TElementPlace> FanOut(const TElementPlace& place, bool bothChannels, bool bothViews, bool colour);

QColor ElementColor(const TWaveColorScheme& scheme, int channel, int element);
// Stores an edited colour; false when it held it already. The marker line
// and the edit cursors keep their transparency, the play cursor is opaque.
bool SetElementColor(TWaveColorScheme& scheme, int channel, int element, const QColor& colour);
// The transparency (255 - alpha) of the marker line and the edit cursors;
// false for other elements or when it held it already.
bool SetElementTransparency(TWaveColorScheme& scheme, int element, int transparency);

// The line and ruler options of an element as the page shows them.
struct TElementOptions
{
  bool dotted = false;
  bool hide = false;
  bool transparent = false;
  int size = 0; // the size combo's value
};
TElementOptions ElementOptions(const TWaveColorScheme& scheme, int channel, int element);
// Stores the options the element has; false when nothing changed.
bool SetElementOptions(TWaveColorScheme& scheme, int channel, int element, const TElementOptions& options);

// Which option controls an element shows, and the entries of its size combo
// (caption and value).
struct TElementControls
{
  bool dotted = false, hide = false, transparent = false, transparency = false;
  std::vector<std::pair<QString, int>> sizes;
};
TElementControls ElementControls(int element);
