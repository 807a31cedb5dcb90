#pragma once
// One drive behind the disc kit's calls. The kit finds the drive of an
// opened recorder and hands the call to it; a drive answers with the kit's
// error code and says why in the message. A drive serves calls from any
// thread and guards its own state.
#include "engine/cd/devo/DevoKit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the kit hands a drive that writes or erases: its user-interface
// callbacks and the audio source registered with tk_registerimgapi.
struct TDevoWorkContext
{
  const TDevoUiCallbacks* ui = nullptr;
  FnDevoBeginTrack beginTrack = nullptr;
  FnDevoReadSectors readSectors = nullptr;
  FnDevoEndTrack endTrack = nullptr;
  TDevoImageOptions imageOptions = kDevoDefaultImageOptions;

  bool AbortRequested() const;
  void Progress(int percentage, int kind) const;
  void Status(const QString& text, uint32_t value, int kind) const;
};

// A failure: the kit's code and the drive's words.
struct TDevoFailure
{
  EDevoError code = EDevoError::kNone;
  QString message;

  bool IsFailure() const { return code != EDevoError::kNone; }
};

// One item of a data volume built call by call: a folder (no source) or a
// file read from its source when the volume is written. The path on the
// disc is relative to the volume's top, its elements separated by "/";
// folders come before what they hold.
struct TDevoVolumeEntry
{
  QString discPath;
  QString sourceFile;
};

// What a data session holds: a folder's tree, or else the entries, as an
// ISO 9660 volume with Joliet and Rock Ridge names.
struct TDevoDataSession
{
  QString sourceFolder;
  QString volumeName; // at most 32 characters
  std::vector<TDevoVolumeEntry> entries;
  // The block on the disc where the session starts: 0 for a first session,
  // the recorder's next writable address for one after the audio of a
  // CD-Extra disc; every address in the volume counts from the disc's start.
  uint32_t startBlock = 0;
};

class TDevoDrive
{
public:
  virtual ~TDevoDrive() = default;

  // The drive as a scan lists it.
  virtual TDevoDriveDescription Description() const = 0;
  // Listed only for the diagnostics access word.
  virtual bool ListedForDiagnosticsOnly() const { return false; }

  virtual TDevoFailure Open() { return {}; }
  virtual TDevoDriveState State() = 0;
  virtual TDevoFailure DiscInfo(TDevoDiscInfo& info, int requests) = 0;
  virtual TDevoFailure RecorderInfo(TDevoRecorderInfo& info, bool noDisc) = 0;
  virtual TDevoFailure Eject() = 0;
  virtual TDevoFailure Retract() = 0;
  virtual TDevoFailure Erase(bool quick, bool force, const TDevoWorkContext& context);
  virtual TDevoFailure Write(const TDevoDiscDescription& disc, bool test, const TDevoRecorderParams& params,
                             const TDevoWorkContext& context);
  virtual TDevoFailure WriteData(const TDevoDataSession& session, bool test, const TDevoWorkContext& context);
  virtual TDevoFailure ReadSectors(const TDevoReadRequest& request);
  // Blocks of 2048 bytes of the data on the disc, from `block` on; the
  // start of the data session written last, where it is read back.
  virtual TDevoFailure ReadData(uint32_t block, uint32_t count, uint8_t* into);
  virtual uint32_t LastDataSessionStart() const { return 0; }
  // Where a data session after the disc's audio session (CD-Extra) would
  // start; a failure when the recorder or its disc cannot take one.
  virtual TDevoFailure NextSessionStart(uint32_t& block);
  virtual TDevoFailure CdText(TDevoCdText& text);
  // Files of an earlier image in the folder a write would replace (drives
  // that write an image folder).
  virtual uint32_t ImageFileCount() const { return 0; }
};

// Copies text into a zero-terminated field of `size` bytes, cut to fit.
void CopyDevoText(char* field, int size, const QByteArray& text);
QByteArray DevoFieldText(const char* field, int size);

// Checks a description before anything is written: tracks numbered from 1,
// audio sectors, index lengths that add up to the track; `sectors` is the
// disc's sum.
TDevoFailure CheckDevoDiscDescription(const TDevoDiscDescription& disc, uint64_t& sectors);
// The pause of a track: its index 0, when it has one.
uint64_t DevoPauseSectors(const TDevoTrackRecord& track);

// Drives made from a list, with what was skipped, each naming the list's
// line and the cause.
struct TDevoDriveSet
{
  std::vector<std::unique_ptr<TDevoDrive>> drives;
  QStringList problems;
};
