// What the document framework asks an audio-file document when it is saved
// under a new name (the format to propose and the name and format chosen),
// and the template made of a document.
#include "foundation/core/TFile.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TOverwritePolicy.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/document/RememberedSaveFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/WaveDialogRequests.h"
#include "model/file/TAudioFile.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>

// The dialogs this file asks for.
const TSettingsRequestType<TSaveAsRequest> kSaveAsRequestType("model/document: save as");
const TSettingsRequestType<TTemplateRequest> kTemplateRequestType("model/document: audio file template");

std::shared_ptr<TFileFormat> TWave::FileFormat(const TSaveMode& mode, TFileName* name) const
{
  if (name && name != &m_saveState.name && !m_saveState.name.IsEmpty())
    *name = m_saveState.name;
  if (m_saveState.format && mode.kind != TSaveMode::kSave)
    return m_saveState.format;
  if (!m_saveState.format && mode.kind > TSaveMode::kSave && KeepsRememberedSaveFormat())
    return std::make_shared<TAudioFileFormatConfig>(RememberedSaveFormat());
  auto preset = std::make_shared<TAudioFileFormatConfig>(m_fileType);
  preset->SetSampleRate(GetSamplePattern().GetSampleRate());
  preset->SetBits(GetSamplePattern().Format().GetSignedBits());
  if (m_fileCount == 2)
    preset->SetChannelMode(kChannelModeDualMono);
  return preset;
}

TFileNameList TWaveSaver::SaveOutputNames(const TWave& document, const TFileName& name,
                                          const TFileFormat* format, const TSaveMode& mode)
{
  // Under its own name a document of two mono files writes each changed
  // channel back into its own file.
  if (mode.kind == TSaveMode::kSave && document.GetFileCount() == 2) {
    TFileNameList own;
    for (const TAudioFile* file : {document.GetMainFile(), document.GetSecondFile()})
      if (file && file->GetFile())
        own.append(file->GetFile()->GetFileName());
    return own;
  }
  const auto* preset = dynamic_cast<const TAudioFileFormatConfig*>(format);
  if (mode.channel > 0 || !preset || preset->ChannelMode() != kChannelModeDualMono ||
      document.GetChannelCount() < 2)
    return {name};
  QStringList names;
  TAudioFileFormatConfig::GetChannelModeFileNames(name.qString(), names, kChannelModeDualMono);
  TFileNameList outputs;
  for (const QString& output : names)
    outputs.append(TFileName(output));
  return outputs;
}

TStatus TWaveSaver::CanWriteSaveOutputs(TWave& document, const TFileNameList& names,
                                        const TFileFormat* format, const TSaveMode& mode,
                                        TOverwritePolicy& policy)
{
  // Once the user let the first file go, the second of the pair goes with
  // it: it is not collected or asked for again.
  TOverwritePolicy rest(TOverwritePolicy::kAcceptSilently, 2);
  TOverwritePolicy* current = &policy;
  for (const TFileName& output : names) {
    if (TStatus usable = document.TAudioObject::CanSaveWithName(output, format, mode); !usable)
      return usable;
    if (TFile::IsWriteProtected(output))
      return TError{
          QCoreApplication::translate("QFile", "The file is write-protected and cannot be replaced.%1")
              .arg(output.FormatForMessage())};
    // The user who does not let the existing file go ends the save.
    if (!TFile::CanWrite(output, *current, document.IsAttachedTo(output)))
      return TError::Cancelled();
    if (current == &policy && (policy.GetMode() == TOverwritePolicy::kCollect || policy.GetMode() == 3))
      current = &rest;
  }
  return {};
}

TStatus TWave::CanSaveWithName(const TFileName& name, const TFileFormat* format, const TSaveMode& mode)
{
  // The chosen name is checked as well, though a pair of mono files writes
  // nothing under it: it may not be a folder or another open document.
  if (TStatus usable = TAudioObject::CanSaveWithName(name, format, mode); !usable)
    return usable;
  TOverwritePolicy ask(TOverwritePolicy::kAsk);
  return TWaveSaver::CanWriteSaveOutputs(*this, TWaveSaver::SaveOutputNames(*this, name, format, mode),
                                         format, mode, ask);
}

bool TWave::SelectNameAndFormatToSave(TFileSelector& selector, const QString& extension, TSaveMode& mode,
                                      bool canSaveCopy)
{
  TSaveAsRequest request(*this, selector, extension, mode, canSaveCopy);
  const bool chosen = g_interaction->EditSettings(request);
  return request.asked ? chosen
                       : TDocument::SelectNameAndFormatToSave(selector, extension, mode, canSaveCopy);
}

std::unique_ptr<TWaveTemplate> TWaveSaver::CreateTemplate(TWave& document, QString& name, bool& created)
{
  created = false;
  auto made = std::make_unique<TWaveTemplate>();
  TTemplateRequest request(document, name, made->attachFormat, made->format);
  if (!g_interaction->EditSettings(request))
    return nullptr;
  made->pattern = document.GetSamplePattern();
  made->format.LinkEncoding(nullptr);
  made->format.LinkAttributes(nullptr);
  created = true;
  return made;
}
