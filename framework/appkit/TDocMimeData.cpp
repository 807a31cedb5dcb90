#include "framework/appkit/TDocMimeData.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"

const char* const TDocMimeData::kFormat = "application/x-sonmira-document";

TDocMimeData::TDocMimeData(TDocument* document) : m_document(document)
{
  if (document) {
    const QByteArray type = document->GetFactory() ? document->GetFactory()->TypeName() : QByteArray();
    setData(QLatin1String(kFormat), type + '\n' + document->GetIdBytes().toHex());
  }
}

TDocument* TDocMimeData::Document(const QMimeData* data)
{
  const auto* ours = qobject_cast<const TDocMimeData*>(data);
  if (!ours) {
    // A copy of the data (the second pass of a drop) names the document by its id.
    if (!data || !data->hasFormat(QLatin1String(kFormat)))
      return nullptr;
    const QByteArray id = DocumentId(data);
    return id.isEmpty() ? nullptr : TDocManager::Instance().FindDocument(id);
  }
  if (!ours->m_document)
    return nullptr;
  // Still known to the manager: not in the middle of its destruction.
  return TDocManager::Instance().IsValidDocument(ours->m_document) ? ours->m_document.data() : nullptr;
}

bool TDocMimeData::IsSameDocTypeAs(const QMimeData* data, const QByteArray& typeName)
{
  if (!data || !data->hasFormat(QLatin1String(kFormat)))
    return false;
  return data->data(QLatin1String(kFormat)).split('\n').value(0) == typeName;
}

QByteArray TDocMimeData::DocumentId(const QMimeData* data)
{
  if (!data || !data->hasFormat(QLatin1String(kFormat)))
    return {};
  return QByteArray::fromHex(data->data(QLatin1String(kFormat)).split('\n').value(1));
}
