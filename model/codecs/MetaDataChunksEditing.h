#pragma once
// The edit mode of the metadata slot of the formats whose metadata blob
// holds RIFF chunks: the document's metadata editor over the blob, asked
// through the interaction service. Main thread.
#include "model/file/FioApi.h"

// 0 when the editor changed the blob (stored into it), 1 when it was
// cancelled, left it as it was or is not there.
int32_t EditMetaDataChunks(int64_t windowId, int32_t fileType, FIO_TBytes& blob, const FIO_THostInfo& host);
