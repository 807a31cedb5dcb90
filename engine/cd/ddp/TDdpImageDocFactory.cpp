/*
 * Makes DDP images a kind of the document manager that can only be imported: opening a DDPID goes
 * straight to RunMontageDdpImport, and the montage built there is handed on as the opened
 * document.
 */
#include "engine/cd/ddp/TDdpImageDocFactory.h"

#include "engine/cd/ddp/DdpImageMontage.h"
#include "framework/appkit/TDocManager.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"

#include <QCoreApplication>

TDdpImageDocFactory::TDdpImageDocFactory()
    : TDocFactory("DdpImage", int(EMontageImportKind::kCdImageData), "924")
{
  SetNames(QCoreApplication::translate("Audio", "DDP Image"),
           QCoreApplication::translate("Audio", "DDP Images"));
  SetFilterText(QCoreApplication::translate("QFile", "{ddp}DDP image (DDPID)|DDPID"));
  // Matched by its name; it offers no new document.
  SetOptions(0);
}

TResult<TDocument*> TDdpImageDocFactory::CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>,
                                                        int, bool, const TOpenArguments*)
{
  TResult<std::unique_ptr<TMontage>> imported = RunMontageDdpImport(name);
  if (!imported)
    return std::move(imported).Error();
  // release() ends the unique_ptr's ownership, so the pointer in this result is then the only hold
  // on the montage.
  TResult<TDocument*> document(static_cast<TDocument*>(imported.Value().release()));
  // The new result starts from the pointer alone; without this line the import's warnings would be
  // lost.
  document.AddWarnings(imported.Warnings());
  return document;
}

void AddDdpImageDocFactory()
{
  TDocManager::Instance().AdoptFactory(std::make_unique<TDdpImageDocFactory>());
}
