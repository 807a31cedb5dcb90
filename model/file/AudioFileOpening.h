#pragma once
// What opening an audio file asks of the user and tells the windows: the
// settings a headerless file is read with, asked through the interaction
// service (IInteraction::EditSettings), and the notice that a file opens
// although its header is malformed.
#include "foundation/core/TFailureSignaler.h"
#include "framework/appkit/IInteraction.h"
#include "model/file/HeaderlessAudioFileConfig.h"

// The headerless settings: the dialog starts from start (none: its own
// defaults) and, when confirmed, leaves the settings in answer.
class THeaderlessSettingsRequest : public TSettingsRequest
{
public:
  explicit THeaderlessSettingsRequest(const TSpecialAudioFileConfig* start) : start(start) {}
  const TSpecialAudioFileConfig* start;
  TSpecialAudioFileConfig answer;
};

// SignalFailed carries the notice that a file opens although its header is
// malformed (reported on the thread that reads, emitted on the main
// thread). With nothing connected nobody is told.
class TAudioFileOpeningNotices : public TFailureSignaler
{
  Q_OBJECT
public:
  static TAudioFileOpeningNotices& Instance();
};
