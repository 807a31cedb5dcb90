#pragma once
// Whether one of the transport's own play commands runs (a range, or from or
// until an anchor): after its stop the transport places the cursor itself,
// so the document leaves the cursor where it is. The transport writes the
// replay state of its main bar here whenever it changes, and 0 while there
// is no main bar. Main thread.
struct TTransportPlayMode
{
  // 0 while no special play command runs.
  int replayState = 0;
};

TTransportPlayMode& TransportPlayMode();
