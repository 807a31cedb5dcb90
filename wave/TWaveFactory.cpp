/*
 * Turns audio files into wave documents and supplies the filters of the open and save dialogs.
 * BeforeOpeningFiles and AfterOpeningFiles bracket a batch of files. Within it, OpenAudioFile may
 * keep a mono document as pending, so that the file opened next can become its second channel
 * instead of a document of its own. The pairing flag and the pending document are the state these
 * calls share, and closing the bracket drops both.
 */
#include "wave/TWaveFactory.h"

#include "audio/file/TAudioFile.h"
#include "audio/file/TAudioFileNameUnionParser.h"
#include "wave/DualMonoPairing.h"
#include "wave/TWave.h"
#include "wave/WaveFileFilters.h"
#include "wave/WaveMarkerFiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>

TWaveFactory::TWaveFactory() : TDocFactory("Wave", kDocTypeWave, "100")
{
  SetCategory(QStringLiteral("Audio"));
  SetOpenCommand("ActOpenSpecifiedWave");
  SetNames(QCoreApplication::translate("QFile", "Audio File"),
           QCoreApplication::translate("QFile", "Audio Files"));
  SetKeyName(QStringLiteral("wave"));
  SetRecentListName(QStringLiteral("Recent Audio Files"));
  SetDefaultExtension(QStringLiteral("wav"));
  SetTemplateExtension(QStringLiteral("aft"));
  SetAcceptedTypeNames({"Wave"});
  SetOptions(kEditable | kCanBeEmpty);
  const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  // Without a writable music location, the folder, the open path and the second default path all
  // stay unset.
  if (!music.isEmpty()) {
    AddFolder(music);
    SetOpenPath(music);
    SetSecondDefaultPath(QDir(music).filePath(QCoreApplication::applicationName() + QLatin1Char('/') +
                                              QCoreApplication::translate("QFile", "Audio Files")));
  }
  TWave::SetDocumentFactory(this);
}

TWaveFactory::~TWaveFactory()
{
  // TWave got a plain pointer to this factory, which must not outlive it.
  TWave::SetDocumentFactory(nullptr);
}

TFileNameFilterSet TWaveFactory::GetFileOpenFilter(int) const
{
  TFileNameFilterSet filters;
  BuildWaveOpenFilter(filters);
  return filters;
}

TFileNameFilterSet TWaveFactory::GetFileSaveFilter(const TSaveMode& mode, const TFileFormat*,
                                                   const void* writingOptions) const
{
  TFileNameFilterSet filters;
  // The pointer is untyped: callers must pass the address of a QString, or null for no options.
  const auto* options = static_cast<const QString*>(writingOptions);
  BuildWaveSaveFilter(filters, mode, options ? *options : QString());
  return filters;
}

void TWaveFactory::BeforeOpeningFiles(int count)
{
  // A single file has no partner, so pairing needs at least two files in the batch.
  m_pairing = m_dualMonoAllowed && count > 1;
  m_pending = nullptr;
}

void TWaveFactory::AfterOpeningFiles()
{
  m_pairing = false;
  m_pending = nullptr;
}

TDocument* TWaveFactory::CreateFromFile(QWidget* parent, const TFileName& name, std::shared_ptr<TDocMemento>,
                                        bool warnOnError, int, bool canOpenDuplicate, const TOpenArguments*)
{
  return OpenAudioFile(parent, name, warnOnError, canOpenDuplicate, false);
}

TWave* TWaveFactory::OpenAudioFile(QWidget* parent, const TFileName& name, bool warnOnError,
                                   bool canOpenDuplicate, bool forcePairing)
{
  bool opened = false;
  TAudioFile* file = TAudioFile::FindOrOpen(parent, name, -1, &opened, warnOnError, false, canOpenDuplicate,
                                            nullptr, nullptr, false, true);
  if (!file)
    return nullptr;
  // Whatever the file turns out to be, a pending document only waits for
  // the file right after it.
  QPointer<TWave> pending = m_pending;
  m_pending = nullptr;
  bool becomesPending = false;
  // With three mono files, the first finds nothing pending and may become pending, the second may
  // join it, and the third again finds nothing pending.
  if (m_pairing && file->GetChannelCount() == 1) {
    const TFileName pendingName = pending ? pending->GetFileName() : TFileName();
    switch (DecideDualMonoOpen(FileNameUnionParser(), name, pending ? &pendingName : nullptr, forcePairing)) {
    case EDualMonoOpen::kPairWithPending:
      // No new document arises here: the caller gets the one already returned for the previous
      // file.
      pending->PairSecondMonoFile(file, name);
      return pending;
    case EDualMonoOpen::kNewPendingDocument:
      becomesPending = true;
      break;
    case EDualMonoOpen::kNewDocument:
      break;
    }
  }
  try {
    // A file another document already holds stays that document's.
    auto wave = std::make_unique<TWave>(file, name.qString(), opened || !file->GetOwner());
    // The document stands for the opened file: the pairing of mono files and
    // the companion marker file go by its name.
    wave->SetFileName(name);
    // A standard exception thrown here deletes the new document through its unique_ptr. As
    // m_pending is set only afterwards, it cannot point to a deleted document.
    ReadOpenedWaveMarkers(*wave);
    if (becomesPending)
      m_pending = wave.get();
    return wave.release();
  } catch (const std::exception& e) {
    qWarning() << "Could not open" << name.qString() << ":" << e.what();
    return nullptr;
  }
}
