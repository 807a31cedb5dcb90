/*
 * Brings a document's markers in from its files and hands them out again for writing. On opening,
 * the markers come from a chunk inside the file or from the companion file; both ways meet in
 * ReadMarkers(), which then adds those of the format reader, the metadata chunks and the sampler
 * loops. Writing passes the document's list, or a stretched copy of it, to TMarkerCompanionFile.
 * The marker list in the document's save state is renewed after a successful read and by
 * WriteMarkersScaled().
 */
#include "model/document/WaveMarkerFiles.h"

#include "foundation/core/TConfig.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "model/audio/TMarker.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/RiffWave.h"
#include "model/metadata/riff/RiffMarkers.h"

#include <QDebug>

#include <optional>

namespace {

// Empties the list; what the user shows of it stays.
void ClearMarkers(TMarkerSequence& markers)
{
  // The fresh sequence brings its own visible types, so the user's choice is carried across the
  // assignment.
  const qint32 visible = markers.GetVisibleTypes();
  markers = TMarkerSequence();
  markers.SetVisibleTypes(visible);
}

// Adds the markers that the file's format reader found, but none of a type
// already standing at its position; answers how many were added.
int AddFormatMarkers(const TAudioFile& file, TMarkerSequence& markers)
{
  const TFileProperties& properties = file.GetFileType().properties;
  int added = 0;
  // A null marker array ends the loop at once, whatever the count says.
  for (int32_t i = 0; properties.markers && i < properties.markerCount; ++i) {
    const FIO_TMarker& m = properties.markers[i];
    auto marker = std::make_unique<TMarker>(QString::fromUtf8(FioBytes(m.text)), QString(),
                                            ClampReadMarkerPosition(m.position), m.type, m.flags, m.extra);
    // Markers already in the list win over those of the format reader. As each new one is inserted
    // at once, a repetition within the array is dropped as well.
    if (markers.HasSameMarker(*marker))
      continue;
    markers.InsertSorted(std::move(marker));
    ++added;
  }
  markers.Sort();
  return added;
}

} // namespace

void TWaveMarkerFiles::ReadMarkers(TWave& document, const TConfig* config)
{
  if (!document.HasUserFileName())
    return;
  TMarkerSequence& markers = *document.GetMarkerSequence();
  int read = 0;
  // A given configuration replaces the list and the companion file is not looked at. Without one,
  // the list is emptied only when a companion file exists; otherwise the markers below join those
  // already there.
  if (config) {
    ClearMarkers(markers);
    read = TMarkerCompanionFile::ReadConfig(*config, markers);
  } else {
    const TFileName companion = TMarkerCompanionFile::CompanionName(document.GetFileName());
    if (TFile::Exist(companion)) {
      ClearMarkers(markers);
      TConfig loaded(QString::fromLatin1(TMarkerCompanionFile::kConfigName), 1);
      // A failed load is only logged; the markers from the audio file itself are still added
      // below.
      if (!loaded.Load(companion))
        qWarning() << "The marker file" << companion.qString() << "is not read:" << loaded.GetReadError();
      read = TMarkerCompanionFile::ReadConfig(loaded, markers);
    }
  }
  if (TAudioFile* file = document.GetMainFile()) {
    read += AddFormatMarkers(*file, markers);
    // Counts as one however many markers were added: the total only has to tell whether something
    // was read.
    if (FormatTraitsOf(file->GetChunks().GetFileType()).storesMarkers &&
        AddRiffMetadataMarkers(markers, file->GetChunks()))
      ++read;
  }
  if (read > 0) {
    // The repair comes before the copy into the save state, so the repaired list is what counts as
    // saved.
    markers.Validate((&document), false);
    document.SaveState().markers = markers;
    markers.SetChanged(true);
    markers.SetModified(false);
  }
  // Done even when no marker was read, since the sampler data can bring loops of its own.
  if (TAudioFile* file = document.GetMainFile())
    TWaveMarkerFiles::ApplySamplerInfo(document, file->GetSamplerInfo(), 0);
}

void TWaveMarkerFiles::ReadMarkerChunk(TWave& document)
{
  if (document.GetFileType().properties.GetMetadata().isEmpty())
    return;
  // The chunks are read again into a scratch file object: the document's own
  // file keeps what it read on opening.
  const TSamplePattern pattern = document.GetSamplePattern();
  std::unique_ptr<TAudioFile> probe(TAudioFile::CreateNew(nullptr, kFileTypeWave, kFileTypeWave, &pattern));
  // ResultOf() turns a failure to open into a status, so an unreadable file costs the markers and
  // a log entry but does not stop the caller.
  if (TStatus read = ResultOf(
          QString(),
          [&] { Riff::OpenWaveFile(*probe, document.GetFileName(), false, nullptr, true, true, nullptr); });
      !read) {
    qWarning() << "No marker chunk read from" << document.GetFileName().qString() << ":" << read.Error().text;
    return;
  }
  // The chunk is detached and owned here. A file without one is an ordinary case and is not
  // logged.
  const std::unique_ptr<Riff::Chunk> chunk = Riff::DetachFileChunk(*probe, TMarkerCompanionFile::kChunkId);
  if (!chunk)
    return;
  TConfig config(QString::fromLatin1(TMarkerCompanionFile::kConfigName), 1);
  // The parsed chunk takes the place of a companion file: ReadMarkers() empties the list and fills
  // it from this configuration.
  if (TMarkerCompanionFile::ReadChunkConfig(*chunk, config))
    TWaveMarkerFiles::ReadMarkers(document, &config);
  else
    qWarning() << "The marker chunk of" << document.GetFileName().qString()
               << "is not read:" << config.GetReadError();
}

