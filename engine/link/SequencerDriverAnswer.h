#pragma once
// The device thread's request for the audio driver a connected sequencer
// holds. The link lives on the main thread, so the request is queued to it
// and the device thread waits for the answer; the wait is bounded, so that
// a main thread that is itself waiting for the device thread cannot lock the
// two together: a request the main thread did not take up in time is
// dropped and reported as not successful. Never called from the device's
// buffer exchange.
#include "engine/devices/DeviceHooks.h"

class SequencerRemote;

class TSequencerDriverAnswer final : public ISequencerDriverHook
{
public:
  static constexpr int kTakeUpMs = 1000;
  // Beyond the link's own wait for the sequencer's reply.
  static constexpr int kReplyMarginMs = 1000;

  // Without a link the process-wide one answers.
  explicit TSequencerDriverAnswer(SequencerRemote* link = nullptr, int takeUpMs = kTakeUpMs);

  int RequestKeduDriver(const QString& deviceName) override;

private:
  SequencerRemote* m_link;
  int m_takeUpMs;
};
