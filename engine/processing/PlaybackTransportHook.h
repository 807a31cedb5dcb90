#pragma once

// What playback asks of the transport bar the user plays with: the switches
// of its options for a document's kind, the range those options make of a
// play request, and the range the bar plays for an anchor. gui/transport
// answers; without it there is no transport: no switches, and a request
// plays as it is. Main thread.

#include "foundation/base/THook.h"

#include <QtGlobal>

class TAudioObject;
struct TPlayRange;

// The switches of the main window's transport options for a document.
struct TTransportSwitches
{
  bool loop = false;
  qint32 loopCount = 0;
  bool returnToStart = false;           // without an anchor (no selection)
  bool returnToStartWithAnchor = false; // with an anchor (a selection)
};

class IPlaybackTransportHook
{
public:
  virtual ~IPlaybackTransportHook() = default;
  // The switches while the document has an active view; false otherwise
  // (the switches are left alone).
  virtual bool GetTransportSwitches(const TAudioObject& document, TTransportSwitches& switches) const;
  // Fills skip mode, loop and loop count of the range from the options of
  // the document's kind; false when there are none (the range is left
  // alone).
  virtual bool FillPlayRange(const TAudioObject& document, TPlayRange& range) const;
  // The range the transport bar plays the document with for the anchor
  // kind (1 playback range, 2 from the anchor, 3 until the anchor); false
  // when it cannot tell.
  virtual bool GetAnchorOfDocument(int anchorKind, TAudioObject& document, TPlayRange& range) const;
};

extern THook<IPlaybackTransportHook> g_playbackTransportHook;
