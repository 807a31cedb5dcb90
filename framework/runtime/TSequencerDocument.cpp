#include "framework/runtime/TSequencerDocument.h"

namespace {

constexpr int kIdSize = 16;

QByteArray& StoredId()
{
  static QByteArray id(kIdSize, '\0');
  return id;
}

} // namespace

void TSequencerDocument::Set(const QByteArray& documentId)
{
  StoredId() = documentId;
}

void TSequencerDocument::Clear()
{
  StoredId() = QByteArray(kIdSize, '\0');
}

QByteArray TSequencerDocument::Id()
{
  return StoredId();
}

bool TSequencerDocument::Is(const QByteArray& documentId)
{
  const QByteArray& stored = StoredId();
  if (documentId.size() != kIdSize || stored.count('\0') == stored.size())
    return false;
  return stored == documentId;
}
