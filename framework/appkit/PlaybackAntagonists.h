#pragma once

// The tasks that must not run while something plays or records: a rendering
// with a plug-in using a KEDU input holds the device's input for itself.
// Such a task counts itself for as long as it runs; playback and recording
// ask before they start.

// Whether such a task runs now. Any thread.
bool ExistPlaybackAntagonistTask();

// Counts the task that holds it as running, until it goes. Any thread.
class TPlaybackAntagonistTask
{
public:
  TPlaybackAntagonistTask();
  ~TPlaybackAntagonistTask();
  TPlaybackAntagonistTask(const TPlaybackAntagonistTask&) = delete;
  TPlaybackAntagonistTask& operator=(const TPlaybackAntagonistTask&) = delete;
};
