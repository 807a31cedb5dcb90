// Fuzz entries of the metadata dialog and window over a blob of a file: the
// dialog splits it into its pages, fills them and collects them back, the
// window describes it; the UMID files the dialog loads; and the metadata
// presets, stored as the default of new files, written into a file with a
// document's metadata as a template and shown by the dialog.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "fuzz/FuzzSeeds.h"

#include "foundation/core/TFile.h"
#include "foundation/variables/TContextualVariableSet.h"

#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/MetaDataSummaryText.h"
#include "gui/metadata/MetaDataTexts.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "model/file/TFileTypeInfo.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TPseudoConfig.h"
#include "model/metadata/riff/DefaultMetaData.h"
#include "model/metadata/riff/MetaDataChunkBuilder.h"

void FuzzMetadataDialog(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  UmidOfFileBytes(bytes.left(150));
  XmlDecoded(QString::fromUtf8(bytes));
  BlobChunks(bytes);
  TFileTypeInfo record(3, 3);
  record.properties.SetMetadata(bytes);
  QPixmap picture;
  DescribeFileTypeMetaData(record, &picture);
  QByteArray blob = bytes;
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  const TAudioFileFormatConfig preset(record);
  TRiffMetaDataDialog dialog(nullptr, preset, blob, AllMetaDataPages, false, options, 48000, nullptr);
  dialog.CollectMetaData();
  dialog.ClearAllPages();
  dialog.CollectMetaData();
}

void FuzzMetadataPreset(const uint8_t* data, size_t size)
{
  // The preset stored as the default metadata of new WAVE files.
  TAudioFileFormatConfig wave;
  TPseudoConfig stored(&wave, TPseudoConfig::EKind::kAttributes);
  const QByteArray bytes = SealedTaggedStream(data, size);
  const TFileName file(stored.UserFolder() + QStringLiteral("Intern/Default.dat"));
  TFile::EnsurePath(file);
  TFile::SaveFile(file, bytes);
  EmptyDefaultMetaDataCache();
  const QByteArray blob = GetDefaultMetaData(wave);
  // What was read writes back the same.
  TAudioFileFormatConfig owner;
  TPseudoConfig read(&owner, TPseudoConfig::EKind::kAttributes);
  if (read.FromBytes(bytes)) {
    TAudioFileFormatConfig ownerAgain;
    TPseudoConfig again(&ownerAgain, TPseudoConfig::EKind::kAttributes);
    if (read.GetBlob() != blob || !again.FromBytes(read.ToBytes()) || again.GetBlob() != blob)
      FuzzCheckFailed("a metadata preset does not write back what was read");
  }
  // A file written with a preset that keeps metadata takes the default, with
  // the document's metadata merged in as a template, and the other way round.
  static const QByteArray own = OwnMetadataBlob(false);
  TContextualVariableSet context;
  context.SetDestFileName(QStringLiteral("/out/take.wav"));
  for (const QByteArray* document : {&own, &blob}) {
    TAudioFileFormatConfig preset;
    preset.SetMetadataMode(2);
    if (document != &own)
      preset.SetMetadata(own);
    TMetaDataChunkList header;
    TMetaDataChunkList trailing;
    Riff::BuildMetaDataChunks(preset, header, trailing, &context, true, *document);
  }
  // The metadata dialog shows its fields and collects them back.
  QByteArray shown = blob;
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  TRiffMetaDataDialog dialog(nullptr, wave, shown, AllMetaDataPages, false, options, 48000, nullptr);
  dialog.CollectMetaData();
}
