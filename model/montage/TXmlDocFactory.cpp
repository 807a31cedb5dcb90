/*
 * Describes XML files to the document manager by names, extension and filter, and opens one by
 * passing its name alone to the montage import.
 */
#include "model/montage/TXmlDocFactory.h"

#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"

#include <QCoreApplication>

TXmlDocFactory::TXmlDocFactory() : TDocFactory("Xml", int(EMontageImportKind::kXml), "923")
{
  SetNames(QCoreApplication::translate("QFile", "XML File"),
           QCoreApplication::translate("QFile", "XML Files"));
  SetDefaultExtension(QStringLiteral("xml"));
  SetFilterText(QStringLiteral("{xml}XML File (*.xml)|*.xml"));
  // Matched by its extension, before the kinds that take any file; it
  // offers no new document.
  SetOptions(0);
}

TResult<TDocument*> TXmlDocFactory::CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>, int,
                                                   bool, const TOpenArguments*)
{
  TResult<std::unique_ptr<TMontage>> imported = TMontageFactory::Import(name);
  if (!imported)
    return std::move(imported).Error();
  // release() gives the montage up to the caller, as the result carries a plain pointer; the
  // import's warnings have to be carried over separately.
  TResult<TDocument*> document(static_cast<TDocument*>(imported.Value().release()));
  document.AddWarnings(imported.Warnings());
  return document;
}
