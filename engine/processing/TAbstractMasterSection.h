#pragma once

#include "engine/processing/QueueDescription.h"
#include "engine/processing/QueueRecords.h"

class TAudioQueue;

// The master section as the audio engine sees it: it owns the playback
// queue, creates and launches it when the engine asks, starts it with the
// playback's start record and quits it on the engine's request. The engine
// owns the object from StartMasterSectionQueue on and deletes it when the
// queue is killed.
class TAbstractMasterSection
{
public:
  virtual ~TAbstractMasterSection() = default;
  // Creates and launches the playback queue (kind 1); null on failure.
  virtual TAudioQueue* LaunchQueue(const TQueueDescription& description, qint64 value1, qint64 value2) = 0;
  virtual TAudioQueue* GetQueue() const = 0;
  // The engine's start command for the playback queue.
  virtual void StartQueue(const TAudioQueueContext* context) = 0;
  // Quits the playback queue (command 3).
  virtual void QuitQueue() = 0;
};
