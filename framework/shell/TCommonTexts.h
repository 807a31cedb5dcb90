#pragma once

#include <QString>

// Pre-translated texts shared by many subsystems. Filled once by the
// application object's constructor on the main thread; afterwards read-only,
// so any thread may read them.
struct TCommonTexts
{
  QString malformedWave;
  QString corruptedData;
  QString noData;
  QString alreadyBeingProcessed;
  QString namedAlreadyBeingProcessed; // %1: the document's title
  QString otherCategory;
  QString otherVendor;
  QString seriousPluginError; // %1: the plug-in's name
  QString mono, stereo, dualMono;
  QString bits8, bits16, bits20, bits24, bits32, bits32Float, bits64Float;
  QString dB, pan, hz, kHz;
  QString dash;
  QString failedMovePlayback;
  QString unknown;
  QString audioConnectionWarning;
  QString settingAppliedAtNextSession;

  void Fill();
};

const TCommonTexts& CommonTexts();
void FillCommonTexts();
