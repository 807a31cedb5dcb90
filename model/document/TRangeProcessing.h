#pragma once
// What TWaveRangeProcessing::ProcessRangeToFile is asked to do: which range and channels of
// the document to read, the block callback that processes them, the format
// of the written file and where the result goes afterwards.
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"
#include "framework/appkit/TFilePlacement.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TChannelSet.h"
#include "model/document/TSampleBlock.h"
#include "model/document/TWaveRangeProcessing.h"

#include <QString>

class TAudioFileFormatConfig;
class TWave;

struct TRangeProcessing
{
  // The written file's format (copied); none: the document's own pattern in
  // the processing format (32-bit float).
  const TAudioFileFormatConfig* format = nullptr;
  TChannelSet channels;
  frame_t first = 0;
  frame_t last = -1;
  // Frames of context read before and after the range (silence beyond the
  // document's ends).
  qint32 margin = 0;
  qint64* writtenCount = nullptr;
  // None: CopyThroughBlock.
  TBlockCallback callback = nullptr;
  int outputRate = -1;     // -1: the document's rate
  int outputChannels = -1; // -1: the input's count; ignored for CopyThroughBlock
  void* user = nullptr;
  // The progress bar's text and the undo step's name.
  QString progressText;
  // A named file to write instead of a temporary result.
  TFileName outputFileName;
  TExternalProgress progress = nullptr;
  void* progressUser = nullptr;
  // The result becomes a new document (placed at the placement) instead of
  // replacing the range.
  bool newDocument = false;
  TFilePlacement placement;
  // Out, with newDocument: the new document. The project takes it when it
  // is shown (see IRenderedAudioHook); otherwise it is the caller's.
  TWave** createdDocument = nullptr;
  // 1: mid/side editing (read as mid and side, written back as left and
  // right); 0: as it stands.
  int readMode = 0;
  int finishValue = 0;
  // Commit the written file even when no frame was written.
  bool keepFile = false;
  // The named file is done once it is whole under its name, as a copy of
  // it would be (a batch's converted copy of a file it leaves untouched):
  // its end does not wait until the data are on the disk.
  bool doneWhenWhole = false;
  int taskOption = 0;
  bool recordUndo = false;
  // The document's markers stay where they are whatever the result's length.
  bool markersStay = false;
  bool reselect = false;
  TFileNameList* writtenNames = nullptr;
};
