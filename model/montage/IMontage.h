#pragma once

// The montage document as the windows that are not the montage's own reach
// it (the transport, the plug-in windows, the main window): its ripple mode
// and adding audio files. The montage document derives from it; its clips,
// the focused clip and track and the clip searches are asked of every audio
// document, and so are its markers, selection, cursor and playback.

#include "foundation/core/TResult.h"
#include "model/audio/ERippleMode.h"
#include "model/audio/TAudioObject.h"

#include <QList>

class TFileNameList;

class IMontage : public TAudioObject
{
  Q_OBJECT
public:
  using TAudioObject::TAudioObject;
  ~IMontage() override;

  bool IsMontage() const override { return true; }

  virtual ERippleMode GetRippleMode() const = 0;
  // Opens the audio files and inserts them as clips at the position (-1
  // after the montage's end) on the track (-1 the focused one): whether files
  // were inserted, and the files left out as warnings.
  [[nodiscard]] virtual TResult<bool> AddFilesAt(const TFileNameList& files, frame_t position, int track,
                                                 ERippleMode rippleMode, bool addAppendGap,
                                                 bool suppressFades) = 0;
};
