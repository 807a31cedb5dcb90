#pragma once

#include "foundation/base/THook.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QObject;
class QAction;
class TRibbonControl;
class TWave;

// The Process tab's section "WaveProcess" of audio files: level,
// normalizing, fades with their shape menus, time and pitch, correction,
// loops, analysis and phase.
void BuildWaveProcessSection(TRibbonControl& ribbon);
// Shows the section for an audio file and hides it otherwise; true when shown.
bool ShowWaveProcessSection(TRibbonControl& ribbon, QObject* document);

// A fade shape chosen in the section's fade-in or fade-out menu, for the
// audio file: without a range to fade it warns and changes nothing, else the
// shape becomes the current one, the button takes its icon and the fade runs.
void ChooseWaveFadeShape(TRibbonControl& ribbon, TWave* document, bool fadeIn, int shape);
// The buttons of the fade commands, whose icons show the current shapes.
QAction* WaveFadeButtonAction(bool fadeIn);

// What the restoration service offers for the correction button: one
// command per correction method, in its order, and the default method.
struct TCorrectionMethods
{
  struct TMethod
  {
    int id = 0;
    QByteArray key;
    QString text;
    QString whatsThis;
  };
  QList<TMethod> methods;
  int defaultMethod = 0;
};

// The restoration service's side; the neutral answer offers no method.
class IWaveCorrectionMethodsHook
{
public:
  virtual ~IWaveCorrectionMethodsHook() = default;
  virtual TCorrectionMethods CorrectionMethods() const { return {}; }
};
// Main thread.
extern THook<IWaveCorrectionMethodsHook> g_waveCorrectionMethodsHook;
