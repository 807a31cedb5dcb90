#pragma once
// What the two loop windows share: their number controls and the
// crossfade indicator "%1 ms (%2 Samples)".
#include "engine/loops/TLoopTuner.h"

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;
class TDecimalNumberEditControl;
class TNumericEditControl;

TDecimalNumberEditControl* LoopNumberControl(QWidget* parent, const char* name, double minimum,
                                             double maximum, int decimals, const QString& suffix = QString());

// The first step of a loop tool's Apply: with the Mid/Side display shown,
// "This tool can't be used in Mid/Side edit mode" and true.
bool WarnMidSideMode(int displayType);

// The length the percentage of the loop gives, before the crossfade's own
// limits; empty without a loop or with the crossfade off.
void UpdateXFadeIndicator(TLoopTuner& host, bool hasLoop, const QGroupBox& group,
                          const TNumericEditControl& length, QLabel& label);
