#pragma once

// Where the FreeDB client finds its server and how long it waits for one
// answer (the settings group "FreeDb"). Main thread.

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TFreeDbSettings
{
  static constexpr int kMinTimeoutMs = 100;
  static constexpr int kMaxTimeoutMs = 60000;

  // An HTTP address; the request paths go after a "/".
  QString server = QStringLiteral("http://gnudb.gnudb.org"); // "Server"
  int timeoutMs = 3000;                                      // "TimeoutMs"

  // Missing keys take their defaults; a wait out of range is brought into it.
  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

TFreeDbSettings& FreeDbSettings();
