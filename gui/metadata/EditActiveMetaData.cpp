/*
 * Runs a metadata editor on a copy of a file type record and, if something changed, stores the
 * result in the audio file or montage it came from. EditFileTypeMetaData picks the editor by
 * record type and reports whether the metadata changed; the two document commands build the
 * record, call it and write back. An audio file's edit is wrapped in an undo scope that ends
 * either committed or, once an MP3 file has been updated on disk, kept without a step.
 */
#include "gui/metadata/EditActiveMetaData.h"

#include "foundation/core/TFileName.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/Mp3TagsInPlace.h"
#include "gui/metadata/RunMetaDataDialog.h"
#include "model/audio/TMetaDataDocumentScope.h"
#include "model/document/TWave.h"
#include "model/document/TWaveLiveEdits.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/file/DocumentVariables.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FileTypeHelpers.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

constexpr int kMpegLayer3Format = 8;
constexpr int kEditMetaData = 0;

int64_t WindowIdOf(QWidget* parent)
{
  // Plugin-style editors take a numeric window id, so the top-level window is used; 0 means there
  // is no parent.
  return parent ? int64_t(parent->window()->winId()) : 0;
}

} // namespace

bool EditFileTypeMetaData(QWidget* parent, TFileTypeInfo& record, int sampleRate,
                          const QSharedPointer<TContextualVariableSet>& variables)
{
  // Taken before an editor runs, since the format's own editor works directly on the record's
  // properties.
  const QByteArray before = record.properties.GetMetadata();
  if (record.type == kFileTypeWave) {
    const TAudioFileFormatConfig preset(record);
    QByteArray blob = before;
    const bool changed = RunMetaDataDialog(parent, preset, blob, AllMetaDataPages, false, record.options,
                                           sampleRate, variables);
    // Written back whatever the result, so a caller must go by the returned flag and not by the
    // record.
    record.properties.SetMetadata(blob);
    return changed;
  }
  if (!record.format || !record.format->metadata)
    return false;
  // A result other than 0 means the edit did not go through and counts as unchanged.
  if (record.format->metadata(WindowIdOf(parent), &record.properties, kEditMetaData, nullptr, nullptr) != 0)
    return false;
  const QByteArray after = record.properties.GetMetadata();
  if (record.formatId == kMpegLayer3Format)
    return RiffMetadata::GetId3v1Chunk(after) != RiffMetadata::GetId3v1Chunk(before) ||
           RiffMetadata::GetId3v2Chunk(after) != RiffMetadata::GetId3v2Chunk(before);
  return after != before;
}

bool EditWaveMetaData(QWidget* mainWindow, TWave& document)
{
  const auto variables = MakeDocumentVariables(EVariableUsage::kText, &document);
  const TMetaDataDocumentScope editing(&document);
  // The whole edit is one step: undo puts every value back at once.
  TWaveUndoScope step(document, TWaveUndoMemento::kMetaDataPart,
                      QCoreApplication::translate("TMainWorkspace", "Edit Meta-Data"));
  // A copy: leaving the editor without a change must not have touched the document.
  TFileTypeInfo edited = document.GetFileType();
  if (!EditFileTypeMetaData(mainWindow, edited, document.GetSampleRate(), variables))
    return false;
  TWaveLiveEdits(document).SetMetadata(edited.properties.GetMetadata(), edited.options);
  // Read again after SetMetadata, so the question and the file update use the metadata the
  // document now holds.
  const TFileTypeInfo& record = document.GetFileType();
  const TFileName file = document.GetFileName();
  if (record.formatId == kMpegLayer3Format && file.HasExtension(QStringLiteral("mp3"))) {
    const QByteArray blob = record.properties.GetMetadata();
    // Refusing the question and a failed update both fall through to the ordinary path, where the
    // edit stays in the document as an undo step to be saved later.
    if (OkCancel(Mp3InPlaceUpdateQuestion(blob)) && UpdateMp3TagsInPlace(file, blob)) {
      // The file holds the new tags already: nothing is left to save or undo.
      step.KeepWithoutStep();
      if (TAudioFile* audio = document.GetMainFile())
        audio->SetTouchOnClose(true);
      return true;
    }
  }
  step.Commit();
  document._SetChangedStatus(true);
  return true;
}

bool EditMontageMetaData(QWidget* mainWindow, TMontage& montage)
{
  const auto variables = MakeDocumentVariables(EVariableUsage::kText, &montage);
  const TMetaDataDocumentScope editing(&montage);
  // A reference into the montage's properties: SetMetadata below changes the montage itself, while
  // the editor works on the temporary record.
  TAudioFileFormatConfig& format = montage.Properties().outputFormat;
  TFileTypeInfo record;
  AssignFromFormat(record, format, false);
  if (!EditFileTypeMetaData(mainWindow, record, montage.GetSampleRate(), variables))
    return false;
  // Only the blob: the options the dialog shows stay the format's own.
  montage.ForgetCachedIsrc();
  format.SetMetadata(record.properties.GetMetadata());
  montage._SetChangedStatus(true);
  return true;
}
