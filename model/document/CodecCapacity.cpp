/*
 * Puts a channel count and a sample rate to the codec's own check and throws a translated message
 * when either comes back changed.
 */
#include "model/document/CodecCapacity.h"

#include "foundation/core/TException.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

} // namespace

void RefuseWhatTheCodecDoesNotHold(const FIO_TFormatInfo& codec, const QString& file, int channels, int rate)
{
  if (!codec.encoderCan)
    return;
  // The codec conforms the values to what it writes: one it changes is one
  // it cannot write.
  int32_t heldRate = rate;
  // The check writes through its pointers, so it gets copies and the requested values stay
  // available for comparison and message.
  int32_t heldChannels = channels;
  codec.encoderCan(&heldRate, &heldChannels);
  const QString format = QString::fromUtf8(codec.name);
  // Channels are compared first: when both values change, only the channel count is reported.
  if (heldChannels != channels)
    throw TException(Tr("The file \"%1\" cannot be saved: the format \"%2\" does not hold %3 channels.")
                         .arg(file, format)
                         .arg(channels));
  if (heldRate != rate)
    throw TException(
        Tr("The file \"%1\" cannot be saved: the format \"%2\" does not hold a sample rate of %3 Hz.")
            .arg(file, format)
            .arg(rate));
}
