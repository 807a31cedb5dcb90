/*
 * Keeps the montage's view snapshots in a dynamic property, as a shared pointer to a constant
 * vector, and stores them as a tagged list. Reading, writing and copying out all go through one
 * accessor, while each change, loading included, puts a new vector in place of the kept one.
 */
#include "model/montage/MontageViewSnapshotList.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/montage/MontageListSections.h"
#include "model/montage/TMontage.h"

#include <QVariant>

#include <memory>

using TSnapshotList = std::vector<TMontageSnapshot>;
// QVariant can carry the shared pointer only once its type is declared, so this stays ahead of the
// value() and fromValue() calls below.
Q_DECLARE_METATYPE(std::shared_ptr<const TSnapshotList>)

namespace {

// The dynamic property of the montage that holds the list.
constexpr const char* kSnapshots = "_montageViewSnapshots";
constexpr const char* kList = "sna";

// Null when no list is kept, as an unset property yields an empty shared pointer. The property
// owns the vector: don't hold the result across a SetViewSnapshots.
const TSnapshotList* Kept(const TMontage& montage)
{
  return montage.property(kSnapshots).value<std::shared_ptr<const TSnapshotList>>().get();
}

} // namespace

std::vector<TMontageSnapshot> ViewSnapshotsOf(const TMontage& montage)
{
  const TSnapshotList* kept = Kept(montage);
  return kept ? *kept : TSnapshotList();
}

void SetViewSnapshots(TMontage& montage, const std::vector<TMontageSnapshot>& snapshots)
{
  if (snapshots.empty()) {
    montage.setProperty(kSnapshots, QVariant());
    return;
  }
  const std::shared_ptr<const TSnapshotList> copy = std::make_shared<const TSnapshotList>(snapshots);
  montage.setProperty(kSnapshots, QVariant::fromValue(copy));
}

void WriteViewSnapshotList(const TMontage& montage, TTaggedOutputStream& stream)
{
  const TSnapshotList* kept = Kept(montage);
  WriteSlotList(stream, kList, 0, kept ? int(kept->size()) : 0,
                [&](int i) { (*kept)[size_t(i)].WriteState(stream, "E", i); });
}

void ReadViewSnapshotList(TMontage& montage, TTaggedInputStream& stream)
{
  TSnapshotList read;
  (void)ReadSlotList(stream, kList, 0, [&](int i) { // a missing list is an empty one
    TMontageSnapshot snapshot;
    // An entry that fails is not pushed, so the list keeps only those read in full before it.
    if (!snapshot.RestoreState(stream, "E", i))
      return false;
    read.push_back(snapshot);
    return true;
  });
  SetViewSnapshots(montage, read);
}
