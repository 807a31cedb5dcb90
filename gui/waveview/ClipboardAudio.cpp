/*
 * Keeps a cached answer on whether the system clipboard offers foreign audio, and moves that audio
 * into the edit clipboard when a paste needs it. A refresh sets both the cached state and the
 * pending flag; a successful load clears just the flag, so the same audio is not opened again for
 * the next paste. In the other direction, signals of the copy record empty the system clipboard or
 * put a range's text there. The state is static to the process and has no locking.
 */
#include "gui/waveview/ClipboardAudio.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TAudioClipboardRecord.h"
#include "model/document/TWave.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace {

enum EClipboardState
{
  kUnknown = -1,
  kNoForeignAudio = 0,
  kForeignAudio = 1,
};

EClipboardState s_state = kUnknown;
// Kept because a connection to a lambda can be undone through its handle, not by naming a slot.
QList<QMetaObject::Connection> s_copies;
// Set when the system clipboard took audio from another program and no paste
// has taken it into the edit clipboard yet.
bool s_foreignPending = false;

// None in a process without a window system (tools and tests).
QClipboard* SystemClipboard()
{
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                      : nullptr;
}

const QMimeData* SystemClipboardData()
{
  QClipboard* clipboard = SystemClipboard();
  return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

// Only a file the audio-file documents open counts: a copied name of any
// other file is no audio.
bool HasAudioFileUrl(const QMimeData* data)
{
  if (!data || !data->hasUrls())
    return false;
  const QList<QUrl> urls = data->urls();
  return urls.size() == 1 && urls.first().isLocalFile() &&
         IsOpenableForeignAudioFile(TFileName(urls.first().toLocalFile()));
}

// Closes a document that was opened only to copy from it.
class TCloseUnlessOpenBefore
{
public:
  TCloseUnlessOpenBefore(TDocument* document, bool wasOpen) : m_document(document), m_wasOpen(wasOpen) {}
  ~TCloseUnlessOpenBefore()
  {
    if (m_document && !m_wasOpen)
      m_document->DeleteSelf();
  }
  TCloseUnlessOpenBefore(const TCloseUnlessOpenBefore&) = delete;
  TCloseUnlessOpenBefore& operator=(const TCloseUnlessOpenBefore&) = delete;

private:
  TDocument* m_document;
  bool m_wasOpen;
};

} // namespace

void RefreshClipboardAudioState()
{
  const QMimeData* data = SystemClipboardData();
  const bool foreign = HasForeignAudioRangeXml(data) || HasAudioFileUrl(data);
  s_state = foreign ? kForeignAudio : kNoForeignAudio;
  s_foreignPending = foreign;
}

bool ClipboardHasAudio()
{
  if (s_state == kUnknown)
    RefreshClipboardAudioState();
  return s_state != kNoForeignAudio;
}

bool LoadClipboardAudioRange()
{
  if (s_state == kUnknown)
    RefreshClipboardAudioState();
  // Nothing foreign is waiting, so whatever was copied here stays the audio to paste.
  if (!s_foreignPending)
    return AudioClipboardDocument() != nullptr;

  TAudioRegion region;
  TFileName file;
  if (!ParseAudioRangeMimeData(SystemClipboardData(), region, file) || !IsOpenableForeignAudioFile(file))
    return false;
  TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(kDocTypeWave);
  if (!factory)
    return false;
  bool wasOpen = false;
  TDocument* document = TDocManager::Instance()
                            .OpenDocument(factory, file, nullptr, TDocManager::kHidden, false, 1, nullptr,
                                          TFilePlacement::DefaultValid(), &wasOpen)
                            .ValueOr(nullptr);
  // Declared ahead of the returns below, so each of them closes a document opened here. It also
  // runs after the signals at the end, so slots called directly still get a live source.
  TCloseUnlessOpenBefore close(document, wasOpen);
  auto* source = qobject_cast<TWave*>(document);
  if (!source)
    return false;
  // An empty range is taken as the whole file, with the channels the source has.
  if (region.end < region.start) {
    region.start = 0;
    region.end = source->GetLength() - 1;
    region.fullRange = true;
    region.channels = qint64(source->GetChannelMask());
  }
  // For a source of 1000 frames, an end of 5000 becomes 999, while a start of 1200 then lies past
  // the end and the load fails. The pending flag stays set on failure, so a later paste tries
  // again.
  region.end = std::min(region.end, source->GetLength() - 1);
  if (region.end < region.start || !LoadAudioClipboardFrom(*source, region.start, region.end))
    return false;
  emit TAudioClipboardRecord::Instance().SignalCleared();
  emit TAudioClipboardRecord::Instance().SignalRecorded(source, region.start, region.end, -1);
  s_foreignPending = false;
  return true;
}

bool CanPasteAudio(bool includeSystemClipboard)
{
  // An edit clipboard document without frames does not count; the system clipboard is consulted
  // only after this test.
  const TWave* clipboard = AudioClipboardDocument();
  if (clipboard && clipboard->GetLength() > 0)
    return true;
  return includeSystemClipboard && ClipboardHasAudio();
}

void FollowEditClipboardCopies()
{
  // Dropping earlier connections first keeps a repeated call from handling each copy twice.
  StopFollowingEditClipboardCopies();
  TAudioClipboardRecord& record = TAudioClipboardRecord::Instance();
  s_copies << QObject::connect(&record, &TAudioClipboardRecord::SignalCopyForOtherProgramsStale, &record, [] {
    if (QClipboard* clipboard = SystemClipboard())
      clipboard->clear();
  });
  s_copies << QObject::connect(&record, &TAudioClipboardRecord::SignalCopiedFromFile, &record,
                               [](const TFileName& file, const TAudioRegion& region) {
                                 // The text holds this program's own source line, so a later
                                 // RefreshClipboardAudioState does not see it as foreign audio.
                                 const QString xml = AudioRangeToXml(file, region);
                                 QClipboard* clipboard = SystemClipboard();
                                 if (clipboard && !xml.isEmpty())
                                   clipboard->setText(xml);
                               });
}

void StopFollowingEditClipboardCopies()
{
  for (const QMetaObject::Connection& connection : std::as_const(s_copies))
    QObject::disconnect(connection);
  s_copies.clear();
}
