/*
 * Keeps a plain count instead of a flag, so nested scopes stay raised until the outermost one
 * ends.
 */
#include "model/audio/ClipMediaDiscard.h"

namespace {
int g_discardDepth = 0;
} // namespace

int ClipMediaDiscardDepth()
{
  return g_discardDepth;
}

void RaiseClipMediaDiscard()
{
  ++g_discardDepth;
}

void LowerClipMediaDiscard()
{
  // Stops at 0, so a surplus lower cannot cancel a later raise.
  if (g_discardDepth > 0)
    --g_discardDepth;
}

TClipMediaDiscardScope::TClipMediaDiscardScope()
{
  RaiseClipMediaDiscard();
}

TClipMediaDiscardScope::~TClipMediaDiscardScope()
{
  LowerClipMediaDiscard();
}
