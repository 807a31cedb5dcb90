#pragma once
// Puts the format layer behind the physical audio file: the registry, the
// RIFF/WAVE and AU readers and writers. Called once at start-up, before the
// first file is opened (and by tests).
void InstallAudioFormats();
