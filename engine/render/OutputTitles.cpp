/*
 * Gathers the text variables of a document and its target folder and turns a typed text into a
 * file title with them.
 */
#include "engine/render/OutputTitles.h"

#include "engine/render/RenderStart.h"
#include "engine/render/TNamingSchemeConfig.h"
#include "model/audio/TAudioObject.h"
#include "model/file/DocumentVariables.h"

#include <QDir>

TContextualVariableSet OutputNameVariables(const TAudioObject& document, const TFileName& folder)
{
  TContextualVariableSet context(EVariableUsage::kFileName);
  SetVariableDocument(context, &document);
  // The folder without a name: the name is what is being made.
  context.SetDestFileName(folder.IsEmpty() ? QString()
                                           : QDir(folder.qString()).filePath(QStringLiteral(".")));
  return context;
}

QString OutputFileTitle(const QString& typed, int index, const TNamingSchemeConfig& scheme,
                        const TContextualVariableSet& context)
{
  // Resolving comes first, so the scheme works on text whose variables are filled in;
  // RegionFileTitle comes last, so it also covers what the scheme adds.
  return RegionFileTitle(scheme.Apply(context.Resolve(typed), index, &context));
}
