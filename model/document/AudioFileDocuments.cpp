/*
 * Opens audio files through the document manager for callers that need the documents themselves. A
 * list of files opens completely or not at all, which takes a record of the documents this call
 * opened, as opposed to those open before. A mono pair is opened one file after the other under a
 * factory prepared for pairing, and the second file joins the first one's document if it can.
 */
#include "model/document/AudioFileDocuments.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TOpenArguments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>

TResult<int> OpenAudioFilesAsDocuments(const QList<TFileName>& names, QList<TWave*>& documents, bool visible,
                                       const TOpenArguments* arguments)
{
  // Guarded pointers, because a document may be gone by the time the roll-back reaches it.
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
      // It did not go into documents, but it was opened here and has to be closed with the others.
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

TResult<TWave*> OpenMonoPairAsDocument(const TFileName& first, const TFileName& second)
{
  if (auto* open = qobject_cast<TWave*>(TDocManager::Instance().FindDocument(first)))
    return open;
  auto* factory = dynamic_cast<TWaveFactory*>(WaveDocumentFactory());
  if (!factory) {
    // Without the wave factory there is no pairing, and the first file opens alone.
    QList<TWave*> alone;
    TResult<int> opened = OpenAudioFilesAsDocuments({first}, alone, false);
    if (!opened)
      return std::move(opened).Error();
    return alone.first();
  }
  factory->BeforeOpeningMonoPair();
  // Ends the pairing on each way out, the error returns included.
  const auto done = qScopeGuard([factory] { factory->AfterOpeningFiles(); });
  TOpenArguments pairing;
  pairing.flag2 = true; // paired by the caller, not by their names
  const auto open = [&](const TFileName& name, bool* wasOpen) {
    return TDocManager::Instance().OpenDocument(factory, name, nullptr, TDocManager::kHidden, false, 1,
                                                &pairing, TFilePlacement::DefaultValid(), wasOpen);
  };
  TResult<TDocument*> left = open(first, nullptr);
  if (!left)
    return std::move(left).Error();
  auto* wave = qobject_cast<TWave*>(left.Value());
  if (!wave) {
    delete left.Value();
    return TError{
        QCoreApplication::translate("QFile", "The file \"%1\" is not an audio file.").arg(first.qString())};
  }
  bool wasOpen = false;
  // A failure here is no error of the call: the first file's document is the answer either way. A
  // joined file gives the same document back, which must not be deleted.
  TResult<TDocument*> right = open(second, &wasOpen);
  // A second file that did not join the first is no part of it.
  if (right && right.Value() != wave && !wasOpen)
    delete right.Value();
  return wave;
}
