#pragma once
// The gains of the mix command, kept in the setting "AudioProcessMisc" as
// linear factors: "mixDestGain" scales the document's own audio,
// "mixClipboardGain" the pasted audio. Both are 1.0 until read and whenever
// a key is missing.
class TTaggedInputStream;
class TTaggedOutputStream;

struct TAudioProcessMiscSettings
{
  float mixDestGain = 1.0f;
  float mixClipboardGain = 1.0f;
};

// The process-wide values (main thread).
TAudioProcessMiscSettings& AudioProcessMiscSettings();

void ReadAudioProcessMiscSettings(TTaggedInputStream& stream);
void WriteAudioProcessMiscSettings(TTaggedOutputStream& stream);
