/*
 * Turns a file group's item keys into cleaned absolute paths by asking the project singleton, then
 * writes them out one per line. The text goes through a QSaveFile, so the target changes only when
 * the final commit succeeds.
 */
#include "gui/backstage/FileGroupNames.h"

#include "framework/appkit/TDocument.h"
#include "framework/appkit/TProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QStringList FileGroupFileNames(const TFileGroup& group)
{
  QStringList names;
  TProject& project = TProject::Instance();
  for (const QUuid& key : group.items) {
    const TFileItem* item = project.FileItemFromKey(key);
    // A key the project does not know, or an item without a document, is passed over, so the list
    // can be shorter than the group.
    if (!item || !item->document)
      continue;
    const QString name = item->document->GetFileName().qString();
    if (!name.isEmpty() && QFileInfo(name).isAbsolute())
      names << QDir::cleanPath(name);
  }
  return names;
}

TStatus WriteFileGroupNames(const TFileGroup& group, const QString& path)
{
  const auto failed = [&path](const QString& cause) {
    return TError{QCoreApplication::translate("Backstage_Export", "The file names could not be written to "
                                                                  "\"%1\": %2")
                      .arg(QDir::toNativeSeparators(path), cause)};
  };
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return failed(file.errorString());
  QByteArray text;
  for (const QString& name : FileGroupFileNames(group))
    text += name.toUtf8() + '\n';
  if (file.write(text) != text.size())
    return failed(file.errorString());
  // Until this succeeds the text sits in a temporary file, which the early returns above drop
  // along with the QSaveFile.
  if (!file.commit())
    return failed(file.errorString());
  return {};
}
