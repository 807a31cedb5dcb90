#pragma once
// MPEG-1 Layer 2 files (type 7): opened by decoding them into a cached copy
// and written by encoding, both through the "Mp2" codec library. A built-in
// format: its registration callback joins the registry at start. The
// stream properties come from the MPEG audio stream parser beside it; the
// encoder settings are the 144-byte block of Mp2EncoderSettings.h.
#include "foundation/base/THook.h"
#include "model/file/FioApi.h"

#include <QByteArray>

class TSamplePattern;

constexpr int kMp2TypeCode = 7;

// The registration callback: fills the record for index 0.
int32_t RegisterMp2Format(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);

// The encoding dialog of the settings block, which lives with the dialogs.
// The neutral answer shows nothing and counts as cancelled.
class IMp2SettingsDialogHook
{
public:
  virtual ~IMp2SettingsDialogHook() = default;
  // Edits the 144-byte block for audio of the source's pattern; true when
  // the user confirmed, and only then is the block changed. The window id
  // is the one the format library was handed; the answer finds its window.
  virtual bool EditMp2Settings(int64_t windowId, const TSamplePattern& source, QByteArray& block);
};
extern THook<IMp2SettingsDialogHook> g_mp2SettingsDialogHook;
