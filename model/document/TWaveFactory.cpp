#include "model/document/TWaveFactory.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TOpenArguments.h"
#include "framework/appkit/TProject.h"
#include "model/document/DualMonoPairing.h"
#include "model/document/TViewSettingsCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveFileFilters.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileNameUnionParser.h"
#include "model/formats/FileTypeHelpers.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace {

// A companion file is outside data: a cursor or selection it names past the
// file's end (or before its start) is brought inside.
void KeepWithinFile(TWave& wave)
{
  const int channels = std::clamp(wave.GetChannelCount(), 1, 63);
  const quint64 every = (quint64(1) << channels) - 1;
  if ((wave.GetEditChannelMask() & every) == 0 || (wave.GetEditChannelMask() & ~every) != 0)
    wave.SetEditChannelMask(every);
  const frame_t length = wave.GetLength();
  const frame_t start = wave.GetSelectionStart(), end = wave.GetSelectionEnd();
  if (end >= start && (start < 0 || end >= length)) {
    if (length > 0 && start < length)
      wave.SetSelection(std::max<frame_t>(start, 0), std::min(end, length - 1), wave.GetEditChannelMask(),
                        false, false);
    else
      wave.ClearSelection(false, false);
  }
  const frame_t cursor = wave.GetCursor();
  if (cursor < 0 || cursor > length)
    wave.SetCursor(wave.GetEditChannelMask(), std::clamp<frame_t>(cursor, 0, length), false, false);
}

} // namespace

TWaveFactory::TWaveFactory() : TDocFactory("Wave", kDocTypeWave, "100")
{
  SetCategory(QStringLiteral("Audio"));
  SetOpenCommand("ActOpenSpecifiedWave");
  SetNames(QCoreApplication::translate("QFile", "Audio File"),
           QCoreApplication::translate("QFile", "Audio Files"));
  SetKeyName(QStringLiteral("wave"));
  SetRecentListName(QStringLiteral("Recent Audio Files"));
  SetDefaultExtension(QStringLiteral("wav"));
  SetPreferredNameFilter(QCoreApplication::translate("QFile", "All known file types"));
  SetTemplateExtension(QStringLiteral("aft"));
  SetAcceptedTypeNames({"Wave"});
  SetOptions(kEditable | kCanBeEmpty | kOpensSeveralFiles | kReadsByContent);
  const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  if (!music.isEmpty()) {
    AddFolder(music);
    SetOpenPath(music);
    SetSecondDefaultPath(QDir(music).filePath(QCoreApplication::applicationName() + QLatin1Char('/') +
                                              QCoreApplication::translate("QFile", "Audio Files")));
  }
  SetWaveDocumentFactory(this);
}

TWaveFactory::~TWaveFactory()
{
  SetWaveDocumentFactory(nullptr);
}

TFileNameFilterSet TWaveFactory::GetFileOpenFilter(int kind) const
{
  TFileNameFilterSet filters;
  const QString text = BuildWaveOpenFilter(filters);
  if (kind == 1) {
    // Lists of filters (a file browser's) begin with every known type and
    // end with any file.
    QStringList patterns;
    for (const QString& extension : KnownExtensionsQ().split(QLatin1Char('|'), Qt::SkipEmptyParts))
      patterns << QStringLiteral("*.") + extension;
    filters.Set(AllKnownFileTypesFilterTitle() + QLatin1Char('|') + patterns.join(QLatin1Char(';')) +
                QLatin1Char('|') + text + QLatin1Char('|') + AnyFileTypeFilterTitle() +
                QStringLiteral("|*.*"));
  }
  return filters;
}

TFileNameFilterSet TWaveFactory::GetFileSaveFilter(const TSaveMode& mode, const TFileFormat*,
                                                   const TFileWritingOptions* writingOptions) const
{
  TFileNameFilterSet filters;
  BuildWaveSaveFilter(filters, mode, writingOptions);
  return filters;
}

std::shared_ptr<TDocMemento> TWaveFactory::CreateDefaultDocMemento() const
{
  return std::make_shared<TWaveMemento>();
}

void TWaveFactory::BeforeOpeningFiles(int count)
{
  m_pairing = m_dualMonoAllowed.value_or(WaveEditorPreferences().allowDualMonoOpen) && count > 1;
  m_pending = nullptr;
}

void TWaveFactory::BeforeOpeningMonoPair()
{
  m_pairing = true;
  m_pending = nullptr;
}

void TWaveFactory::AfterOpeningFiles()
{
  m_pairing = false;
  m_pending = nullptr;
}

