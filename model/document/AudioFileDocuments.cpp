#include "model/document/AudioFileDocuments.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QPointer>

TResult<int> OpenAudioFilesAsDocuments(const QList<TFileName>& names, QList<TWave*>& documents, bool visible,
                                       const TOpenArguments* arguments)
{
  QList<QPointer<TDocument>> opened;
  const auto rollBack = [&](TError error) -> TResult<int> {
    for (const QPointer<TDocument>& document : opened)
      if (document)
        delete document.data();
    documents.clear();
    return error;
  };
  for (const TFileName& name : names) {
    bool wasOpen = false;
    TResult<TDocument*> result = TDocManager::Instance().OpenDocument(
        WaveDocumentFactory(), name, nullptr, visible ? TDocManager::kVisible : TDocManager::kHidden, false,
        1, arguments, TFilePlacement::DefaultValid(), &wasOpen);
    if (!result)
      return rollBack(std::move(result).Error());
    auto* wave = qobject_cast<TWave*>(result.Value());
    if (!wave) {
      if (!wasOpen)
        opened.append(result.Value());
      return rollBack(TError{
          QCoreApplication::translate("QFile", "The file \"%1\" is not an audio file.").arg(name.qString())});
    }
    documents.append(wave);
    if (!wasOpen)
      opened.append(wave);
  }
  return int(documents.size());
}
