/*
 * Small shared steps of the edit commands: writing computed audio back, a refusal text, and the
 * question before pasting at another sample rate.
 */
#include "model/document/WaveEditSupport.h"

#include "framework/appkit/IInteraction.h"
#include "model/document/TWave.h"
#include "model/document/WaveCreation.h"

#include <QCoreApplication>

void OverwriteFromWave(TWave& target, frame_t position, quint64 channels, TWave& temporary, frame_t truncate)
{
  // Mask 2 chooses the right channel alone; as the first chosen one it takes the temporary channel
  // 0.
  CopyChannelsFrom(target, position, channels, temporary, truncate);
}

TError MidSideSingleChannelRefusal()
{
  return TError{QCoreApplication::translate(
      "TWave", "This tool can't be used in Mid/Side edit mode, on a single channel")};
}

bool ConfirmPasteSampleRate(const TWave& destination, const TWave& source, bool check)
{
  // Equal rates never raise the question, whatever check says.
  if (!check || destination.GetSampleRate() == source.GetSampleRate())
    return true;
  return g_interaction->Ask(
      {QCoreApplication::translate(
           "TWave", "The audio data you are about to paste has a different sample rate than the destination "
                    "file. If you continue, the section will play back at the wrong pitch.\nDo you want to "
                    "paste anyway?"),
       TQuestion::EButtons::kYesNo, true});
}
