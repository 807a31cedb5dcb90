/*
 * Loads and saves the single record of the add-folder choices and works out the file mask from it.
 * The setting object binds the reader and the writer to that record, which is created on first
 * use.
 */
#include "gui/batch/BatchTasksSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {
const TAutoSetting kBatchTasksSetting(
    "BatchTasks", [](TTaggedInputStream& stream) { ReadBatchTasksSettings(stream, BatchTasksSettings()); },
    [](TTaggedOutputStream& stream) { WriteBatchTasksSettings(stream, BatchTasksSettings()); });
} // namespace

// A typed mask wins once trimmed: " take* " gives "take*". A blank mask falls back on the
// extension, so "wav" gives "*.wav", and with both empty the result is "*".
QString TBatchTasksSettings::EffectiveMask() const
{
  if (!mask.trimmed().isEmpty())
    return mask.trimmed();
  return extension.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + extension;
}

TBatchTasksSettings& BatchTasksSettings()
{
  static TBatchTasksSettings settings;
  return settings;
}

void ReadBatchTasksSettings(TTaggedInputStream& stream, TBatchTasksSettings& settings)
{
  // A fresh record supplies the fallback values, so they are stated only in the struct.
  const TBatchTasksSettings defaults;
  settings.addFolder = stream.GetValue(defaults.addFolder, "addFolder");
  settings.subFolders = stream.GetValue(defaults.subFolders, "subFolders");
  settings.extension = stream.GetValue(defaults.extension, "ext2");
  settings.mask = stream.GetValue(defaults.mask, "mask");
  settings.previewSeconds = stream.GetValue(defaults.previewSeconds, "PreviewTimeAsSec");
  settings.autoClosePreview = stream.GetValue(defaults.autoClosePreview, "AutoClosePreview");
}

void WriteBatchTasksSettings(TTaggedOutputStream& stream, const TBatchTasksSettings& settings)
{
  stream.SetValue(settings.addFolder, "addFolder");
  stream.SetValue(settings.subFolders, "subFolders");
  stream.SetValue(settings.extension, "ext2");
  stream.SetValue(settings.mask, "mask");
  stream.SetValue(settings.previewSeconds, "PreviewTimeAsSec");
  stream.SetValue(settings.autoClosePreview, "AutoClosePreview");
}
