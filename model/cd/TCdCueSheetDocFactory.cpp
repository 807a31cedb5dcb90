/*
 * Lets the document manager open cue sheets, with a montage as the result. AddCdCueSheetDocFactory
 * hands the factory to the manager; CreateFromFile runs the import and passes on its montage or
 * its error.
 */
#include "model/cd/TCdCueSheetDocFactory.h"

#include "framework/appkit/TDocManager.h"
#include "model/cd/MontageCdImport.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

TCdCueSheetDocFactory::TCdCueSheetDocFactory() : TDocFactory("CdCueSheet", kDocTypeCdCueSheet, "922")
{
  SetNames(QCoreApplication::translate("Audio", "CD Cue Sheet"),
           QCoreApplication::translate("Audio", "CD Cue Sheets"));
  SetDefaultExtension(QStringLiteral("cue"));
  SetFilterText(QCoreApplication::translate("QFile", "{cue}Cue-sheet (*.cue;*.txt)|*.cue;*.txt"));
  // Matched by its extension; it offers no new document.
  SetOptions(0);
}

TResult<TDocument*> TCdCueSheetDocFactory::CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>,
                                                          int, bool, const TOpenArguments*)
{
  TResult<std::unique_ptr<TMontage>> imported = RunMontageCdImport(name);
  if (!imported)
    return std::move(imported).Error();
  // After release() the raw pointer in the result is the only hold on the montage, so whoever
  // receives the result must take it over.
  TResult<TDocument*> document(static_cast<TDocument*>(imported.Value().release()));
  // The new result starts without the import's warnings; unless they are carried over here, they
  // are lost with the old one.
  document.AddWarnings(imported.Warnings());
  return document;
}

void AddCdCueSheetDocFactory()
{
  TDocManager::Instance().AdoptFactory(std::make_unique<TCdCueSheetDocFactory>());
}
