#pragma once
// The block cache through which an edit writes new audio into the file of a
// temporary document, one buffer per document; the edit's output iterators
// (one per channel) write into its blocks. Blocks go to the file as soon as
// the writing moves on to another block, and CompleteWriting puts the rest.
#include "foundation/core/TMultiFileBuffer.h"
#include "model/audio/AudioTypes.h"

class TWave;

class TFileWriteBuffer2 : public TMultiFileBuffer
{
public:
  explicit TFileWriteBuffer2(const TWave& document);

  // Makes the first frames of the document's file final; throws a TException
  // when they could not be written (a full disk).
  void CompleteWriting(frame_t frames);
  // The failure of a write that could not get its block.
  [[noreturn]] static void ThrowWriteError();

private:
  const TWave& m_document;
};
