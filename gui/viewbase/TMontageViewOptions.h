#pragma once

#include "gui/viewbase/TWaveColorScheme.h"

#include <array>

// The colours montages are drawn in: a colour scheme for each kind of clip,
// track and montage part, the clip-background triples and the colours of
// the montage's cursors, markers, cue points, rulers and track groups. One
// set serves the process (the display themes load it); the montage views
// and the montage colours dialog read and edit it.
class TMontageViewOptions
{
public:
  static constexpr int kSchemeCount = 34;
  // The schemes of clips in a state that comes before their colour.
  static constexpr int kLockedScheme = 21;
  static constexpr int kMutedScheme = 22;
  static constexpr int kCrossfadeScheme = 23;
  static constexpr int kMidSideScheme = 24;

  // The built-in colours, which a style file's values replace.
  TMontageViewOptions();

  // The section (tag, index) holds the schemes as "swf" 0 to 33, then the
  // triples and colours under their tags.
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  // False without the section; a missing tag keeps the field's value.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  bool operator==(const TMontageViewOptions& other) const;

  std::array<TWaveColorScheme, kSchemeCount> schemes; // "swf" i
  TStateColors clipBackground;                        // "cbc"
  TStateColors clipBorder;                            // "cbb"
  QColor focusedCursor;                               // "fcu"
  QColor unfocusedCursor;                             // "nfc"
  QColor playbackCursor;                              // "pcu"
  QColor markers;                                     // "mrk"
  QColor cuePoints;                                   // "qpt"
  QColor groupCuePoints;                              // "gqp"
  QColor selectedMarkers;                             // "mrs"
  QColor rulers;                                      // "rus"
  QColor trackGroups;                                 // "tgr"
};
