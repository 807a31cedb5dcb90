#pragma once

// The two settings groups of montage copies, "MontageCloning" and
// "MonCloning", kept with the application settings. Nothing reads them
// beyond keeping them: a missing key keeps the current value. Main thread.

#include "foundation/core/TFileName.h"

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TMontageCloningSettings
{
  int importMontageMode = 0;  // "importMontageMode"
  bool importMarkers = true;  // "importMarkers"
  bool importEffects = false; // "importEffects"
  TFileName folderOfNewFiles; // "folderOfNewFiles"
  QString oldLabelToIgnore;   // "oldLabelToIgnore"
  QString newLabelToIgnore;   // "newLabelToIgnore"

  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

struct TMonCloningSettings
{
  TFileName pattern;     // "pat"
  int mode = 5;          // "Mode"
  int margin = 3;        // "Margin"
  bool clipName = false; // "ClipName"
  bool markers = true;   // "Markers"

  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

TMontageCloningSettings& MontageCloningSettings();
TMonCloningSettings& MonCloningSettings();
