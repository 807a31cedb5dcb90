/*
 * Registers the montage kind with the document manager and turns a file, a template, a sample
 * pattern or a user's choice of rate into a montage document. Reading goes through
 * ReadMontageFile, and the entry points differ mainly in the open mode they pass and in how they
 * report failure. Montages handed out here carry the loaded and userDocument flags, set either by
 * UserMontage or by the function itself. The constructor also publishes the factory through a
 * file-level pointer that MontageDocumentFactory answers, so that answer is null until a factory
 * has been constructed.
 */
#include "model/montage/TMontageFactory.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/montage/MontageRequests.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TXmlDocFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

// The dialogs this file asks for.
const TSettingsRequestType<TNewMontageRateRequest>
    kNewMontageRateRequestType("model/montage: new montage sample rate");

namespace {

// Does not own the factory; the document manager does after AddMontageDocumentFactory. The
// constructor sets it and the destructor clears it.
TDocFactory* g_montageFactory = nullptr;

constexpr qint32 kPcm16Code = 0x8105;
constexpr qint32 kFloat32Code = 0x40111;
constexpr qint32 kDefaultRate = 44100;

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

const char kSaveFilter[] = "{mon}Audio Montage (*.mon)|*.mon|";

// Made for the user through the factory: written again by its closing.
TMontage* UserMontage(std::unique_ptr<TMontage> montage)
{
  montage->Flags().loaded = true;
  montage->Flags().userDocument = true;
  // Ownership leaves the unique_ptr here: the caller gets a raw pointer and must hand it on or
  // delete it.
  return montage.release();
}

} // namespace

TDocFactory* MontageDocumentFactory()
{
  return g_montageFactory;
}

TMontageFactory::TMontageFactory() : TDocFactory("AudioMontage", kDocTypeAudioMontage, "200")
{
  SetCategory(QStringLiteral("Audio"));
  SetNames(Tr("Audio Montage"), Tr("Audio Montages"));
  SetStyledTitle(QStringLiteral("<color1>AUDIO</color1><color2>MONTAGE</color2>"));
  SetIconName(QStringLiteral("montage"));
  SetRecentListName(QStringLiteral("Recent Audio Montages"));
  SetOpenCommand("ActOpenSpecifiedMontage");
  SetKeyName(QStringLiteral("montage"));
  SetDefaultExtension(QStringLiteral("mon"));
  SetTemplateExtension(QStringLiteral("mon"));
  SetFilterText(QString::fromLatin1(kSaveFilter));
  SetAcceptedTypeNames({"Wave"});
  SetOptions(kEditable | kCanBeEmpty);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Without a documents location there is no base for a default folder, so the open path, second
  // default path and favorite are all left as they are.
  if (!documents.isEmpty()) {
    // The last part is translated, so the folder's name follows the language: documents, then the
    // application's name, then "Audio Montages" in English.
    const QString folder = QDir(documents).filePath(QCoreApplication::applicationName() + QLatin1Char('/') +
                                                    Tr("Audio Montages"));
    AddFolder(folder);
    SetOpenPath(folder);
    SetSecondDefaultPath(folder);
    // The favorite is the documents folder itself, not the montage folder below it, and it is
    // added only if the list does not hold it yet.
    if (!FavoriteFolders().contains(TFileName(documents)))
      FavoriteFolders().append(TFileName(documents));
  }
  g_montageFactory = this;
}

TMontageFactory::~TMontageFactory()
{
  // A factory constructed later has taken over the pointer, so destroying an earlier one must not
  // clear it.
  if (g_montageFactory == this)
    g_montageFactory = nullptr;
}

TFileNameFilterSet TMontageFactory::GetFileOpenFilter(int) const
{
  QString text = QString::fromLatin1(kSaveFilter);
  // Drops the closing separator: "...(*.mon)|*.mon|" becomes "...(*.mon)|*.mon". If kSaveFilter
  // ever loses its final "|", this would cut a letter of the pattern instead.
  text.chop(1);
  return TFileNameFilterSet(text);
}

TFileNameFilterSet TMontageFactory::GetFileSaveFilter(const TSaveMode&, const TFileFormat*,
                                                      const TFileWritingOptions*) const
{
  return TFileNameFilterSet(QString::fromLatin1(kSaveFilter));
}

