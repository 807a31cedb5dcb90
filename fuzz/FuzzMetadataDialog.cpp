// Fuzz entry of the metadata dialog and window over a blob of a file: the
// dialog splits it into its pages, fills them and collects them back, the
// window describes it; and the UMID files the dialog loads.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/MetaDataSummaryText.h"
#include "gui/metadata/MetaDataTexts.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/TAudioFileFormatConfig.h"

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
