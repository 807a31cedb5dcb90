/*
 * Turns the description files of one folder into a map of programs that may be started. load
 * checks the folder and each file with IsTrusted before read parses anything, then keeps a record
 * only if a product list accepts its name and version and its program can be started. select
 * narrows that map to one kind of product, and Newest picks a single record from it. A refused
 * file is skipped without a message and does not stop the others from loading.
 */
#include "engine/link/PostProcessScripts.h"

#include "foundation/base/host/CompanyFolders.h"
#include "framework/appkit/TAppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Product names that share one minimum version. Names must match exactly, including case.
struct ProductList
{
  QStringList names;
  const char* minimumVersion;
};

// The product lists: the first sequencer and its editions, the second
// sequencer, and this program's editions.
const ProductList kFirstSequencer{{"Hexmor", "Hexmor Pro", "Hexmor Artist", "Hexmor Elements"}, "8.5.10"};
const ProductList kSecondSequencer{{"Palrix"}, "7.1.20"};
const ProductList kOwnEditions{{"Sonmira", "Sonmira Elements"}, "9.0.0"};

VersionNumber ReadVersion(const QString& text)
{
  // Kept in a local because the view below points into its buffer while the text is parsed.
  const QByteArray utf8 = text.toUtf8();
  return ParseVersionNumber(Zodu::StringView(utf8.constData()));
}

bool IsAccepted(const PostProcessScript& script)
{
  // Name and minimum must come from the same list: "Hexmor Pro" at exactly 8.5.10 is accepted,
  // while a name in none of the lists fails at any version.
  for (const ProductList* list : {&kFirstSequencer, &kSecondSequencer, &kOwnEditions})
    if (list->names.contains(script.name) && script.version >= ReadVersion(list->minimumVersion))
      return true;
  return false;
}

bool IsStartable(const QString& executable)
{
  const QFileInfo program(executable);
  // A relative path would depend on the working directory, and isFile keeps out directories, which
  // can carry execute bits too.
  return program.isAbsolute() && program.isFile() && program.isExecutable() &&
         PostProcessScripts::IsTrusted(executable);
}

} // namespace

bool PostProcessScripts::IsTrusted(const QString& path)
{
  struct stat info;
  // stat follows symbolic links, so owner and mode are those of the target. A path that can't be
  // examined counts as not trusted.
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return false;
  // 022 are the write bits of group and others: mode 0755 passes, but 0775 leaves 020 and fails.
  return (info.st_uid == 0 || info.st_uid == ::getuid()) && (info.st_mode & 022) == 0;
}

QString PostProcessScripts::Folder()
{
  const char16_t* company = CompanyFolders::companyName();
  QString companyName = company ? QString::fromUtf16(company) : QString();
  // A missing company name and an empty one both take the fallback, so the path keeps its company
  // part.
  if (companyName.isEmpty())
    companyName = QStringLiteral("Vantorell");
  return QDir::cleanPath(TAppSettings::MachineLibraryPath() + '/' + companyName + '/' + kFolderName);
}

PostProcessScript PostProcessScripts::read(const QString& path)
{
  PostProcessScript script;
  QFile file(path);
  // The size is checked before opening, so a file above 262144 bytes is not parsed at all. The
  // empty record returned has no name, which makes load drop it.
  if (QFileInfo(path).size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
    return script;
  QXmlStreamReader xml(&file);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("AudioExportPostProcess"))
    return PostProcessScript();
  // Visits the root's direct children. Other elements are skipped with everything inside them,
  // which keeps the reader at the right depth for the next sibling.
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("Executable")) {
      xml.skipCurrentElement();
      continue;
    }
    while (xml.readNextStartElement()) {
      // Taken before the text is read: readElementText moves on to the end tag, ready for the next
      // sibling.
      const QString element = xml.name().toString();
      const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
      if (element == QLatin1String("Path"))
        script.executable = text;
      else if (element == QLatin1String("Argument"))
        script.argumentTemplates << text;
      else if (element == QLatin1String("Name"))
        script.name = text;
      else if (element == QLatin1String("Version"))
        script.version = ReadVersion(text);
    }
  }
  // One step past the root's end tag also brings up an error directly after it. After any error
  // the whole record is discarded, even if its fields were already filled.
  xml.readNext();
  if (xml.hasError())
    return PostProcessScript();
  return script;
}

PostProcessScripts::Map PostProcessScripts::load(const QString& folder)
{
  Map scripts;
  if (!QFileInfo(folder).isDir() || !IsTrusted(folder))
    return scripts;
  const QFileInfoList files =
      QDir(folder).entryInfoList({QStringLiteral("*.") + kExtension}, QDir::Files, QDir::NoSort);
  for (const QFileInfo& file : files) {
    // Links are refused first, because IsTrusted would judge the target instead of the link.
    if (file.isSymLink() || !IsTrusted(file.filePath()))
      continue;
    const PostProcessScript script = read(file.filePath());
    if (IsAccepted(script) && IsStartable(script.executable))
      scripts.emplace(script.name, script);
  }
  return scripts;
}

PostProcessScripts::Map PostProcessScripts::select(const Map& all, EKind kind)
{
  QList<const ProductList*> lists;
  if (kind == EKind::kSequencers)
    lists = {&kFirstSequencer, &kSecondSequencer};
  else if (kind == EKind::kOwnEditions)
    lists = {&kOwnEditions};
  Map chosen;
  for (const ProductList* list : lists)
    for (const QString& name : list->names) {
      // Takes every installed version of a name, in its existing order; a name that is not
      // installed gives an empty range.
      const auto [first, last] = all.equal_range(name);
      for (auto entry = first; entry != last; ++entry)
        chosen.emplace(entry->first, entry->second);
    }
  return chosen;
}

SequencerApplicationInfo PostProcessScripts::Newest(const Map& scripts)
{
  SequencerApplicationInfo newest;
  // The map runs in name order and only a higher version replaces the pick, so of "Hexmor" and
  // "Hexmor Pro" at the same version, "Hexmor" is returned.
  for (const auto& [name, script] : scripts)
    if (script.version > newest.version)
      newest = script;
  return newest;
}
