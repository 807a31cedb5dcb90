/*
 * Keeps the one options record and moves it to and from the tagged settings stream. The setting
 * object ties both functions to the group, so reading and writing go through the same record that
 * the batch window changes. The core usage is left out of both.
 */
#include "gui/batch/BatchConvertOptions.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace {
const TAutoSetting kBatchConvertSetting(
    "BatchConvert",
    [](TTaggedInputStream& stream) { ReadBatchConvertOptions(stream, BatchConvertOptions()); },
    [](TTaggedOutputStream& stream) { WriteBatchConvertOptions(stream, BatchConvertOptions()); });
} // namespace

TBatchConvertOptions& BatchConvertOptions()
{
  static TBatchConvertOptions options;
  return options;
}

void ReadBatchConvertOptions(TTaggedInputStream& stream, TBatchConvertOptions& options)
{
  TTaggedSectionScope section(stream, "options");
  if (!section.Exists())
    return;
  options.autoStart = stream.GetValue(false, "as");
  options.autoRemove = stream.GetValue(false, "ar");
  options.stopOnError = stream.GetValue(true, "se");
  options.throughMasterSection = stream.GetValue(false, "ms");
  // Reset first, so that keys absent from the stored scheme do not keep values from before.
  options.namingScheme = TNamingSchemeConfig();
  options.namingScheme.ReadSection(stream, "nsh");
}

void WriteBatchConvertOptions(TTaggedOutputStream& stream, const TBatchConvertOptions& options)
{
  TTaggedSectionScope section(stream, "options");
  stream.SetValue(options.autoStart, "as");
  stream.SetValue(options.autoRemove, "ar");
  stream.SetValue(options.stopOnError, "se");
  stream.SetValue(options.throughMasterSection, "ms");
  options.namingScheme.WriteSection(stream, "nsh");
}
