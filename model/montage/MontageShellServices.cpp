/*
 * Finds open montages through the document manager, either by id or by a file they use, and passes
 * the request on to them.
 */
#include "model/montage/MontageShellServices.h"

#include "framework/appkit/TDocManager.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"

void InstantiateMontageEffects(const QByteArray& montageId)
{
  if (auto* montage = qobject_cast<TMontage*>(TDocManager::Instance().FindDocument(montageId)))
    montage->_InstantiateEffects(true);
}

void ReloadMontagesUsing(const QString& fileName)
{
  const TFileName file(fileName);
  TDocManager::Instance().ForEachDocument([&](TDocument* document) {
    auto* montage = qobject_cast<TMontage*>(document);
    if (!montage)
      return;
    // An entry matches by its reference's own name or by its medium's file name, and each match
    // posts its own notice.
    for (const auto& entry : montage->UsedFiles())
      if (entry->reference.GetFileName() == file ||
          (entry->reference.GetMedia() && entry->reference.GetMedia()->GetMediaFileName() == file))
        montage->Changes().PostMedium(entry->reference.GetMedia());
  });
}
