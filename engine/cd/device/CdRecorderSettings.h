#pragma once
// The values of the settings group "CdBurning" that the device layer reads
// when it sets a recorder's parameters, and the four remembered drive ids.
// The group's reader and writer (gui/preferences/CdWritingSettings.cpp)
// fill and store them, and the global preferences edit the first two; until
// the program has read its settings they hold the group's defaults. Main thread (the
// parameters are read on task threads while the main thread waits).
#include <QByteArray>

struct TCdRecorderSettings
{
  bool burnProof = true;          // "BurnProof"
  bool allowDiscOverflow = false; // "AllowDiscOverflow"
  bool ejectAfterWrite = true;    // "EjectAfterWrite"
  bool ejectBeforeVerify = true;  // "EjectBeforeVerify"
  bool verifyAfterWrite = false;  // "VerifyAfterWrite"
  QByteArray audioDevId;          // "audioDevId"
  QByteArray dataDevId;           // "dataDevId"
  QByteArray cdrId;               // "cdrId"
  QByteArray cdaId;               // "cdaId"
};

TCdRecorderSettings& CdRecorderSettings();
