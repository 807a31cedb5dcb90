#pragma once
// The time-stretch and pitch-shift engine: changes the duration and pitch
// of a range of an audio document offline, block by block, through the
// stretching kit (TStretchKit), and hands every processed block to the
// caller's writer. Around the kit it reads the source on past the range
// (into silence behind the file), crossfades the result from the
// unprocessed source over its first 10 ms and into it over its last 20 ms,
// makes the output exactly (int64)(length x time factor) frames long,
// follows a modulation envelope for the time, pitch or formant factor, and
// reports progress with cancel. Runs on its caller's thread.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TEnvelopeSet.h"

#include <vector>

class TWave;

// What the engine reads and where its output goes.
struct TStretchIoContext
{
  TWave* document = nullptr;
  frame_t rangeStart = 0;
  frame_t rangeEnd = 0; // exclusive
  quint64 inputMask = 0;
  // Receives each processed block (frames per channel); answers the frames
  // written or a negative value on failure. Null buffers: the end.
  int (*write)(void* user, float* const* buffers, int frames, int channels) = nullptr;
  void* writeUser = nullptr;
};

struct TTimeStretchJob
{
  TStretchIoContext* io = nullptr;
  // Fraction done; false cancels (the run then ends normally with what was
  // written so far).
  bool (*progress)(void* user, double fraction) = nullptr;
  void* progressUser = nullptr;
  qint64 sourceLength = 0;
  int channels = 0; // 1 or 2
  int sampleRate = 0;
  double timeFactor = 1.0;  // output duration / input duration
  double pitchFactor = 1.0; // frequency multiplier
  bool envelopeDrivesPitch = false;
  int rhythmAccuracy = 0; // external engine only
  int quality = 1;        // 0 quick, 1 standard
  bool audioQuantize = false;
  bool preserveFormants = false;
  int engine = 1; // 0 the external engine (not available), else the kit
  int mode = 200; // 200 ... 205
  bool useEnvelope = false;
  TEnvelopeSet envelopes; // only the first one is used
  int channelMode = 0;    // the read mode of the source
  // Results.
  qint64 framesWritten = 0;
  bool cancelled = false;
};

// The time and pitch factors the kit is known to handle: three octaves
// either way (the pitch bend's 36 semitones), and an eighth to eight times
// the duration. Beyond them its buffers grow without end or overflow.
constexpr double kLowestStretchFactor = 0.125;
constexpr double kHighestStretchFactor = 8.0;
bool IsHandledStretchFactor(double factor);

// Brings the engine choices that a stretching preset stores into those its
// dialogs offer: quality 0 (quick) or 1 (standard), mode 200 ... 205, engine
// 0 or 1, rhythm accuracy -5 ... 5.
void BoundStretchChoices(int& quality, int& rhythmAccuracy, int& engine, int& mode);

// Runs the job to its end. Refused: engine 0 ("not available"), a time or
// pitch factor the kit does not handle, a range under 100 ms (the
// minimum-duration text), a kit that cannot be made or a writer that fails.
TStatus RunTimeStretch(TTimeStretchJob& job);

// A writer into memory: per channel, the frames in order.
struct TStretchMemoryOutput
{
  std::vector<std::vector<float>> channels;
  static int Write(void* user, float* const* buffers, int frames, int channels);
};
