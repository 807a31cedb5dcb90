#pragma once

// The audio documents the user works on, found from the views the
// application activated (audio files before montages): the document
// signalers of the two kinds keep those views.

class TAudioObject;

// The document kinds whose views show audio, as their signalers name them.
inline constexpr const char* kAudioFileViewKind = "Wave";
inline constexpr const char* kMontageViewKind = "AudioMontage";

// The document of the active audio-file view, else of the active montage
// view, else null.
TAudioObject* GetActiveAudioObject();
bool HasActiveAudioObject();
// As GetActiveAudioObject, then the document of the audio-file view
// recorded last, then that of the montage view; else null.
TAudioObject* GetCurrentAudioObject();
// Kept for a montage's destructor; the answers above come from weak
// references, so nothing needs forgetting.
inline void ForgetCurrentAudioObject(const TAudioObject*) {}
