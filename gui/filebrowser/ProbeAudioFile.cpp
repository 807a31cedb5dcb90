#include "gui/filebrowser/ProbeAudioFile.h"

#include "foundation/core/TResult.h"
#include "framework/appkit/TDocManager.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileTypeInfo.h"

TAudioFileProbe ProbeAudioFile(const TFileName& name)
{
  TAudioFileProbe probe;
  TDocFactory* factory = WaveDocumentFactory();
  if (auto* wave = factory ? AudioFileOf(TDocManager::Instance().FindDocument(name, factory)) : nullptr) {
    wave->Media().GetMediaSamplePattern(probe.pattern);
    probe.frames = wave->GetLength();
    probe.formatId = wave->GetFileType().formatId;
    probe.bitRate = wave->GetFileType().properties.bitRate;
    // A document opened for a moment (a preview) stays, now that the file
    // lists rely on it.
    wave->SetHasLimitedLife(false);
    return probe;
  }
  const TStatus probed = ResultOf(QString(), [&] {
    TAudioFile file(nullptr);
    bool notRecognised = false;
    file.Open(name, false, nullptr, nullptr, 0, nullptr, nullptr, &notRecognised);
    probe.pattern = file;
    // A compressed file's stored count is of its coded frames, not of the
    // audio it decodes to.
    probe.frames = file.GetDecodedFrameCount();
    probe.formatId = file.GetFileType().formatId;
    probe.bitRate = file.GetFileType().properties.bitRate;
  });
  if (!probed) {
    probe = TAudioFileProbe();
    probe.failed = true;
  }
  return probe;
}
