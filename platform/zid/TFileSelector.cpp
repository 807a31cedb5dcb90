/*
 * Builds a file selection request, has it presented and returns the chosen paths; the three public
 * methods differ only in request kind, multiple choice and default name. An empty list means
 * nothing was chosen, which the single-file methods turn into an empty string.
 */
#include "platform/zid/TFileSelector.h"

#include "platform/zid/TAppSettings.h"
#include "platform/zid/TMessageBox.h"
#include "platform/zid/TTranslator.h"
#include "platform/zodu/TFileNameFilterSet.h"

#include <QDir>
#include <QFileInfo>

namespace {

QStringList Select(EMessageKind kind, const QString& caption, const QString& pathKey, const QString& filters,
                   bool multiple, const QString& defaultName)
{
  TMessageRequest request;
  request.kind = kind;
  request.text = TTranslator::ReplaceTokenVariables(caption);
  request.filters = TFileNameFilterSet(filters).GetAllAsQtFormat();
  request.multiple = multiple;
  request.folder = TAppSettings::GetRegisteredPath(pathKey, QDir::homePath());
  // The default name is joined to the start folder, so "/music" and "take.wav" give
  // "/music/take.wav". QDir::filePath returns an absolute default name unchanged, which then
  // overrides the remembered folder.
  if (!defaultName.isEmpty())
    request.folder = QDir(request.folder).filePath(defaultName);
  const QStringList files = PresentMessage(request).files;
  // An empty result leaves the remembered folder as it was. With several files, the folder of the
  // first one is stored.
  if (!files.isEmpty() && !pathKey.isEmpty())
    TAppSettings::RegisterPath(pathKey, QFileInfo(files.first()).absolutePath());
  return files;
}

} // namespace

QString TFileSelector::GetOpenFileName(const QString& caption, const QString& pathKey, const QString& filters)
{
  const QStringList files = Select(EMessageKind::kOpenFiles, caption, pathKey, filters, false, {});
  return files.isEmpty() ? QString() : files.first();
}

QStringList TFileSelector::GetOpenFileNames(const QString& caption, const QString& pathKey,
                                            const QString& filters)
{
  return Select(EMessageKind::kOpenFiles, caption, pathKey, filters, true, {});
}

QString TFileSelector::GetSaveFileName(const QString& caption, const QString& pathKey, const QString& filters,
                                       const QString& defaultName)
{
  const QStringList files = Select(EMessageKind::kSaveFile, caption, pathKey, filters, false, defaultName);
  return files.isEmpty() ? QString() : files.first();
}
