/*
 * Looks up a fixed set of shared texts once and hands them out by reference. FillCommonTexts
 * writes the one process-wide record through Fill, and CommonTexts reads that record without a
 * lock, so the fill must be finished before another thread reads. Until then the texts are empty.
 */
#include "framework/shell/TCommonTexts.h"

#include <QCoreApplication>

namespace {

TCommonTexts s_texts;

// The context and the source text together form the key of a translation. Changing either at a
// call site without updating the translation files makes the lookup miss, and the source text is
// shown instead.
QString Tr(const char* context, const char* text)
{
  return QCoreApplication::translate(context, text);
}

} // namespace

const TCommonTexts& CommonTexts()
{
  return s_texts;
}

void FillCommonTexts()
{
  s_texts.Fill();
}

// The texts are translated with whatever translators are installed at the moment of the call. One
// installed later changes nothing here until the record is filled again.
void TCommonTexts::Fill()
{
  // Fill does not replace $APP_NAME$ itself: the placeholder is part of the lookup key.
  malformedWave = Tr(
      "QFile", "There seems to be something wrong with the format of this WAVE file. It can not be opened. "
               "Most probably, the application that created this file is responsible. For security reasons, "
               "$APP_NAME$ will not open a file that is not perfectly formatted.");
  corruptedData =
      Tr("QFile", "This Audio File seems to contain corrupted or damaged data. It can not be opened. Most "
                  "probably, the application that created this file is responsible. For security reasons, "
                  "$APP_NAME$ will not open a file that is not perfectly formatted.");
  noData =
      Tr("QFile",
         "This Audio File seems to be corrupted. No data could be found in the file. Most probably, the "
         "application that created this file is responsible. For security reasons, $APP_NAME$ will not open "
         "a file that is not perfectly formatted.");
  alreadyBeingProcessed = Tr("QFile", "This file is already being processed.");
  namedAlreadyBeingProcessed = Tr("Common", "\"%1\" is already being processed.");
  otherCategory = Tr("Audio", "Other category");
  otherVendor = Tr("Audio", "Other vendor");
  seriousPluginError =
      Tr("Audio", "A serious error has occurred inside the plug-in \"%1\".\n$APP_NAME$ could "
                  "control it, but it would be best to save your work and restart $APP_NAME$.");
  mono = Tr("Audio", "Mono");
  stereo = Tr("Audio", "Stereo");
  dualMono = Tr("Audio", "Dual Mono");
  bits8 = Tr("Audio", "8 bit");
  bits16 = Tr("Audio", "16 bit");
  bits20 = Tr("Audio", "20 bit");
  bits24 = Tr("Audio", "24 bit");
  bits32 = Tr("Audio", "32 bit");
  bits32Float = Tr("Audio", "32 bit Float");
  bits64Float = Tr("Audio", "64 bit Float");
  dB = Tr("Audio", "dB");
  pan = Tr("Audio", "Pan");
  hz = Tr("Audio", "Hz");
  kHz = Tr("Audio", "kHz");
  // Not passed through the translation, so the separator is the same in each language.
  dash = QStringLiteral(" - ");
  failedMovePlayback = Tr("Common", "The playback position could not be moved.");
  unknown = Tr("Common", "Unknown");
  audioConnectionWarning =
      Tr("Common", "The audio connections are not valid. Please check the audio connection settings.");
  settingAppliedAtNextSession =
      Tr("Common", "This setting will take effect the next time $APP_NAME$ is started.");
}
