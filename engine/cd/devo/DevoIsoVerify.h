#pragma once
// A written data session read back and compared with what it was written
// from: the ISO 9660 volume is read block by block (from an image file or
// through a drive), its tree found by its Rock Ridge names, and each file
// of the session compared byte for byte with its source file. Reports
// progress and asks for cancelling through the context.
#include "engine/cd/devo/TDevoDrive.h"

#include <cstdint>
#include <functional>

// Reads `count` blocks of 2048 bytes from `block` on; false when they
// cannot be read.
using FnDevoReadBlocks = std::function<bool(uint32_t block, uint32_t count, uint8_t* into)>;

// The volume of a session built from entries, starting at `startBlock`,
// against the entries' sources. A failure names the first file (its path on the disc and its
// source) that is missing or differs.
TDevoFailure VerifyDevoDataSession(const TDevoDataSession& session, uint32_t startBlock,
                                   const FnDevoReadBlocks& read, const TDevoWorkContext& context);

// The blocks of an ISO image file.
FnDevoReadBlocks DevoImageFileBlocks(const QString& imagePath);
