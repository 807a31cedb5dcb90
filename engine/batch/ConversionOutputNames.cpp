#include "engine/batch/ConversionOutputNames.h"

#include "engine/render/RenderStart.h"
#include "model/file/DocumentVariables.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QDir>

namespace {
QString WithSlash(const TFileName& folder)
{
  QString path = folder.qString();
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  return path;
}

// Only the scheme's texts read variables: a scheme without any needs no
// look into the source.
bool ReadsVariables(const TNamingSchemeConfig& scheme)
{
  for (const TNamingToken& token : scheme.tokens)
    if (token.kind == TNamingToken::kText && (token.text.contains('@') || token.text.contains('%')))
      return true;
  return false;
}
} // namespace

TContextualVariableSet SourceFileVariables(const TFileName& source, const TFileName& destinationFolder)
{
  TContextualVariableSet context(EVariableUsage::kFileName);
  context.SetSourceFileName(source.qString());
  // The folder without a name: the name is what is being made.
  context.SetDestFileName(WithSlash(destinationFolder) + QLatin1Char('.'));
  TAudioFile probe;
  if (probe.OpenToProbe(source))
    context.SetAudioFormat(VariableAudioFormatOf(probe));
  return context;
}

TFileName ConversionOutputName(const TFileName& destinationFolder, const TFileName& source,
                               const TAudioFileFormatConfig& format, const TNamingSchemeConfig& scheme,
                               int index)
{
  QString extension = format.GetDefaultExtension();
  if (extension.startsWith(QLatin1Char('.')))
    extension.remove(0, 1);
  // Only a known audio extension is replaced: "Take.1" keeps its ".1".
  TFileName plain(source.GetTitleExQ());
  plain.SetExtension(QString(), KnownExtensionsQ());
  const QString title = plain.qString();
  const TContextualVariableSet context = ReadsVariables(scheme)
                                             ? SourceFileVariables(source, destinationFolder)
                                             : TContextualVariableSet(EVariableUsage::kFileName);
  // A value holding "/" or ".." never takes the output out of the folder.
  const QString named = RegionFileTitle(scheme.Apply(title, index, &context));
  return TFileName(WithSlash(destinationFolder) + (named.isEmpty() ? title : named) +
                   (extension.isEmpty() ? QString() : QLatin1Char('.') + extension));
}
