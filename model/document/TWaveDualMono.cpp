// Stereo recordings opened from two mono files.
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"

#include <QMutexLocker>

void TWave::PairSecondMonoFile(TAudioFile* file, const TFileName& name)
{
  // The lock lasts to the end of the function, so other holders of this mutex never meet a
  // half-made pair.
  QMutexLocker lock(GetMutex());
  file->SetOwner(this);
  m_secondFile = file;
  m_fileCount = 2;
  ChannelSet().SetChannelCount(2);
  // Binary 11: one bit for each of the two channels.
  m_channelMask = 3;
  UpdateFileNameList(name, 1);
  m_fileType.properties.channels = 2;
  BuildChannelsFromFiles(true, -1);
}
