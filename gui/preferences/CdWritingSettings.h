#pragma once

class TTaggedInputStream;
class TTaggedOutputStream;

// The DDP options of disc writing that the global preferences edit, kept in
// the settings group "CdBurning" beside the recorder options, the remembered
// drives and the longest audio CD, which model/cd's CdBurningSettings holds
// (the group's section is shared; each holder reads and writes only its own
// keys, so a value never has two holders). Main thread.
struct TCdWritingSettings
{
  // An image holds CD-Text only at level 2.0, and one without any checksum
  // would be worse than one with: so 2.0 and MD5 sums unless the user
  // chose otherwise.
  bool ddpFormat2 = true;             // "DdpFormat2": DDP 2.0 instead of 1.0
  bool ddpWarnIfExist = true;         // "DdpWarnIfExist": ask before replacing an image
  bool ddpWriteChecksumCrc32 = false; // "DdpWriteCrc32": CHECKSUM.CHK
  bool ddpWriteLog = false;           // "DdpWriteLog": devo.log
  bool ddpWriteChecksumMd5 = true;    // "DdpWriteMd5": CHECKSUM.MD5
};

TCdWritingSettings& CdWritingSettings();

void ReadCdWritingSettings(TTaggedInputStream& stream);
void WriteCdWritingSettings(TTaggedOutputStream& stream);
