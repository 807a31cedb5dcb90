/*
 * Defines the required hook for loudness meters and gives its interface a default that makes none,
 * whatever the rate and channels.
 */
#include "model/document/WrittenLoudnessMeter.h"

THook<IWrittenLoudnessMeterHook> g_writtenLoudnessMeterHook("model/document: loudness of written files",
                                                            EHookNeed::kRequired);

std::unique_ptr<IWrittenLoudnessMeter> IWrittenLoudnessMeterHook::CreateMeter(double, int) const
{
  return nullptr;
}
