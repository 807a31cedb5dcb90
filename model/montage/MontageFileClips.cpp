#include "model/montage/MontageFileClips.h"

#include "foundation/core/TFile.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/ClipFileNames.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TUsedMediaFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QSet>

#include <memory>

THook<IMontageMixdownMaker> g_montageMixdownHook("g_montageMixdownHook", EHookNeed::kRequired);

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// One spelling per file, so that two names of one file compare equal.
QString CanonicalPath(const TFileName& file)
{
  const QFileInfo info(file.qString());
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The montage of the file as the user has it open, else as the file holds
// it, read without a question; the read one is handed to `read`.
TResult<TMontage*> OpenOrReadMontage(const TFileName& file, std::unique_ptr<TMontage>& read)
{
  if (auto* open = qobject_cast<TMontage*>(TDocManager::Instance().FindDocument(file)))
    return open;
  TMontageReadOptions options;
  options.openMode = kOpenWithoutFile;
  options.showMessages = false;
  options.mayConvert = false;
  options.askNothing = true;
  TResult<std::unique_ptr<TMontage>> montage = ReadMontageFile(file, options);
  if (!montage)
    return std::move(montage).Error();
  read = std::move(montage).Value();
  return read.get();
}

// The montage files the clips of the montage play.
QStringList PlayedMontageFiles(const TMontage& montage)
{
  QStringList files;
  const TMontageUsedFiles& used = montage.UsedFiles();
  for (int i = 0; i < used.Count(); ++i) {
    const TMediaReference& reference = used.At(i)->reference;
    TFileName name = reference.GetFileName();
    if (name.IsEmpty() && reference.GetMedia())
      name = reference.GetMedia()->GetMediaFileName();
    if (IsMontageFileName(name))
      files << CanonicalPath(name);
  }
  return files;
}

// The error for a montage file that is the montage itself.
TStatus RefuseItself(const TMontage& montage, const TFileName& file)
{
  if (montage.HasUserFileName() && CanonicalPath(file) == CanonicalPath(montage.GetFileName()))
    return TError{Tr("The audio montage \"%1\" cannot be inserted into itself.").arg(file.qString())};
  return {};
}

// The error for the added montage (read from the file) when the montage is
// among the montage files it plays, at any depth.
TStatus RefusePlayingIt(const TMontage& montage, const TFileName& file, const TMontage& added)
{
  // A montage never saved can be in no file.
  if (!montage.HasUserFileName())
    return {};
  const QString own = CanonicalPath(montage.GetFileName());
  // Every montage reached from the added one once, so that montages that
  // play each other end the walk.
  QSet<QString> seen{CanonicalPath(file)};
  QList<QPair<QString, QString>> pending; // a played file and who plays it
  for (const QString& played : PlayedMontageFiles(added))
    pending.append({played, file.qString()});
  while (!pending.isEmpty()) {
    const auto [next, player] = pending.takeFirst();
    if (next == own)
      return TError{Tr("The audio montage \"%1\" cannot be inserted: it plays this audio montage "
                       "through \"%2\".")
                        .arg(file.qString(), player)};
    if (seen.contains(next) || !QFileInfo::exists(next))
      continue;
    seen.insert(next);
    std::unique_ptr<TMontage> read;
    if (TResult<TMontage*> inner = OpenOrReadMontage(TFileName(next), read))
      for (const QString& played : PlayedMontageFiles(*inner.Value()))
        pending.append({played, next});
  }
  return {};
}

} // namespace

TStatus IMontageMixdownMaker::RenderMontageMixdown(TMontage& montage, const TFileName&)
{
  return TError{Tr("The audio montage \"%1\" cannot be rendered.").arg(montage.GetTitle())};
}

bool IsMontageFileName(const TFileName& file)
{
  return file.GetExtension().compare(QLatin1String("mon"), Qt::CaseInsensitive) == 0;
}

TStatus CheckMontageFileNesting(const TMontage& montage, const TFileName& file)
{
  if (TStatus itself = RefuseItself(montage, file); !itself)
    return itself;
  std::unique_ptr<TMontage> read;
  TResult<TMontage*> added = OpenOrReadMontage(file, read);
  // An unreadable montage plays nothing, so it cannot play this one.
  return added ? RefusePlayingIt(montage, file, *added.Value()) : TStatus();
}

TResult<TFileNameList> MakeMontageFileMixdowns(TMontage& montage, const TFileNameList& files)
{
  TFileNameList made;
  const auto failed = [&made](TError error) {
    for (const TFileName& file : made)
      QFile::remove(file.qString());
    return error;
  };
  const QString folder = ChooseNewFileFolder(montage);
  for (const TFileName& file : files) {
    if (TStatus itself = RefuseItself(montage, file); !itself)
      return failed(std::move(itself).Error());
    // Read once: the audio files it opens are those its mixdown reads.
    std::unique_ptr<TMontage> read;
    TResult<TMontage*> source = OpenOrReadMontage(file, read);
    if (!source)
      return failed(std::move(source).Error());
    if (TStatus nested = RefusePlayingIt(montage, file, *source.Value()); !nested)
      return failed(std::move(nested).Error());
    if (!QDir().mkpath(folder))
      return failed(
          TError{Tr("The file \"%1\" could not be created!").arg(QDir(folder).filePath(file.GetTitleQ()))});
    const TFileName name = TFile::GetNonExistingName(
        TFileName(QDir(folder).filePath(ValidFileNameElement(file.GetTitleQ()) + QStringLiteral(".wav"))),
        QStringLiteral("_#"));
    if (TStatus rendered = g_montageMixdownHook->RenderMontageMixdown(*source.Value(), name); !rendered)
      return failed(std::move(rendered).Error());
    made << name;
  }
  return made;
}
