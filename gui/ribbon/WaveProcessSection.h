#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QObject;
class QAction;
class TRibbonControl;
class TWave;

// The Process tab's section "WaveProcess" of audio files: level,
// normalizing, fades with their shape menus, time and pitch, correction,
// loops, analysis and phase.
void CreateWaveProcessSection(TRibbonControl& ribbon);
// Shows the section for an audio file and hides it otherwise; true when shown.
bool UpdateWaveProcessSection(TRibbonControl& ribbon, QObject* document);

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

// Where the correction button takes its methods from when the section is
// built: the restoration service sets its source in its install function
// and clears it in its removal; without one no method is offered. Main
// thread.
using TCorrectionMethodSource = std::function<TCorrectionMethods()>;
void SetCorrectionMethodSource(TCorrectionMethodSource source);
