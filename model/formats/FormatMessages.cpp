/*
 * Builds the user-visible error texts of the format readers and writers. Each function translates
 * its text at the time of the call, so a change of language takes effect without any refresh. The
 * texts keep the $APP_NAME$ marker, which is not replaced here. The three texts shared with the
 * application go through one helper that prefers the application's version;
 * UnsupportedResolutionText() differs from the others in that it also decides whether there is an
 * error.
 */
#include "model/formats/FormatMessages.h"

#include "foundation/core/TFileName.h"
#include "framework/shell/TCommonTexts.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/FioCapabilities.h"
#include "model/file/TRegisteredAudioFileFormat.h"

#include <QCoreApplication>

namespace {
// The text serves as lookup key in the "QFile" context, so changing its wording loses the
// translation and shows the English text.
QString Shared(const QString& common, const char* text)
{
  // Before the application filled its texts (tools, tests) the same text is
  // translated here, so that no reader error becomes silent.
  return common.isEmpty() ? QCoreApplication::translate("QFile", text) : common;
}
} // namespace

QString MalformedWaveText()
{
  return Shared(CommonTexts().malformedWave,
                "There seems to be something wrong with the format of this WAVE file. It can not be opened. "
                "Most probably, the application that created this file is responsible. For security reasons, "
                "$APP_NAME$ will not open a file that is not perfectly formatted.");
}

QString CorruptedDataText()
{
  return Shared(CommonTexts().corruptedData,
                "This Audio File seems to contain corrupted or damaged data. It can not be opened. Most "
                "probably, the application that created this file is responsible. For security reasons, "
                "$APP_NAME$ will not open a file that is not perfectly formatted.");
}

QString NoDataText()
{
  return Shared(
      CommonTexts().noData,
      "This Audio File seems to be corrupted. No data could be found in the file. Most probably, the "
      "application that created this file is responsible. For security reasons, $APP_NAME$ will not "
      "open a file that is not perfectly formatted.");
}

// The name is inserted after translating, so translators can place %1 where their sentence needs
// it.
QString UnrecognisedFormatText(const TFileName& name)
{
  return QCoreApplication::translate("QFile",
                                     "This audio format is not recognized by $APP_NAME$. The file can not be "
                                     "opened.\n\n(%1)")
      .arg(name.FormatForMessage());
}

QString DecodingFailedText()
{
  return QCoreApplication::translate("QFile", "Unknown error. The decoding could not be performed.");
}

QString NoMpegDriverText()
{
  return QCoreApplication::translate(
      "QFile",
      "You have tried to open a MPEG Layer-2 Audio File. However, $APP_NAME$ could not find a compatible "
      "driver on your system.\nEither there is no MPEG driver installed at all, or the driver is not "
      "capable of decoding this particular format.");
}

// Delegates the wording, so that the message stays the same wherever an unreadable variant is
// reported.
QString UnsupportedForReadingText(const TFileName& name)
{
  return VariantNotReadableText(name);
}

QString UnsupportedForWritingText()
{
  return QCoreApplication::translate(
      "QFile", "This file has a format that is not currently supported by $APP_NAME$ for writing.");
}

QString WriteFailedText()
{
  return QCoreApplication::translate("QFile",
                                     "The program was unable to write properly to this drive/partition. "
                                     "If this problem persists, please check the integrity of the disk, "
                                     "it might be damaged.");
}

QString FileTooLargeText()
{
  // RIFF sizes are 32-bit: the limit is 4 GB.
  return QCoreApplication::translate(
      "QFile", "The file has become too large: it is not possible to write files larger "
               "than 4 Gigabytes!");
}

QString UnsupportedResolutionText(const FIO_TFormatInfo* format, int bits)
{
  // A missing record or a format without restricted depths has nothing to object to. The null
  // check must come first, as the other two look into the record. An empty result means the audio
  // can be written, so callers test for emptiness and not for a particular text.
  if (!format || !HasRestrictedBitDepths(format) || SupportsBitDepth(format, bits))
    return QString();
  return QCoreApplication::translate("QFile",
                                     "The file format \"%1\" does not support this resolution (\"%2\")")
      .arg(QString::fromUtf8(format->name), SampleFormatBitsText(bits));
}
