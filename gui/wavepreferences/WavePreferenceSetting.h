#pragma once

// The audio-file editor preferences the audio files preferences dialog
// edits, as the settings group "WavePref" keeps them. Each is a process-wide
// value its users read directly: the file's (AudioFilePreferences), the
// markers' (WaveMarkerPreferences), the view's (WaveViewPreferences) and the
// documents' (WaveEditorPreferences()). The editing modes of the group
// are kept by the main window's commands, the resampling quality and the
// default fade by the global preferences.

class TTaggedInputStream;
class TTaggedOutputStream;

// A missing key reads as its default; "InterpolatedWaveZoomedCurve" then
// keeps the value it holds.
void ReadWavePreferences(TTaggedInputStream& stream);
void WriteWavePreferences(TTaggedOutputStream& stream);
void RegisterWavePreferenceSetting();
