#pragma once

// The header of a Wave take while it is being recorded. The file output
// task finishes the header only when the take ends; until then this keeps
// its sizes (the root size, the "data" size, the sample count of "fact",
// or the ds64 sizes once the take has grown past 4 GiB) true to the whole
// frames already in the file, so that a copy taken, or a program killed,
// in the middle of a take leaves a Wave file that any reader opens. The
// updates are a few small positioned writes into the system's file cache:
// nothing waits for the disk on the recording thread.

#include "model/file/WaveSizeFields.h"

#include <QFile>
#include <QString>

#include <memory>

class TAudioFileFormatConfig;

class TTakeHeader
{
public:
  // None when the format does not write plain samples into a Wave file (an
  // encoded or non-Wave take keeps the header it has until it is finished)
  // or when the file's header cannot be read.
  static std::unique_ptr<TTakeHeader> Open(const QString& writtenName, const TAudioFileFormatConfig& format,
                                           int frameBytes);

  // Makes the header say the frames of dataBytes (whole frames only). False
  // when the sizes could not be written; the take goes on regardless, and
  // the repair at the next start still finds it.
  bool Update(qint64 dataBytes);
  qint64 DataOffset() const { return m_dataOffset; }

private:
  TTakeHeader() = default;

  QFile m_file;
  Riff::TSizeFields m_fields;
  qint64 m_dataOffset = 0;
  int m_frameBytes = 1;
};
