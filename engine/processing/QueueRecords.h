#pragma once

#include <QtGlobal>

class TPlugin;

// Queue kinds: the master section's playback queue, and the background
// queues of rendering.
constexpr int kQueueKindMaster = 1;
constexpr int kQueueKindBackground = 2;

// The records that travel between a queue and its elements.

// The stream format handed down a chain when elements are opened: each
// element reads its input format and writes its output format in place.
struct TQueueFormat
{
  qint32 sampleRate = 44100;
  qint32 channels = 2;
  qint32 reserved = 0;
  qint32 flags = 16; // 16: at most two channels
};

// The four settings of an element (opcodes 27 and 28).
struct TElementSettings
{
  qint32 off = 0;
  qint32 muted = 0;
  qint32 mode = 0;
  qint32 channelProcessing = 0; // an EChannelProcessing
};

// How an element's channels are processed; the values belong to the elements.
using EChannelProcessing = int;
// Where an element sits in its owner's chain; -1 for none.
using EPluginLocation = int;
// Which editor host asks for an editor.
using EPluginUiContext = int;

// The object a playback start hands to every element; the queue keeps its
// own copy, made with Clone.
class TAudioQueueContextObject
{
public:
  virtual ~TAudioQueueContextObject() = default;
  virtual TAudioQueueContextObject* Clone() const = 0;
};

// The start information of a run (opcode 6). The queue only copies it; its
// values belong to the elements that read it.
struct TAudioQueueContext
{
  qint64 value1 = 0;
  qint64 value2 = 0;
  TAudioQueueContextObject* object = nullptr; // not owned by the record
  qint32 track = -1;
  quint8 byte1 = 0;
  quint8 byte2 = 0; // set: offline renders leave plug-in tails out
};

// What the creator of a multi-pass job gives the queue.
struct TQueuePassRecord
{
  void* pointer = nullptr;
  qint64 value1 = 0;
  qint64 value2 = 0;
  qint32 count = 1;
};

// Handed to elements of type 10 with opcode 67.
struct TQueuePassInfo
{
  TQueuePassRecord record;
  qint32 remaining = 0; // type-ten elements expected minus this one's index
  qint32 index = 0;     // among the type-ten elements, from 0
};

// Frames an element asks its queue to run through the elements after it
// (host request 4).
struct TInjectRequest
{
  float** samples = nullptr; // per channel; null for silence
  qint32 frames = 0;
  qint32 channels = 0;
  const TPlugin* source = nullptr;
  bool final = false;
};

// The chain's latency as host request 6 answers it.
struct TChainLatency
{
  double rateFactor = 1.0;
  qint32 latency = 0;
  float inputRate = 0;
  float outputRate = 0;
};

// The host callback through which an element asks its queue (request codes
// in EHostRequest). Runs on the thread of the element that calls it.
using CBQueueDispatcher = qint64 (*)(void* userData, TPlugin* handle, int request, void* data, int value,
                                     void* extra);

// Hands samples an element held back when it stops; the protocol passes none.
using FnCollectFlushedSamples = void (*)(void* data, float** samples, int frames, int channels);
