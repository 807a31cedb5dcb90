#pragma once
// What a format preset takes from the document it is about to write: an
// audio-file document's file type record and stream, or a montage's stream
// and metadata. The documents fill one of these, so that presets need not
// know the document classes.
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>

struct TFormatMatchSource
{
  enum EKind
  {
    kAudioFile,
    kMontage,
  };
  EKind kind = kAudioFile;
  // Audio files: the document's file type record, and whether a physical
  // file stands behind it yet.
  TFileTypeInfo fileType;
  bool hasPhysicalFile = false;
  // Montages: the metadata blob to write, and the format of the montage's
  // own output preset, whose editor gave the blob its layout.
  QByteArray montageMetadata;
  int montageMetadataFormat = kFileTypeWave;
  // Channels, sample format and rate of the document.
  TSamplePattern stream;
};
