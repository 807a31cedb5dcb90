#pragma once
// The file filters of audio-file documents: what the open dialog offers and
// what the save dialog offers for a save mode.
#include "foundation/core/TFileNameFilterSet.h"

struct TFileWritingOptions;
struct TSaveMode;

// The built-in types, then every readable, visible registered format.
QString BuildWaveOpenFilter(TFileNameFilterSet& filters);
// Exporting through an MP2 encoder offers Wave only; otherwise every
// writable format.
QString BuildWaveSaveFilter(TFileNameFilterSet& filters, const TSaveMode& mode,
                            const TFileWritingOptions* writingOptions);
// The titles of the set's two extra entries.
QString AllKnownFileTypesFilterTitle(); // "{all}All known file types"
QString AnyFileTypeFilterTitle();       // "{any}Any type (*.*)"
