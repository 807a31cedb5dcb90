#include "audio/file/AudioFormatHooks.h"

namespace {
TAudioFormatHooks& Hooks()
{
  static TAudioFormatHooks hooks;
  return hooks;
}
} // namespace

const TAudioFormatHooks& AudioFormatHooks()
{
  return Hooks();
}

void SetAudioFormatHooks(const TAudioFormatHooks& hooks)
{
  Hooks() = hooks;
}
