#pragma once
// The command "Loudness Meta Normalizer...": the dialog over a montage,
// then the measuring passes in the background under a progress window with
// a Stop, then the gains of the clips and of the montage in one undo step,
// the master section's gain, and the report in a log window when asked
// for. A stopped run changes nothing; a test run changes nothing and opens
// the dialog again with its report beside it.

#include <QString>

class QWidget;
class TMontage;

// Returns once the passes have started; their end comes on the main loop.
void RunMontageMetaNormalizer(QWidget* parent, TMontage& montage, QWidget* logWindow = nullptr);

// The report's window (not shown): "<montage> - Loudness Meta-Normalizer
// Result", 1200 × 600.
QWidget* NewMetaNormalizerLogWindow(QWidget* parent, const QString& montageTitle, const QString& html);
