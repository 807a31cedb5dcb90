#pragma once

#include "model/audio/TAudioClipEnvelopeConfig.h"

#include <QList>
#include <QPointer>
#include <QVector>

class QAction;
class QComboBox;
class TAction;
class TRibbonControl;
class TRibbonGalleryGroup;
class TRibbonPanel;
class IRibbonClip;

// What the montage Fade tab keeps for fade-ins or for fade-outs: its shape
// gallery, the curve option the gallery draws, the fade preset and the
// seven shape commands with their shape codes.
struct TClipFadeRibbonData
{
  explicit TClipFadeRibbonData(bool fadeIn);

  QPointer<TRibbonGalleryGroup> shapeGallery; // set by the Fade tab
  int curveOption = 0;
  TAudioClipEnvelopeConfig preset;
  QList<TAction*> shapeCommands;
  QVector<int> shapeCodes; // shared by both forms
};

// The clip fade and envelope state the ribbon owns for its Envelope and Fade
// tabs: the fade data, the Envelope tab's selector, pan-law box and panels,
// and the envelope preset.
class TClipEnvelopeRibbonState
{
public:
  // Selector entries that are no envelope function.
  static constexpr int kHideAll = -100;

  explicit TClipEnvelopeRibbonState(TRibbonControl& ribbon);

  // Lists the fixed entries and the clip's effects with a level envelope,
  // and selects the clip's selected envelope (else "Hide All"). A selected
  // envelope the list does not hold is deselected.
  void FillEnvelopeSelector(IRibbonClip* clip);
  // Enables the Zoom and Level panels when the clip has the chosen envelope,
  // and the pan-law box for the pan envelope, showing the clip's law.
  void UpdateEnvelopeControls(IRibbonClip* clip);
  // Selects the chosen envelope on every audio clip of the active montage.
  void SelectEnvelopeFunction(int itemData);
  // The pan-law box's choice, for the focused clip of the active montage.
  void ChoosePanLaw(int law);

  TClipFadeRibbonData fadeIn;
  TClipFadeRibbonData fadeOut;
  TRibbonControl& ribbon;
  QPointer<QComboBox> selector;
  QPointer<QComboBox> panLaw;
  QPointer<QAction> panLawAction;
  TRibbonPanel* selectorPanel = nullptr;
  TRibbonPanel* zoomPanel = nullptr;
  TRibbonPanel* levelPanel = nullptr;
  TAudioClipEnvelopeConfig envelopePreset;
};

// The capture step of saving a clip envelope preset, which the ribbon's save
// commands take before they write it: the active montage view's focused clip
// gives its fade-in, fade-out or envelope; false abandons the save.
class TRibbonClipEnvelopeCapture
{
public:
  bool CapturePreset(TAudioClipEnvelopeConfig& preset);
};
