/*
 * Installs itself as the global preview player for as long as it lives, so one instance at a time
 * may exist; tests then read the recorded calls from its public fields.
 */
#pragma once
// A player that records what the preview asks of playback, and plays as
// long as the test says.
#include "foundation/core/TFileName.h"
#include "gui/filebrowser/TFileBrowserPlayback.h"
#include "model/audio/AudioTypes.h"

#include <optional>
#include <vector>

struct TPlayCall
{
  QString file;
  std::optional<TFrameRange> range;
};

class TRecordingPreviewPlayer : public IPreviewPlayer
{
public:
  TRecordingPreviewPlayer() { TFileBrowserPlayback::SetPlayer(this); }
  ~TRecordingPreviewPlayer() override { TFileBrowserPlayback::SetPlayer(nullptr); }

  bool PlayFile(const TFileName& file, const TFrameRange* range) override
  {
    // The range is copied, so the record stays valid after the caller's range is gone; null
    // becomes nullopt.
    plays.push_back({file.qString(), range ? std::optional<TFrameRange>(*range) : std::nullopt});
    running = succeed;
    return succeed;
  }
  void StopPlayback() override
  {
    ++stops;
    running = false;
  }
  bool IsPlaybackRunning() const override { return running; }

  std::vector<TPlayCall> plays;
  int stops = 0;
  bool running = false;
  bool succeed = true;
};
