#pragma once
// The segment kind of audio-file documents: one channel of a physical audio
// file. A segment is a user of its file for as long as it exists, so a file
// is only deleted once no segment (of any document or undo step) reads it.
#include "model/document/TAbstractAudioFileSegment.h"

class TAudioFile;

class TAudioFileSegment : public TAbstractAudioFileSegment
{
public:
  TAudioFileSegment(TAudioFile* file, frame_t offset, frame_t length, int channelIndex);
  TAudioFileSegment(const TAudioFileSegment& other);
  ~TAudioFileSegment() override;

  bool IsEqual(const TAbstractAudioFileSegment& other) const override;
  bool IsContiguousWith(const TAbstractAudioFileSegment& next) const override;

  int GetChannelIndex() const override { return m_channelIndex; }
  TAudioFile* GetFile() const { return m_file; }

  int m_channelIndex = 0;

private:
  TAudioFile* m_file;
};
