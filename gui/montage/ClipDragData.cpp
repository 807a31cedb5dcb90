/*
 * Packs a clip into MIME data and finds the live clip again on drop. Writer and reader share one
 * map from random tokens to guarded montage pointers: building a drag registers the montage,
 * reading one looks its token up. Both sides must stream the same four fields with the same types
 * and order: process id, token, clip id, kind.
 */
#include "gui/montage/ClipDragData.h"

#include "framework/appkit/TDocManager.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/TWave.h"
#include "model/montage/ClipFades.h"
#include "model/montage/ClipGestures.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QMimeData>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

namespace {

// The montages that clips were dragged from, by a token of this run.
QHash<quint64, QPointer<TMontage>>& DragSources()
{
  // A QPointer turns null when its montage is destroyed, so a stale token resolves to null rather
  // than to a dangling address.
  static QHash<quint64, QPointer<TMontage>> sources;
  return sources;
}

quint64 TokenOf(TMontage& montage)
{
  auto& sources = DragSources();
  // Dead entries are erased along the way, but the walk stops at a match, so some may stay until a
  // later call. A montage already listed keeps its token.
  for (auto it = sources.begin(); it != sources.end();) {
    if (!it.value())
      it = sources.erase(it);
    else if (it.value() == &montage)
      return it.key();
    else
      ++it;
  }
  quint64 token = 0;
  // Zero is never handed out, and a number already in the map is drawn again.
  while (token == 0 || sources.contains(token))
    token = QRandomGenerator::global()->generate64();
  sources.insert(token, &montage);
  return token;
}

qint64 ProcessId()
{
  return QCoreApplication::applicationPid();
}

TFileName ClipFile(const TClip& clip)
{
  const TAbstractMedia* media = clip.GetMediaReference().GetMedia();
  if (!media)
    return TFileName();
  TFileName primary;
  media->GetFileNames(&primary, nullptr, false, nullptr);
  // Media that reports no primary file falls back to its owner document's name; the result can
  // still be empty, and the drag then gets no URL.
  if (primary.IsEmpty() && media->GetOwnerDocument())
    primary = media->GetOwnerDocument()->GetFileName();
  return primary;
}

} // namespace

const QString& ClipDragFormat()
{
  static const QString format = QStringLiteral("application/MontageDropableItem");
  return format;
}

std::unique_ptr<QMimeData> MakeClipItemData(TClip& clip, EDropItemKind kind)
{
  auto data = std::make_unique<QMimeData>();
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << qint64(ProcessId()) << TokenOf(*clip.GetMontage()) << qint32(clip.GetId()) << qint32(kind);
  data->setData(ClipDragFormat(), bytes);
  return data;
}

std::unique_ptr<QMimeData> MakeClipDragData(QWidget*, TClip& clip, EDropItemKind kind)
{
  std::unique_ptr<QMimeData> data = MakeClipItemData(clip, kind);
  const TFrameRange source = clip.GetSourceRange();
  // Both ends are inclusive, hence the -1: a source starting at 1000 and a clip length of 500 give
  // 1499, or 1200 if the source ends there.
  const frame_t last = std::min(source.last, source.first + clip.GetLength() - 1);
  const bool full = clip.GetClipType() != 0 || (source.first == 0 && last == GetMediumLastFrame(clip));
  const TAudioRegion region(clip.GetName(), TFrameRange(source.first, last), full, kMarkerRegionStart,
                            qint64(clip.GetChannelSet().GetMask()));
  const TFileName file = ClipFile(clip);
  BuildAudioRangeMimeData(data.get(), file, region);
  if (!file.IsEmpty())
    data->setUrls({QUrl::fromLocalFile(file.qString())});
  return data;
}

TFrameRange ClipSelectionPart(const TClip& clip)
{
  const TMontage* montage = clip.GetMontage();
  if (!montage || !montage->HasSelection())
    return TFrameRange(0, -1);
  const TFrameRange selection = montage->GetSelection();
  // Without overlap the ends cross, which reads as empty: selection 0..99 on a clip at 200..299
  // gives 200..99.
  return TFrameRange(std::max(selection.first, clip.GetClipStart()),
                     std::min(selection.last, clip.GetClipEnd()));
}

TDroppedClip ReadClipDragData(const QMimeData* data)
{
  if (!data || !data->hasFormat(ClipDragFormat()))
    return {};
  QDataStream in(data->data(ClipDragFormat()));
  qint64 process = 0;
  quint64 token = 0;
  qint32 clipId = 0, kind = 0;
  in >> process >> token >> clipId >> kind;
  // One status test after the four reads also catches truncated data.
  if (in.status() != QDataStream::Ok || process != ProcessId())
    return {};
  TMontage* montage = DragSources().value(token).data();
  TClip* clip = montage ? montage->FindClipById(clipId) : nullptr;
  // The kind is checked as a plain integer before the cast, so other item kinds yield no clip.
  if (!clip || (kind != int(EDropItemKind::kClip) && kind != int(EDropItemKind::kClipSelectionPart)))
    return {};
  return {EDropItemKind(kind), montage, clip};
}

void OpenClipSource(TClip& clip)
{
  TAbstractMedia* media = clip.MediaReference().GetMedia();
  auto* wave = media ? qobject_cast<TWave*>(media->GetOwnerDocument()) : nullptr;
  if (!wave)
    return;
  const TMontage& montage = *clip.GetMontage();
  const TFrameRange source = clip.GetSourceRange();
  // The part under the montage's time selection, else the whole source.
  const TFrameRange range = ClipFades::GetSourceRangeUnderSelection(clip);
  // Maps the montage cursor into the source: clip start 1000, source start 200 and cursor 1300
  // give 500. A cursor before the clip gives the source start, one beyond it at most the source
  // end.
  const frame_t cursor =
      montage.GetCursor() < clip.GetClipStart()
          ? source.first
          : std::min(source.last, source.first + montage.GetCursor() - clip.GetClipStart());
  wave->SetSelection(range.first, range.last, true);
  wave->SetCursorPosition(cursor, true);
  // The document is open already (the clip's audio is its own): this brings its view up.
  (void)TDocManager::Instance().OpenDocument(wave->GetFileName());
}