TResult<TDocument*> TWaveFactory::CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                                 int, bool canOpenDuplicate, const TOpenArguments* arguments)
{
  // The recorder writes that file; a document over it would read a file
  // whose header and length are still changing.
  const TFileName recording = g_waveRecordingHook->GetCurrentRecordingFile();
  if (!recording.IsEmpty() && recording == name)
    return TError{};
  // A memento that carries a text is not applied: the document only hears
  // the text.
  QString mementoText;
  if (memento && !memento->Text().isEmpty()) {
    mementoText = memento->Text();
    memento.reset();
  }
  TOpenRequest request;
  request.canOpenDuplicate = canOpenDuplicate;
  request.memento = std::dynamic_pointer_cast<TWaveMemento>(memento);
  // Nothing kept in this run: how the file was shown when an earlier run
  // closed it.
  const TWaveEditorPreferences& preferences = WaveEditorPreferences();
  const bool fromCompanion = !memento && mementoText.isEmpty() && preferences.saveViewSettings;
  if (fromCompanion)
    request.memento = TViewSettingsCompanionFile::Read(name, preferences.viewSettingsInIndependentFolder);
  // Headerless files start from the program's default pattern, with the
  // caller's headerless settings applied.
  TSamplePattern rawPattern = DefaultSamplePattern();
  std::optional<TSpecialAudioFileConfig> rawSettings;
  if (arguments) {
    if (const auto* settings = dynamic_cast<const TSpecialAudioFileConfig*>(arguments->rawSettings)) {
      rawSettings = *settings;
      rawPattern.SetFromRawFileConfig(settings->sampleRate, settings->channelCount, settings->sampleFormat,
                                      settings->littleEndian);
    }
    if (!arguments->flag4)
      request.rawPattern = &rawPattern;
    request.rawSettings = rawSettings ? &*rawSettings : nullptr;
    request.noDecoding = arguments->flag1;
    request.forcePairing = arguments->flag2;
    request.ask = arguments->flag3;
  }
  TResult<TWave*> wave = OpenAudioFile(name, request);
  if (!wave)
    return std::move(wave).Error();
  if (!mementoText.isEmpty())
    wave.Value()->SetMementoText(mementoText);
  if (fromCompanion && request.memento)
    KeepWithinFile(*wave.Value());
  return wave.Value();
}

TResult<TWave*> TWaveFactory::OpenAudioFile(const TFileName& name, bool canOpenDuplicate, bool forcePairing)
{
  TOpenRequest request;
  request.canOpenDuplicate = canOpenDuplicate;
  request.forcePairing = forcePairing;
  return OpenAudioFile(name, request);
}

TResult<TWave*> TWaveFactory::OpenAudioFile(const TFileName& name, const TOpenRequest& request)
{
  bool opened = false;
  TResult<TAudioFile*> found =
      TAudioFile::FindOrOpen(name, EAudioFileKind::kUnset, &opened, false, request.canOpenDuplicate,
                             request.rawPattern, request.rawSettings, request.noDecoding, request.ask);
  if (!found)
    return std::move(found).Error();
  TAudioFile* file = found.Value();
  // Whatever the file turns out to be, a pending document only waits for
  // the file right after it.
  QPointer<TWave> pending = m_pending;
  m_pending = nullptr;
  bool becomesPending = false;
  // A file another document already holds stays that document's: pairing it
  // would hand it to the pending document and leave the other one reading a
  // file owned by a document that may be closed first.
  const bool heldElsewhere = !opened && file->GetOwner();
  if (m_pairing && file->GetChannelCount() == 1 && !heldElsewhere) {
    const TFileName pendingName = pending ? pending->GetFileName() : TFileName();
    switch (DecideDualMonoOpen(FileNameUnionParser(), name, pending ? &pendingName : nullptr,
                               request.forcePairing)) {
    case EDualMonoOpen::kPairWithPending:
      // Channels of one document share its rate: a file of another rate
      // would play, and be saved, at the wrong pitch.
      if (file->GetSampleRate() != pending->GetSampleRate())
        break;
      pending->PairSecondMonoFile(file, name);
      return pending.data();
    case EDualMonoOpen::kNewPendingDocument:
      becomesPending = true;
      break;
    case EDualMonoOpen::kNewDocument:
      break;
    }
  }
  TResult<TWave*> made = ResultOf(
      QCoreApplication::translate("QFile", "The file \"%1\" could not be opened.").arg(name.qString()), [&] {
        // A file another document already holds stays that document's.
        auto wave = std::make_unique<TWave>(file, name.qString(), !heldElsewhere, request.memento);
        // The document stands for the opened file: the pairing of mono files and
        // the companion marker file go by its name.
        wave->SetFileName(name);
        ReadOpenedWaveMarkers(*wave);
        if (becomesPending)
          m_pending = wave.get();
        return wave.release();
      });
  if (!made)
    qWarning() << "Could not open" << name.qString() << ":" << made.Error().text;
  return made;
}

TDocument* TWaveFactory::CreateFromIndirectTemplateFile(const TFileName& templateFile, int templateMode, bool)
{
  TWaveTemplate waveTemplate;
  // A pattern without channels (a broken template) describes no audio.
  if (!waveTemplate.ReadTemplateFile(templateFile) || waveTemplate.pattern.GetChannelCount() < 1)
    return nullptr;
  const QString title = templateMode == 2 ? templateFile.GetTitleQ(false) : QString();
  std::unique_ptr<TWave> wave(NewWaveFromPattern(waveTemplate.pattern, title));
  if (waveTemplate.attachFormat) {
    auto format = std::make_shared<TAudioFileFormatConfig>(waveTemplate.format);
    AssignFromFormat(wave->GetFileType(), *format, false);
    wave->SaveState().format = std::move(format);
  }
  TProject::Instance().InsertDoc(wave.get(), TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  return wave.release();
}
