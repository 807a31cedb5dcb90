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
// and the envelope preset. The tabs' builders (the montage view's folder)
// fill in the widgets and drive them.
class TClipEnvelopeRibbonState
{
public:
  // Selector entries that are no envelope function.
  static constexpr int kHideAll = -100;

  explicit TClipEnvelopeRibbonState(TRibbonControl& ribbon);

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
