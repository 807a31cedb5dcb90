#pragma once
// The reader of a drive entry: libcdio-paranoia for every drive libcdio can
// open (a machine's drive, an image drive), the kit's own reading for the
// others.
#include "engine/cd/device/CdRecords.h"
#include "engine/cd/import/TParanoiaSectorReader.h"

#include <memory>

std::unique_ptr<ICdSectorReader> MakeCdSectorReader(const TCdrEntry& entry, int speed, int mediumFlags,
                                                    ECdReadSecurity security);
