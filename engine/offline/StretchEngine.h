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

#include <cstddef>
#include <vector>

class TSampleCollector;
class TWave;
struct TStretchEdgeLines;
struct TTimeStretchJob;

// What the engine reads and where its output goes; both context pointers
// of a job point to one.
struct TStretchIoContext
{
  TWave* document = nullptr;
  frame_t rangeStart = 0;
  frame_t rangeEnd = 0; // the range's end plus one
  quint64 inputMask = 0;
  // The destination: receives each finished block (frames per channel) and
  // answers the frames written or a negative value on failure; null
  // buffers once at the end.
  int (*write)(void* user, float* const* buffers, int frames, int channels) = nullptr;
  void* writeUser = nullptr;
  // The destination's channels (for the writer: the engine hands it one
  // buffer per processed channel).
  quint64 outputMask = 0;
  // The largest magnitude StretchReadInput has seen.
  float peak = 0.f;
  // What StretchReadInput reads from (the external engine's input); not
  // owned, none reads silence.
  TSampleCollector* inputReader = nullptr;
  // Set by the engine for the time of a run.
  TStretchEdgeLines* edgeLines = nullptr;
};

struct TTimeStretchJob
{
  TTimeStretchJob() = default;
  // The standard callbacks with both contexts set to io, and every scalar
  // at its default (the envelopes and the channel mode stay).
  void UseStandardCallbacks(TStretchIoContext* io);

  // Memory offered to the external engine.
  void* (*allocate)(size_t size) = nullptr;
  void (*release)(void* memory) = nullptr;
  // Called once per processed block with the fraction done.
  int (*progress)(float fraction) = nullptr;
  // The external engine's input.
  int (*input)(TStretchIoContext* context, float** buffers, int frames) = nullptr;
  // Receives every processed block, and once more without buffers at the
  // end; answers the frames written or a negative value on failure.
  int (*output)(TStretchIoContext* context, float** buffers, int frames, int channels) = nullptr;
  TStretchIoContext* inputContext = nullptr;
  TStretchIoContext* outputContext = nullptr;
  qint64 sourceLength = 0;
  int channels = 0; // 1 or 2
  int sampleRate = 0;
  double timeFactor = 1.0;  // output duration / input duration
  double pitchFactor = 1.0; // frequency multiplier
  bool envelopeDrivesPitch = false;
  // Result: the frames delivered to the destination.
  qint64 framesWritten = 0;
  int rhythmAccuracy = 0; // external engine only
  int quality = 1;        // 0 quick, 1 standard
  bool audioQuantize = false;
  bool preserveFormants = false;
  int engine = 0; // 0 the external engine (none is installed), else the kit
  int mode = 200; // 200 ... 205
  bool useEnvelope = false;
  TEnvelopeSet envelopes; // only the first one is used
  int channelMode = 0;    // the read mode of the source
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

// Runs the job to its end. Refused: engine 0 (no external engine is
// installed; a preset can still ask for it, so the refusal says so), a time or pitch factor the kit does not
// handle, a range under 100 ms (the minimum-duration text on the main thread), a kit that cannot be made or a
// destination that fails. A cancelled run (the innermost progress bar's cancel, UserHasCancelled) ends
// normally with what was written so far: the caller asks.
TStatus RunTimeStretch(TTimeStretchJob& job);

// The standard callbacks.
void* StretchAlloc(size_t size);
void StretchFree(void* memory);
// Reports fraction x 1000 + StretchProgressOffset to the innermost
// progress bar; answers 1.
int StretchProgress(float fraction);
// Where a caller's 1000 steps begin on its bar; callers set it before a run.
extern qint64 StretchProgressOffset;
// 0 once the user cancelled; else `frames` frames of the input mask's
// channels (the first in buffer 0, the second in buffer 1), raising the
// context's peak.
int StretchReadInput(TStretchIoContext* context, float** buffers, int frames);
// The destination side: a processed block goes through the start crossfade
// and the hold-back line to the context's writer; without buffers the held
// frames are crossfaded into the source's last 20 ms and the writer is
// told the end. Answers the frames written.
int StretchWriteOutput(TStretchIoContext* context, float** buffers, int frames, int channels);
// The kit's read callback; user is the run's TStretchEdgeLines.
long StretchKitRead(float** buffers, long frames, void* user);

// The record handed to an external engine's hooks.
struct TExternalStretchParams
{
  int (*output)(TExternalStretchParams* params, float** buffers, int frames) = nullptr;
  int channels = 0;
  double sampleRate = 0;
  qint64 length = -1;
  int blockKind = 4;
  double timeFactor = 1.0;
  double pitchFactor = 1.0;
  float quality = 0.f;
  float audioQuantize = 0.f;
  float rhythmAccuracy = 0.f;
  float preserveFormants = 0.f;
  float unit = 1.f;
  qint64 reserved[2] = {0, 0};
  TTimeStretchJob* job = nullptr;
  qint64 reservedLast = 0;
};
// The external engine's two hooks; nothing in the program installs them.
using FnExternalStretchProcess = int (*)(TExternalStretchParams* params, float** buffers, int frames,
                                         int* framesOut);
using FnExternalStretchEnd = void (*)(TExternalStretchParams* params);
extern FnExternalStretchProcess ExternalStretchProcessHook;
extern FnExternalStretchEnd ExternalStretchEndHook;
// Fills the record from the job, with ForwardExternalOutput as its output.
TExternalStretchParams MakeExternalStretchParams(TTimeStretchJob& job);
// Always -1: there is no external engine to begin.
int ExternalStretchBegin(TExternalStretchParams* params);
// The process hook's answer (0 without one); the frames out are the frames
// given. A failure inside the hook becomes RaiseExternalStretchFailure's.
TStatus ExternalStretchProcess(TExternalStretchParams* params, float** buffers, int frames, int* framesOut,
                               int& answer);
TStatus ExternalStretchEnd(TExternalStretchParams* params);
// The error of a failure inside external code named "TimeStretch".
TError RaiseExternalStretchFailure();
// Hands an external engine's block to the job's output; 0, or -1 when the
// output failed.
int ForwardExternalOutput(TExternalStretchParams* params, float** buffers, int frames);

// A writer into memory: per channel, the frames in order.
struct TStretchMemoryOutput
{
  std::vector<std::vector<float>> channels;
  // Room for the frames a run is expected to write (its length times the
  // time factor), so that the channels are not copied as they grow.
  void Reserve(int channelCount, qint64 frames);
  static int Write(void* user, float* const* buffers, int frames, int channels);
};
