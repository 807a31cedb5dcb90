#include "gui/filebrowser/PreviewableAudioFile.h"

#include "gui/filebrowser/TFileAudioInfo.h"
#include "model/formats/FormatRegistry.h"

#include <QFileInfo>

bool IsPreviewableAudioFile(const TFileAudioInfo& info)
{
  if (info.SampleRate() == 0)
    return false;
  // A whole extension of the list, never part of one or an empty one.
  const QString extension = QFileInfo(info.Title()).suffix();
  return !extension.isEmpty() && IsKnownExtension(extension);
}
