#pragma once

class TTaggedInputStream;
class TTaggedOutputStream;

// The options of audio CD and DDP writing that the global preferences edit,
// kept in the settings group "CdBurning" until the CD writing subsystem,
// which reads them, takes the group over. The group also stores the
// recorder options and remembered drives of the CD device layer
// (engine/cd/device/CdRecorderSettings.h): "BurnProof" (the drive's
// buffer-underrun protection) and "AllowDiscOverflow" (up to 2 minutes past
// the official capacity), which the preferences edit there, the eject and
// verify options and the four drive ids. Main thread.
struct TCdWritingSettings
{
  int audioCdSizeMinutes = 74;        // "MacAudioCdSize": 10 to 99
  bool ddpFormat2 = false;            // "DdpFormat2": DDP 2.0 instead of 1.0
  bool ddpWarnIfExist = true;         // "DdpWarnIfExist"
  bool ddpWriteChecksumCrc32 = false; // "DdpWriteCrc32": CHECKSUM.CHK
  bool ddpWriteLog = false;           // "DdpWriteLog": devo.log
  bool ddpWriteChecksumMd5 = false;   // "DdpWriteMd5": CHECKSUM.MD5
};

TCdWritingSettings& CdWritingSettings();

// A stored size above 99 minutes reads as 99, below 10 as 10.
void ReadCdWritingSettings(TTaggedInputStream& stream);
void WriteCdWritingSettings(TTaggedOutputStream& stream);
