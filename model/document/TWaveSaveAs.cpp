// What the document framework asks an audio-file document when it is saved
// under a new name (the format to propose and the name and format chosen),
// and the template made of a document.
#include "foundation/core/TFile.h"
#include "foundation/core/TOverwritePolicy.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/RememberedSaveFormat.h"
#include "model/document/SaveAsDialogHook.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/TemplateDialogHook.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>

THook<ISaveAsDialogHook> g_saveAsDialogHook("model/document: save dialog of audio files");
THook<ITemplateDialogHook> g_templateDialogHook("model/document: template dialog");

bool ISaveAsDialogHook::SelectNameAndFormat(TWave&, TFileSelector& selector, const QString&, TSaveMode&, bool)
{
  return selector.Select();
}

std::shared_ptr<TFileFormat> TWave::FileFormat(const TSaveMode& mode, TFileName* name) const
{
  if (name && name != &m_saveName && !m_saveName.IsEmpty())
    *name = m_saveName;
  if (m_saveFormat && mode.kind != TSaveMode::kSave)
    return m_saveFormat;
  if (!m_saveFormat && mode.kind > TSaveMode::kSave && KeepsRememberedSaveFormat())
    return std::make_shared<TAudioFileFormatConfig>(RememberedSaveFormat());
  auto preset = std::make_shared<TAudioFileFormatConfig>(m_fileType);
  preset->SetSampleRate(GetSamplePattern().GetSampleRate());
  preset->SetBits(GetSamplePattern().Format().GetSignedBits());
  if (m_fileCount == 2)
    preset->SetChannelMode(kChannelModeDualMono);
  return preset;
}

TStatus TWave::CanSaveWithName(const TFileName& name, const TSaveMode& mode)
{
  if (TStatus usable = TAudioObject::CanSaveWithName(name, mode); !usable)
    return usable;
  if (TFile::IsWriteProtected(name))
    return TError{
        QCoreApplication::translate("QFile", "The file is write-protected and cannot be replaced.%1")
            .arg(name.FormatForMessage())};
  TOverwritePolicy ask(TOverwritePolicy::kAsk);
  // The user who does not let the existing file go ends the save.
  if (!TFile::CanWrite(name, ask, IsAttachedTo(name)))
    return TError::Cancelled();
  return {};
}

bool TWave::SelectNameAndFormatToSave(TFileSelector& selector, const QString& extension, TSaveMode& mode,
                                      bool canSaveCopy)
{
  return g_saveAsDialogHook->SelectNameAndFormat(*this, selector, extension, mode, canSaveCopy);
}

std::unique_ptr<TWaveTemplate> TWave::CreateTemplate(QString& name, bool& created)
{
  created = false;
  auto made = std::make_unique<TWaveTemplate>();
  if (!g_templateDialogHook->AskTemplate(*this, name, made->attachFormat, made->format))
    return nullptr;
  made->pattern = GetSamplePattern();
  made->format.LinkEncoding(nullptr);
  made->format.LinkAttributes(nullptr);
  created = true;
  return made;
}
