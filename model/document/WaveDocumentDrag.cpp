/*
 * Recognises and resolves dragged audio-file documents by the type name in the drag data.
 */
#include "model/document/WaveDocumentDrag.h"

#include "framework/appkit/TDocMimeData.h"
#include "model/document/TWave.h"

namespace {
const QByteArray kWaveTypeName = QByteArrayLiteral("Wave");
} // namespace

bool IsWaveDocumentDrag(const QMimeData* data, const TWave* exclude)
{
  if (!TDocMimeData::IsSameDocTypeAs(data, kWaveTypeName))
    return false;
  return !exclude || TDocMimeData::DocumentId(data) != exclude->GetIdBytes();
}

TWave* GetDraggedWave(const QMimeData* data)
{
  if (!TDocMimeData::IsSameDocTypeAs(data, kWaveTypeName))
    return nullptr;
  // The cast also gives null for a null document or one of another class.
  return qobject_cast<TWave*>(TDocMimeData::Document(data));
}
