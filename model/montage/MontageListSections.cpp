/*
 * Writes and reads numbered lists as tagged sections, and copies and sorts the track and used-file
 * sequences held in them. Two general functions keep the layout, the count first and then one
 * section per element, and the overloads for tracks and files only supply the work for one
 * element. Reading appends to the sequence it is given and stops at the first element that fails.
 */
#include "model/montage/MontageListSections.h"

#include "model/montage/TAudioTrack.h"
#include "model/montage/TMontageReadingContext.h"
#include "model/montage/TUsedMediaFile.h"

#include <algorithm>

void WriteSlotList(TTaggedOutputStream& stream, const char* name, int index, int count,
                   const std::function<void(int element)>& writeElement)
{
  // The scope puts the stream back where it was, also when an element
  // writer throws.
  TTaggedSectionScope section(stream, name, index);
  // A negative count is stored as 0, matching the loop below, which then writes no element.
  stream.SetValue(unsigned(std::max(count, 0)), "Siz");
  for (int i = 0; i < count; ++i)
    writeElement(i);
}

bool ReadSlotList(TTaggedInputStream& stream, const char* name, int index,
                  const std::function<bool(int element)>& readElement)
{
  TTaggedSectionScope section(stream, name, index);
  if (!section.Exists())
    return false;
  // Read as signed: a negative count of a damaged file is an empty list.
  const int count = int(stream.GetValue(0u, "Siz"));
  for (int i = 0; i < count; ++i) {
    // Each element starts from the same place: the position is restored even after a failed read,
    // so wherever an element reader leaves the stream, the next lookup and the closing of the
    // scope are not affected.
    const auto position = stream.GetCurrentSection();
    const bool read = readElement(i);
    stream.RestoreSection(position);
    if (!read)
      break;
  }
  // True means that the section exists, not that it was read in full: if element 3 of 5 fails,
  // elements 0 to 2 stay and the answer is still true.
  return true;
}

void WriteSlotList(const TTrackSequence& tracks, TTaggedOutputStream& stream, const char* name, int index)
{
  WriteSlotList(stream, name, index, int(tracks.size()),
                [&](int i) { tracks[size_t(i)]->WriteState(stream, "E", i); });
}

bool ReadSlotList(TTrackSequence& tracks, TTaggedInputStream& stream, void* context, const char* name,
                  int index)
{
  // The context may be null; the tracks are then created without a montage.
  auto* reading = static_cast<TMontageReadingContext*>(context);
  TMontage* montage = reading ? reading->montage : nullptr;
  return ReadSlotList(stream, name, index, [&](int i) {
    auto track = std::make_unique<TAudioTrack>(montage, TDspUnit::kTrackChain);
    if (!track->RestoreState(stream, context, "E", i))
      return false;
    // Appended only after a successful restore, so a half-read track is destroyed here and never
    // reaches the list.
    tracks.push_back(std::move(track));
    return true;
  });
}

void WriteSlotList(const TUsedFileSequence& files, TTaggedOutputStream& stream, const TMontage& montage,
                   const char* name, int index)
{
  WriteSlotList(stream, name, index, int(files.size()),
                [&](int i) { files[size_t(i)]->WriteState(stream, montage, "E", i); });
}

bool ReadSlotList(TUsedFileSequence& files, TTaggedInputStream& stream, void* context, const char* name,
                  int index)
{
  return ReadSlotList(stream, name, index, [&](int i) {
    auto entry = std::make_unique<TUsedMediaFile>();
    if (!entry->RestoreState(stream, context, "E", i))
      return false;
    files.push_back(std::move(entry));
    return true;
  });
}

TTrackSequence CopyTrackSequence(const TTrackSequence& tracks)
{
  TTrackSequence copies;
  copies.reserve(tracks.capacity());
  for (const auto& track : tracks)
    AppendTrackCopy(copies, *track);
  return copies;
}

void AppendTrackCopy(TTrackSequence& tracks, const TAudioTrack& track)
{
  tracks.push_back(std::make_unique<TAudioTrack>(track));
}

void SortUsedFiles(TUsedFileSequence& files)
{
  // Stable, so entries with equal ids keep their order.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a->GetId() < b->GetId(); });
}
