#pragma once
// The failures of recording that no command waits for: a recording that
// could not start on the recorder thread, a file that could not be written
// completely while no record dialog listens, a device that failed under a
// recording. The gui connects to them in its install function and shows
// them.
#include "foundation/core/TFailureSignaler.h"

class TRecorderSignaler : public TFailureSignaler
{
  Q_OBJECT
public:
  static TRecorderSignaler& Instance();

  // Main thread: the device failed under the recording, which ends; the
  // record window stops it as its Stop does (keeping the take), and the
  // error is shown like the other failures.
  void ReportDeviceFault(TError error);

signals:
  void SignalDeviceFault();
};
