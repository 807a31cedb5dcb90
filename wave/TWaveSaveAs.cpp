// What the document framework asks an audio-file document when it is saved
// under a new name: the format to propose and the name and format chosen.
#include "audio/formats/TAudioFileFormatConfig.h"
#include "platform/zid/TFileSelector.h"
#include "platform/zid/TSaveMode.h"
#include "wave/RememberedSaveFormat.h"
#include "wave/SaveAsDialogHook.h"
#include "wave/TWave.h"

THook<ISaveAsDialogHook> g_saveAsDialogHook("wave: save dialog of audio files");

bool ISaveAsDialogHook::SelectNameAndFormat(TWave&, TFileSelector& selector, const QString&, TSaveMode&, bool)
{
  return selector.Select();
}

std::shared_ptr<TFileFormat> TWave::FileFormat(const TSaveMode& mode, TFileName* name) const
{
  // A caller may pass m_saveName itself, which needs no copy; with no remembered name the caller's
  // text stays as it was.
  if (name && name != &m_saveName && !m_saveName.IsEmpty())
    *name = m_saveName;
  // A plain save skips both remembered formats and describes the document's own file type, so a
  // format chosen earlier can't change what it writes.
  if (m_saveFormat && mode.kind != TSaveMode::kSave)
    return m_saveFormat;
  if (!m_saveFormat && mode.kind > TSaveMode::kSave && KeepsRememberedSaveFormat())
    return std::make_shared<TAudioFileFormatConfig>(RememberedSaveFormat());
  auto preset = std::make_shared<TAudioFileFormatConfig>(m_fileType);
  // Rate and bits come from the samples as they are now, in place of those in m_fileType.
  preset->SetSampleRate(GetSamplePattern().GetSampleRate());
  preset->SetBits(GetSamplePattern().Format().GetSignedBits());
  // A document made of two files is proposed as dual mono again.
  if (m_fileCount == 2)
    preset->SetChannelMode(kChannelModeDualMono);
  return preset;
}

bool TWave::SelectNameAndFormatToSave(TFileSelector& selector, const QString& extension, TSaveMode& mode,
                                      bool canSaveCopy)
{
  return g_saveAsDialogHook->SelectNameAndFormat(*this, selector, extension, mode, canSaveCopy);
}
