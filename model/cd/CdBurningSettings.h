#pragma once

// The options of disc writing that survive a restart (the settings group
// "CdBurning"): recorder options, the four remembered drives, the longest
// audio CD the conformity check accepts, and what the Write Audio CD dialog
// remembers. Main thread.

#include <QByteArray>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TCdBurningSettings
{
  static constexpr int kMaxCdMinutes = 99;

  bool audioSignalOnEndWriting = false; // "AudioSignalOnEndWriting"
  bool burnProof = true;                // "BurnProof"
  bool allowDiscOverflow = false;       // "AllowDiscOverflow"
  bool ejectAfterWrite = true;          // "EjectAfterWrite"
  bool ejectBeforeVerify = true;        // "EjectBeforeVerify"
  bool verifyAfterWrite = false;        // "VerifyAfterWrite"
  QByteArray audioDeviceId;             // "audioDevId"
  QByteArray dataDeviceId;              // "dataDevId"
  QByteArray recorderId;                // "cdrId"
  QByteArray readerId;                  // "cdaId"
  int maxAudioCdMinutes = 74;           // "MacAudioCdSize", at most 99
  bool renderFirst = false;             // "cdRenderFirst"
  bool bypassMasterSection = false;     // "bypassMasterSectionForBurning"

  // Values of the write dialog kept only while the program runs.
  int lastTestMode = 0;
  bool lastCdExtra = false;
  int lastWriteSpeed = 0;

  // Missing keys take their defaults.
  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

TCdBurningSettings& CdBurningSettings();
