#pragma once

// What the data disc window, its writing dialog and the writing task keep
// between runs (the settings group "DataCd"). Main thread.

#include "foundation/core/TFileName.h"

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TDataCdSettings
{
  static constexpr qint64 kCd650Capacity = 680984576;

  qint64 discCapacity = kCd650Capacity; // "discCap": bytes of the chosen medium
  QString volumeName;                   // "vol"; the untitled name by default
  bool testWrite = false;               // "testWrite"
  TFileName isoFileName;                // "isoFileName"
  int writeSpeed = 1;                   // "writeDataCdSpeed"

  TDataCdSettings();
  // Missing keys take their defaults.
  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

TDataCdSettings& DataCdSettings();
