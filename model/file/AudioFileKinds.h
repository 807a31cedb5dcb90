#pragma once
// The kinds an audio file is opened and its peaks are kept as.

// The kind an open audio file keeps and is opened again with when its disk
// file moves (a save puts it aside and back).
enum class EAudioFileKind
{
  kUnset = -1, // the opener names none: it becomes kDefault
  kDefault = 103,
  kMemory = 106, // samples held in memory
};

// The peaks of an audio file: each kind has its own slot and peak file.
enum class EPeakFileKind
{
  kAudioFile, // slot 0, "gpk"
  kMontage,   // slot 1, "mpk": read through the montage
};
