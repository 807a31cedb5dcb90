#pragma once
// The batch conversion's options, one record for the application, kept in
// the settings group "BatchConvert" (section "options").
#include "engine/render/TNamingSchemeConfig.h"

class TTaggedInputStream;
class TTaggedOutputStream;

struct TBatchConvertOptions
{
  bool autoStart = false;  // "as": start converting when files are dropped
  bool autoRemove = false; // "ar": a done task leaves the list
  bool stopOnError = true; // "se": the first failed task stops the run
  int coreUsage = 0;       // not stored
  // "ms": the files pass the master section's chain, as a rendering does.
  bool throughMasterSection = false;
  // "nsh": how the outputs are named; by default the source's own name.
  TNamingSchemeConfig namingScheme;
};

TBatchConvertOptions& BatchConvertOptions();

// A missing section leaves the record as it is; missing keys read as their defaults.
void ReadBatchConvertOptions(TTaggedInputStream& stream, TBatchConvertOptions& options);
void WriteBatchConvertOptions(TTaggedOutputStream& stream, const TBatchConvertOptions& options);
