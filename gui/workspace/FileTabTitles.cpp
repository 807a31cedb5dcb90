/*
 * Picks the shortest title that sets a document apart from the other open ones, trying the plain
 * title, then the extension, then the folder.
 */
#include "gui/workspace/FileTabTitles.h"

#include "framework/appkit/TDocument.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool AnotherIsTitled(const TDocument& document, const QList<TDocument*>& openDocuments, const QString& title,
                     int options)
{
  // Skips null entries and the document itself, so the list may include it.
  return std::any_of(openDocuments.begin(), openDocuments.end(), [&](const TDocument* other) {
    return other && other != &document && other->GetTitle(options) == title;
  });
}

} // namespace

QString FileTabTitle(const TDocument& document, const QList<TDocument*>& openDocuments)
{
  const QString title = document.GetTitle();
  if (!AnotherIsTitled(document, openDocuments, title, 0))
    return title;
  const QString withExtension = document.GetTitle(TDocument::kTitleWithExtension);
  // A document without a file name has no folder to add, so it stops here even if the title is
  // shared.
  if (!AnotherIsTitled(document, openDocuments, withExtension, TDocument::kTitleWithExtension) ||
      document.GetFileName().IsEmpty())
    return withExtension;
  // Only the last folder is used: "/music/A/take.wav" gives "A".
  const QString folder = QFileInfo(document.GetFileName().qString()).dir().dirName();
  return QStringLiteral("%1 (%2)").arg(withExtension, folder);
}
