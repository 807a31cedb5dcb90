#pragma once
// Writing audio that a producer delivers block by block into a file through
// a file output task (decoding a compressed file into a cached copy, for
// one).
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TSampleBlock.h"

#include <QString>

#include <memory>
#include <vector>

class TAudioFile;
class TAudioFileFormatConfig;

// Fills at most TSampleBlock::kBlockFrames frames: the channel buffers when
// the produced pattern is non-interleaved 32-bit float, else the byte buffer
// with interleaved frames of the pattern (the other argument is null).
// fraction receives the share done (0 ... 1). Answers the frames produced:
// 0 when finished, negative on a failure.
using TAudioProducer = qint64 (*)(void* user, float* const* channels, char* bytes, qint64 value,
                                  double* fraction);

struct TAudioGeneration
{
  QString progressText;
  TSamplePattern pattern; // of the produced audio
  TAudioProducer producer = nullptr;
  void* producerUser = nullptr;
  qint64 producerValue = 0; // handed to every producer call
  // The file and its format; without a name a temporary file.
  TFileName outputFile;
  const TAudioFileFormatConfig* format = nullptr;
  QString title;              // of the output task
  frame_t expectedFrames = 0; // the frames the file is prepared for
  // The written audio opens as a new audio-file document.
  bool newDocument = false;
  // When given, receives the written file opened as an audio file.
  std::vector<std::unique_ptr<TAudioFile>>* openedFiles = nullptr;
  // An outer progress report (user data, 0, 0, fraction) instead of a bar.
  TExternalProgress progress = nullptr;
  void* progressUser = nullptr;
  // A file that received no frame is kept (else it is removed).
  bool keepFile = false;
};

// Runs the producer until it has finished and writes what it delivers.
// Success when production and the file's finishing succeeded (with the
// warnings of its metadata); a cancel (a cancelled error), a producer
// failure (its error, with its cause), a failed write or a file that could
// not be prepared or opened again fail with their error and leave no file.
// Nothing thrown leaves it.
TStatus GenerateAudioToFile(const TAudioGeneration& request);