TResult<TDocument*> TMontageFactory::CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>,
                                                    int templateMode, bool, const TOpenArguments*)
{
  TMontageReadOptions options;
  // Values outside the range are pulled to its ends before the cast, so -1 is read as 0 and 5 as
  // 2.
  options.openMode = EMontageOpenMode(qBound(0, templateMode, 2));
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(name, options);
  if (!read)
    return std::move(read).Error();
  TResult<TDocument*> document(static_cast<TDocument*>(UserMontage(std::move(read.Value()))));
  // Only the value was moved out of the result above, so its warnings are still there; without
  // this step they would be lost with the local result.
  document.AddWarnings(read.Warnings());
  return document;
}

std::unique_ptr<TMontage> NewMontageFromPattern(const TSamplePattern& pattern, const QString& title)
{
  auto montage = std::make_unique<TMontage>(nullptr, pattern, 0, title);
  // The montage mixes to stereo; a mono pattern only makes its track mono.
  if (pattern.GetChannelCount() == 1) {
    // The order matters: the constructor has already made the track from the mono pattern, and
    // only afterwards do the montage's own properties become stereo. The caller's pattern is not
    // touched, since a copy is changed.
    TSamplePattern stereo(pattern);
    stereo.ChannelSet().SetChannelCount(2, -1);
    montage->SetAudioProperties(stereo);
  }
  montage->Flags().loaded = true;
  montage->Flags().userDocument = true;
  return montage;
}

TDocument* TMontageFactory::CreateEmpty(QObject*, void* context, bool, bool)
{
  // The untyped context is cast without a check, so a caller may pass nothing here but a
  // TSamplePattern or null.
  if (context)
    return NewMontageFromPattern(*static_cast<const TSamplePattern*>(context), QString()).release();
  TNewMontageRateRequest request;
  request.title = Tr("Select for the New Audio Montage");
  request.rate = kDefaultRate;
  // Cancelling gives null, which callers must take as no document made. The default of 44100 is
  // only the dialog's starting value.
  if (!g_interaction->EditSettings(request))
    return nullptr;
  const TSamplePattern pattern(kPcm16Code, 2, true, request.rate);
  return NewMontageFromPattern(pattern, QString()).release();
}

TDocument* TMontageFactory::CreateUnMounted(const QList<TFileName>& files)
{
  auto montage =
      std::make_unique<TMontage>(nullptr, TSamplePattern(kFloat32Code, 2, true, kDefaultRate), 0, QString());
  montage->SetIsMounted(files, false);
  return UserMontage(std::move(montage));
}

TDocument* TMontageFactory::CreateFromIndirectTemplateFile(const TFileName& templateFile, int templateMode,
                                                           bool)
{
  TMontageReadOptions options;
  options.openMode = templateMode == 2 ? kOpenTitled : kOpenWithoutFile;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(templateFile, options);
  if (!read)
    return nullptr;
  return UserMontage(std::move(read).Value());
}

EMontageImportKind TMontageFactory::GetImportKind(const TFileName& file)
{
  // Lowercasing first lets "CUE" and "Cue" match "cue"; the comparisons below are case-sensitive.
  const QString extension = file.GetExtension().toLower();
  if (extension == QLatin1String("adl"))
    return EMontageImportKind::kAudioDecisionList;
  if (extension == QLatin1String("xml"))
    return EMontageImportKind::kXml;
  if (extension == QLatin1String("dat") || extension == QLatin1String("trk"))
    return EMontageImportKind::kCdImageData;
  if (extension == QLatin1String("cue") || extension == QLatin1String("txt"))
    return EMontageImportKind::kCueSheet;
  return EMontageImportKind::kNone;
}

TResult<std::unique_ptr<TMontage>> TMontageFactory::Import(const TFileName& file)
{
  // The test is for XML alone, so a cue sheet gets the same error as a file of unknown kind,
  // although GetImportKind recognizes it.
  if (GetImportKind(file) != EMontageImportKind::kXml)
    return TError{Tr("$APP_NAME$ cannot import this type of file into an Audio Montage.%1")
                      .arg(file.FormatForMessage())};
  // Titled after the file but without its name: a save asks for one and
  // never writes a montage file over the imported one.
  TMontageReadOptions options;
  options.openMode = kOpenTitled;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(file, options);
  if (read) {
    read.Value()->Flags().loaded = true;
    read.Value()->Flags().userDocument = true;
  }
  // The result goes back whole, so a failed read keeps its error and a successful one its
  // warnings.
  return read;
}

void AddMontageDocumentFactory()
{
  // The factory's constructor runs before the manager adopts it, so MontageDocumentFactory already
  // answers it during the adoption.
  TDocManager::Instance().AdoptFactory(std::make_unique<TMontageFactory>());
  TDocManager::Instance().AdoptFactory(std::make_unique<TXmlDocFactory>());
}
