/*
 * Runs the editor on a private copy of the blob's bytes and writes the copy back only when it
 * differs.
 */
#include "model/codecs/MetaDataChunksEditing.h"

#include "framework/appkit/TSettingsRequestType.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/formats/HostBytes.h"

// The dialogs this file asks for.
const TSettingsRequestType<TMetaDataChunksRequest>
    kMetaDataChunksRequestType("model/codecs: metadata chunks editor");

int32_t EditMetaDataChunks(int64_t windowId, int32_t fileType, FIO_TBytes& blob, const FIO_THostInfo& host)
{
  const QByteArray before =
      blob.data && blob.size > 0 ? QByteArray(static_cast<const char*>(blob.data), blob.size) : QByteArray();
  QByteArray edited = before;
  TMetaDataChunksRequest request(windowId, fileType, edited);
  if (!g_interaction->EditSettings(request) || edited == before)
    return 1;
  // A store that fails answers 1 as well, the same as a cancelled edit.
  return SetHostBytes(blob, edited, host) ? 0 : 1;
}
