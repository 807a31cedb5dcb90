#pragma once
// Creating audio-file documents for other parts of the program: empty ones
// like a pattern or another document, ones opened over a physical file, and
// copying the audio of one document into another.
#include "model/audio/AudioTypes.h"
#include "model/file/AudioFileKinds.h"

#include <QString>

#include <memory>

class TAudioFile;
class TFileName;
class TMarkerSequence;
class TSamplePattern;
class TWave;

// An empty document; a non-interleaved left-right pattern keeps its audio
// as two mono files.
TWave* NewWaveFromPattern(const TSamplePattern& pattern, const QString& title);
// An empty untitled document with the other's pattern and file layout.
TWave* NewWaveLike(const TWave& other);

// A new document holding the audio of first ... last of the source (copy
// flags and channel mask as TWave's range copy takes them).
TWave* NewWaveFromRange(TWave& source, const QString& name, bool toStereo, frame_t first, frame_t last,
                        int copyFlags, quint64 channelMask);
// The bits of the temporary processing format (32-bit float) in which edits
// write the samples they compute.
constexpr int kTemporaryWaveBits = -32;

// A scratch document named "$temp" over a new file at the path, with room
// for the frames; nothing of it counts as saved.
TWave* CreateTemporaryWave(const TFileName& path, EAudioFileKind createMode, frame_t frames, int channels,
                           int sampleRate, int bits);

// A document over the file. markers (may be null) become its markers and
// saved markers. With copyMode the file's audio is copied into a new
// untitled document of the pattern (or of the file's own), marked changed.
TWave* OpenWave(TAudioFile* file, const QString& name, std::unique_ptr<TMarkerSequence> markers, bool adopt,
                bool copyMode, const TSamplePattern* pattern = nullptr);

// Overwrites the destination's channels in the mask at position with the
// source's: the k-th chosen channel from the source's k-th channel, or all
// from channel 0 when the source has fewer channels than were chosen. A
// limit between 0 and the source's length first cuts the source down to
// it. Empties the source's channels.
void CopyChannelsFrom(TWave& destination, frame_t position, quint64 channels, TWave& source, frame_t limit);