void ReadOpenedWaveMarkers(TWave& wave)
{
  // Both conditions are needed for the chunk: a format that keeps its metadata as a WAVE header,
  // and metadata that was really found. Every other document takes the companion file route.
  if (FormatTraitsOf(wave.GetFileType().type).metadataIsWaveHeader &&
      !wave.GetFileType().properties.GetMetadata().isEmpty())
    TWaveMarkerFiles::ReadMarkerChunk(wave);
  else
    TWaveMarkerFiles::ReadMarkers(wave);
}

void TWaveMarkerFiles::ApplySamplerInfo(TWave& document, std::shared_ptr<TSamplerInfo> info, frame_t shift)
{
  if (!info)
    return;
  // The record is shared with the caller, so the loops are moved in a copy. With a shift of 400, a
  // loop from 1000 to 5000 becomes 600 to 4600.
  if (shift != 0) {
    auto moved = std::make_shared<TSamplerInfo>(*info);
    for (TSamplerInfo::TLoop& loop : moved->loops) {
      loop.start -= shift;
      loop.end -= shift;
    }
    info = moved;
  }
  document.SetSamplerInfo(info);
  TMarkerSequence& markers = *document.GetMarkerSequence();
  if (TMarkerCompanionFile::AddSamplerLoopMarkers(*info, markers))
    document.EmitMarkerUpdate();
  // Taken from the whole list and not from what was just added, so loop markers read earlier count
  // too.
  document.SetLoopMarkersFlag(markers.HasTypeInMask(kLoopMarkersMask));
}

std::unique_ptr<Riff::Chunk> TWaveMarkerFiles::BuildMarkerChunk(const TWave& document, double ratio)
{
  return TMarkerCompanionFile::BuildChunk(*document.GetMarkerSequence(), ratio);
}

std::shared_ptr<TSamplerInfo> TWaveMarkerFiles::BuildSamplerInfo(const TWave& document, frame_t first,
                                                                 frame_t last, float ratio)
{
  // The key data and the rest of the sampler chunks the document read go
  // back with its loops.
  return TMarkerCompanionFile::BuildSamplerInfo(*document.GetMarkerSequence(),
                                                document.GetSamplerInfo().get(), first, last, ratio);
}

TStatus TWaveMarkerFiles::WriteMarkerFile(const TWave& document, TMarkerSequence* markers,
                                          const TFileName& name, bool force, bool onlyIfNeeded,
                                          TConfig* target)
{
  return TMarkerCompanionFile::Write(markers, name, force, onlyIfNeeded, target,
                                     WaveMarkerPreferences().writeMrkMarkers);
}

TStatus TWaveMarkerFiles::WriteMarkersScaled(TWave& document, const TFileName& name, bool force,
                                             bool onlyIfNeeded, bool clearUndo, double ratio)
{
  TMarkerSequence& markers = *document.GetMarkerSequence();
  // A copy at another rate gets stretched markers; the document's own move
  // only when it now stands for the written file (and its rate).
  std::optional<TMarkerSequence> copy;
  // Points either at the document's own list or into the optional above, which therefore has to
  // live until the write is done.
  TMarkerSequence* toWrite = &markers;
  if (ratio != 1.0 && !markers.IsEmpty()) {
    if (!clearUndo)
      toWrite = &copy.emplace(markers);
    // The end lies one past the last marker so that this marker is stretched too: with the last
    // one at 4409 and a ratio of 2.0, the range 0 to 4410 grows to 8820.
    const frame_t end = toWrite->GetLastPosition() + 1;
    toWrite->StretchPositions(0, end, frame_t(double(end) * ratio));
  }
  TStatus written = TWaveMarkerFiles::WriteMarkerFile(document, toWrite, name, force, onlyIfNeeded, nullptr);
  // The document's list is stored and not the stretched copy, so a copy written at another rate
  // leaves the document's positions alone.
  document.SaveState().markers = markers;
  if (clearUndo)
    document.ClearUndoRedoMementos(false);
  return written;
}

std::unique_ptr<TMarkerSequence> BuildEmbeddedMarkers(const TWave& wave, int writtenRate)
{
  if (!WaveMarkerPreferences().MarkersGoIntoRiff())
    return nullptr;
  auto markers = std::make_unique<TMarkerSequence>(*wave.GetMarkerSequence());
  const int rate = wave.GetSampleRate();
  // A written rate of 0 means no change of rate, and the test of the document's rate keeps the
  // division from a zero. Going from 44100 to 88200 gives a ratio of 2.0; the added 1 takes in a
  // marker standing exactly at the end.
  if (writtenRate != 0 && writtenRate != rate && rate > 0)
    markers->StretchPositions(0, wave.GetLength() + 1, 0, double(writtenRate) / rate);
  return markers;
}
