/*
 * Registers the meta types in a static's initialiser, which runs once even when threads call
 * together.
 */
#include "model/audio/AudioTypes.h"

void RegisterAudioCoreMetaTypes()
{
  static const bool registered = [] {
    qRegisterMetaType<frame_t>("frame_t");
    qRegisterMetaType<BUserAction>("BUserAction");
    qRegisterMetaType<TFrameRange>("TFrameRange");
    return true;
  }();
  (void)registered;
}
