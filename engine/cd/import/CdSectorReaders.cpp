/*
 * Chooses by the entry's readSource text alone: empty means the kit's reader, which gets the
 * medium flags, anything else the paranoia reader, which gets the security level.
 */
#include "engine/cd/import/CdSectorReaders.h"

#include "engine/cd/import/TKitSectorReader.h"

#include <cstring>

std::unique_ptr<ICdSectorReader> MakeCdSectorReader(const TCdrEntry& entry, int speed, int mediumFlags,
                                                    ECdReadSecurity security)
{
  const QByteArray source(entry.readSource, int(strnlen(entry.readSource, sizeof entry.readSource)));
  if (source.isEmpty())
    return std::make_unique<TKitSectorReader>(entry, speed, mediumFlags);
  return std::make_unique<TParanoiaSectorReader>(source, security, speed);
}
