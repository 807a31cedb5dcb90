#pragma once

// The options of CD ripping that survive a restart: the reading speed (the
// settings group "CdGrabber") and everything else the Import Audio CD
// window, the extraction, the reading task and its progress dialog remember
// (the group "CdGrabbing"). The values live here for the whole process;
// the groups are their stored copy. Main thread, except that tasks read
// copies made before they start.

#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// The time display styles of the window (the style of CdFramesToText).
enum class ECdTimeStyle : int
{
  kCdFrames = 0,
  kClock = 2
};

struct TCdGrabbingSettings
{
  static constexpr int kMinUltraPasses = 1;
  static constexpr int kMaxUltraPasses = 9;
  static constexpr int kMaxRollMs = 20000;
  static constexpr int kStereoMask = 3;

  bool audioOnEnd = true;                    // "AudioOnEndImp"
  bool openTracks = true;                    // "OpenImpTracks"
  QByteArray reader;                         // "CdReader": the drive chosen last
  bool trimSilence = true;                   // "TrimSil"
  bool playThroughMaster = false;            // "PlayMs"
  int timeStyle = int(ECdTimeStyle::kClock); // "CddaTmD"
  bool autoCddb = false;                     // "AutoCDDB"
  int proxyPort = 0;                         // "PrxPort"
  QByteArray proxyHost;                      // "PrxHost"
  QByteArray proxyUser;                      // "PrxUser"
  QByteArray email;                          // "Email"
  bool autoRefresh = true;                   // "AutoCddaRefresh"
  bool ultraSafe = false;                    // "ParanMod"
  int ultraPasses = 2;                       // "ParanLev"
  int prerollMs = 0;                         // "Preroll"
  int postrollMs = 0;                        // "Postroll"
  int channelMask = kStereoMask;             // "CddaMask"
  bool createPeakFile = true;                // "CreatePeakFile"
  bool extractPause0 = false;                // "ExtractPause0"
  bool titlesToMetadata = false;             // "ConvertToAttr"
  // These three default to the value in memory when the group lacks them.
  bool autoReadIsrc = false;   // "AutoReadIsrc"
  bool autoReadCdText = false; // "AutoReadCdText"
  bool japaneseCdText = false; // "JapaneseCdText"
  TFileName sourcePath;        // "SourcePath"
  TFileName trackFolder;       // "CdTrackPath"; empty: the temporary folder

  // The Ultra-Safe mode as an extraction uses it: on, with passes above 0.
  bool UltraSafeActive() const { return ultraSafe && ultraPasses > 0; }
  // The destination folder, the temporary folder when none was stored.
  TFileName TrackFolder() const;

  // Missing keys take their defaults. A stored proxy password ("PrxPass",
  // written in clear by older versions) moves to the proxy password kept
  // in memory and is never written back.
  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

TCdGrabbingSettings& CdGrabbingSettings();

// "readCdaSpeed" of the group "CdGrabber": the reading speed factor.
int& CdReadSpeed();
void ReadCdGrabberSettings(TTaggedInputStream& stream);
void WriteCdGrabberSettings(TTaggedOutputStream& stream);

// The FreeDB proxy password. There is no credential store on this
// platform layer yet, so it is held for the run only: it is never written
// into a settings file nor logged.
QByteArray CdProxyPassword();
void SetCdProxyPassword(const QByteArray& password);

// The word that names the track list's first column and begins the default
// track names ("Track", translated when the settings start).
const QString& CdTrackWord();
// "Track 01": the default name of the track of the number (from 1).
QString DefaultCdTrackName(int number);
