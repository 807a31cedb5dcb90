#pragma once

// The list sections of a montage file: a section of the caller's name and
// index holding the count "Siz" and one section "E" per element, indexed by
// its position. A damaged element ends the list; the elements before it stay.

#include "foundation/core/TTaggedSectionScope.h"

#include <functional>
#include <memory>
#include <vector>

class TAudioTrack;
class TMontage;
class TUsedMediaFile;

// Writes count elements; writeElement writes element i as section "E", i.
void WriteSlotList(TTaggedOutputStream& stream, const char* name, int index, int count,
                   const std::function<void(int element)>& writeElement);
// readElement reads element i from section "E", i and answers whether it
// was there. False when the list's section is missing; a count below 1 is
// an empty list.
bool ReadSlotList(TTaggedInputStream& stream, const char* name, int index,
                  const std::function<bool(int element)>& readElement);

using TTrackSequence = std::vector<std::unique_ptr<TAudioTrack>>;
using TUsedFileSequence = std::vector<std::unique_ptr<TUsedMediaFile>>;

void WriteSlotList(const TTrackSequence& tracks, TTaggedOutputStream& stream, const char* name, int index);
// Appends the tracks read; context: the montage's reading context.
bool ReadSlotList(TTrackSequence& tracks, TTaggedInputStream& stream, void* context, const char* name,
                  int index);
void WriteSlotList(const TUsedFileSequence& files, TTaggedOutputStream& stream, const TMontage& montage,
                   const char* name, int index);
bool ReadSlotList(TUsedFileSequence& files, TTaggedInputStream& stream, void* context, const char* name,
                  int index);

// Copies of every track: chains (their slots keep their ids), layouts and
// settings.
TTrackSequence CopyTrackSequence(const TTrackSequence& tracks);
void AppendTrackCopy(TTrackSequence& tracks, const TAudioTrack& track);
// Used files in ascending order of their ids.
void SortUsedFiles(TUsedFileSequence& files);
