/*
 * Provides the single notices object, created on first use.
 */
#include "model/document/TRenderedAudioNotices.h"

TRenderedAudioNotices& TRenderedAudioNotices::Instance()
{
  static TRenderedAudioNotices notices;
  return notices;
}
