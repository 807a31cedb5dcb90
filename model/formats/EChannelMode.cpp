/*
 * Turns channel mode numbers into translated texts for lists and preset titles, and picks out the
 * modes that yield one channel. Titles fall back to the long text for modes without wording of
 * their own, which also makes them empty for unknown numbers.
 */
#include "model/formats/EChannelMode.h"

#include <QCoreApplication>

namespace {
QString Audio(const char* text)
{
  return QCoreApplication::translate("Audio", text);
}
QString Tr(const char* text, const char* disambiguation = nullptr)
{
  // Context, text and disambiguation together form the lookup key, so changing one of them loses
  // the existing translation.
  return QCoreApplication::translate("TAudioFileFormatConfig", text, disambiguation);
}
} // namespace

QString ChannelModeText(int mode, bool shortForm)
{
  switch (mode) {
  case kChannelModeMatchInput:
    return Tr("Match Input Stream");
  case kChannelModeLeft:
    // The short form gives the left channel and the plain mono mix the same word; the other modes
    // ignore shortForm.
    return shortForm ? Audio("Mono") : Tr("Left Channel");
  case kChannelModeRight:
    return Tr("Right Channel");
  case kChannelModeMonoMix:
    return shortForm ? Audio("Mono") : Tr("Mono (Mix)");
  case kChannelModeMonoMix3dB:
    return Tr("Mono (Mix -3 dB)");
  case kChannelModeMonoMix6dB:
    return Tr("Mono (Mix -6 dB)");
  case kChannelModeStereo:
    return Audio("Stereo");
  case kChannelModeDualMono:
    return Audio("Dual Mono");
  case kChannelModeMultiMono:
    return Tr("Multi Mono");
  case kChannelModeMultiStereo:
    return Tr("Multi Stereo/Mono");
  case kChannelModeMultiChannel:
    return Tr("Multi Channel");
  default:
    return QString();
  }
}

QString ChannelModeTitlePart(int mode)
{
  switch (mode) {
  case kChannelModeLeft:
    return Tr("L-channel", "left short version");
  case kChannelModeRight:
    return Tr("R-channel", "right short version");
  case kChannelModeMonoMix:
    return Audio("Mono");
  case kChannelModeMonoMix3dB:
    return Tr("Mono-3dB");
  case kChannelModeMonoMix6dB:
    return Tr("Mono-6dB");
  // Needs its own case, because the fallback would put "Match Input Stream" into the title.
  case kChannelModeMatchInput:
    return QString();
  default:
    return ChannelModeText(mode, false);
  }
}

bool IsOneChannelMode(int mode)
{
  // Relies on the one-channel modes being the unbroken range 1 to 5; 0 and 6 give false.
  return mode >= kChannelModeLeft && mode <= kChannelModeMonoMix6dB;
}
