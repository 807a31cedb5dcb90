#pragma once
// A data session written as an ISO image file, byte for byte what a disc
// would hold. The image is written under a temporary name beside the
// target and renamed over it only when whole, so a failed or cancelled
// write leaves no half image under the name and any earlier file intact.
// Runs of zero blocks are left as holes, so a sparse file on the volume
// stays sparse in the image. Reports progress and asks for cancelling
// through the context, on the caller's thread.
#include "engine/cd/devo/TDevoDrive.h"

TDevoFailure WriteDevoIsoImageFile(const TDevoDataSession& session, const QString& imagePath,
                                   const TDevoWorkContext& context);
