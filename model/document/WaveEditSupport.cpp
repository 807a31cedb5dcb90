#include "model/document/WaveEditSupport.h"

#include "framework/appkit/TMessageBox.h"
#include "model/document/TWave.h"
#include "model/document/WaveCreation.h"

#include <QCoreApplication>

void OverwriteFromWave(TWave& target, frame_t position, quint64 channels, TWave& temporary, frame_t truncate)
{
  CopyChannelsFrom(target, position, channels, temporary, truncate);
}

void WarnMidSideSingleChannel()
{
  AutoCloseMessage_Info(QCoreApplication::translate(
                            "TWave", "This tool can't be used in Mid/Side edit mode, on a single channel"),
                        2000);
}

bool ConfirmPasteSampleRate(const TWave& destination, const TWave& source, bool check)
{
  if (!check || destination.GetSampleRate() == source.GetSampleRate())
    return true;
  return YesNo(QCoreApplication::translate(
                   "TWave",
                   "The audio data you are about to paste has a different sample rate than the destination "
                   "file. If you continue, the section will play back at the wrong pitch.\nDo you want to "
                   "paste anyway?"),
               {}, true);
}
