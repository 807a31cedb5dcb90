/*
 * Keeps two independent groups of settings, each a single shared object that is read from and
 * written to tagged streams. The constants at the end tie each group's name to its Read and Write,
 * which reach the object through its accessor.
 */
#include "model/montage/MontageCloningSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TMontageCloningSettings& MontageCloningSettings()
{
  // Built at the first call, so it exists for any caller, whatever the order in which the
  // program's static objects are built.
  static TMontageCloningSettings settings;
  return settings;
}

TMonCloningSettings& MonCloningSettings()
{
  static TMonCloningSettings settings;
  return settings;
}

void TMontageCloningSettings::Read(TTaggedInputStream& stream)
{
  importMontageMode = stream.GetValue(importMontageMode, "importMontageMode");
  importMarkers = stream.GetValue(importMarkers, "importMarkers");
  importEffects = stream.GetValue(importEffects, "importEffects");
  folderOfNewFiles = stream.GetValue(folderOfNewFiles, "folderOfNewFiles");
  oldLabelToIgnore = stream.GetValue(oldLabelToIgnore, "oldLabelToIgnore");
  newLabelToIgnore = stream.GetValue(newLabelToIgnore, "newLabelToIgnore");
}

void TMontageCloningSettings::Write(TTaggedOutputStream& stream) const
{
  // Each key must be spelled as in Read, or the stored value is not found again.
  stream.SetValue(importMontageMode, "importMontageMode");
  stream.SetValue(importMarkers, "importMarkers");
  stream.SetValue(importEffects, "importEffects");
  stream.SetValue(folderOfNewFiles, "folderOfNewFiles");
  stream.SetValue(oldLabelToIgnore, "oldLabelToIgnore");
  stream.SetValue(newLabelToIgnore, "newLabelToIgnore");
}

void TMonCloningSettings::Read(TTaggedInputStream& stream)
{
  // The keys differ from the field names, in capitals or, as with "pat", altogether; renaming a
  // field must leave its key alone.
  pattern = stream.GetValue(pattern, "pat");
  mode = stream.GetValue(mode, "Mode");
  margin = stream.GetValue(margin, "Margin");
  clipName = stream.GetValue(clipName, "ClipName");
  markers = stream.GetValue(markers, "Markers");
}

void TMonCloningSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(pattern, "pat");
  stream.SetValue(mode, "Mode");
  stream.SetValue(margin, "Margin");
  stream.SetValue(clipName, "ClipName");
  stream.SetValue(markers, "Markers");
}

namespace {

// The lambdas capture nothing and fetch the settings when they are called.
const TAutoSetting kMontageCloning(
    "MontageCloning", [](TTaggedInputStream& stream) { MontageCloningSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { MontageCloningSettings().Write(stream); });
const TAutoSetting kMonCloning(
    "MonCloning", [](TTaggedInputStream& stream) { MonCloningSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { MonCloningSettings().Write(stream); });

} // namespace
