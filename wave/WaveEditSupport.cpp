/*
 * Small services for editing tools: copying a temporary result into a document, a timed notice,
 * and the display type supplied by a replaceable function.
 */
#include "wave/WaveEditSupport.h"

#include "platform/zid/TMessageBox.h"
#include "wave/WaveCreation.h"

#include <QCoreApplication>

namespace {
TWaveDisplayTypeHook g_displayTypeHook = nullptr;
} // namespace

void OverwriteFromWave(TWave& target, frame_t position, quint64 channels, TWave& temporary, frame_t truncate)
{
  // Just the two lowest channel bits pass: a mask of 7 becomes 3.
  CopyChannelsFrom(target, position, int(channels & 3), temporary, truncate);
}

void WarnMidSideSingleChannel()
{
  AutoCloseMessage_Info(QCoreApplication::translate(
                            "TWave", "This tool can't be used in Mid/Side edit mode, on a single channel"),
                        2000);
}

void SetWaveDisplayTypeHook(TWaveDisplayTypeHook hook)
{
  g_displayTypeHook = hook;
}

int GetWaveDisplayType(const TWave& document)
{
  // Without a hook the display type is 0.
  return g_displayTypeHook ? g_displayTypeHook(document) : 0;
}
