#include "engine/loops/LoopUnprocessedCopies.h"

#include "model/document/TWave.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveRangeReplacement.h"

#include <QPointer>

#include <array>
#include <map>
#include <memory>

namespace {

// The copy is a document of its own, which the program may close with the
// others: the pointer follows it, and only a copy still alive is deleted.
struct TUnprocessedCopy
{
  TUnprocessedCopy() = default;
  TUnprocessedCopy(const TUnprocessedCopy&) = delete;
  TUnprocessedCopy& operator=(const TUnprocessedCopy&) = delete;
  ~TUnprocessedCopy() { Reset(nullptr); }
  // Deferred: a document list being walked (closing all documents) may
  // still hold the copy, and deletes it itself when it comes to it.
  void Reset(TWave* replacement)
  {
    if (copy)
      copy->deleteLater();
    copy = replacement;
  }

  QPointer<TWave> copy;
};

// One copy for each owner.
constexpr size_t kOwnerCount = 2;
using TOwnerCopies = std::array<TUnprocessedCopy, kOwnerCount>;

size_t SlotOf(ELoopToolOwner owner)
{
  return static_cast<size_t>(owner) - 1;
}

// Keyed by the document's address; a document that goes away takes its
// copy and its stamp with it. The maps outlive the program's hooks: copies
// still held at exit are left to the process's end instead of being
// destroyed after the hooks their documents ask.
std::map<const TWave*, TOwnerCopies>& Copies()
{
  static auto* copies = new std::map<const TWave*, TOwnerCopies>;
  return *copies;
}

std::map<const TWave*, quintptr>& Stamps()
{
  static auto* stamps = new std::map<const TWave*, quintptr>;
  return *stamps;
}

void ForgetWhenDestroyed(const TWave& document)
{
  const TWave* key = &document;
  QObject::connect(&document, &QObject::destroyed, [key] {
    Copies().erase(key);
    Stamps().erase(key);
  });
}

TWave* CopyOf(TWave& document)
{
  const frame_t length = document.GetLength();
  return NewWaveFromRange(document, QStringLiteral("$unprocessed"), false, 0,
                          std::max<frame_t>(length - 1, 0), TWave::kCopyGivenRange,
                          document.GetChannelMask());
}

} // namespace

TWave& GetUnprocessedCopy(TWave& document, ELoopToolOwner owner)
{
  const bool known = Copies().count(&document) || Stamps().count(&document);
  TUnprocessedCopy& entry = Copies()[&document][SlotOf(owner)];
  if (!known)
    ForgetWhenDestroyed(document);
  if (!entry.copy || entry.copy->GetLength() != document.GetLength())
    entry.Reset(CopyOf(document));
  return *entry.copy;
}

bool HasUnprocessedCopy(const TWave& document, ELoopToolOwner owner)
{
  const auto found = Copies().find(&document);
  return found != Copies().end() && found->second[SlotOf(owner)].copy;
}

void ReleaseUnprocessedCopy(const TWave& document, ELoopToolOwner owner)
{
  const auto found = Copies().find(&document);
  if (found != Copies().end())
    found->second[SlotOf(owner)].Reset(nullptr);
}

void ReleaseOtherUnprocessedCopies(const TWave& document, ELoopToolOwner owner)
{
  const auto found = Copies().find(&document);
  if (found == Copies().end())
    return;
  for (size_t slot = 0; slot < kOwnerCount; ++slot)
    if (slot != SlotOf(owner))
      found->second[slot].Reset(nullptr);
}

void RestoreUnprocessedAudio(TWave& document, ELoopToolOwner owner)
{
  TWave& copy = GetUnprocessedCopy(document, owner);
  if (copy.GetLength() <= 0)
    return;
  // The replacement empties its source: a fresh copy of the copy goes in.
  std::unique_ptr<TWave> source(CopyOf(copy));
  ReplaceWaveRange(document, 0, document.GetLength() - 1, document.GetChannelMask(), *source, 0);
}

quintptr CurrentUndoStamp(const TWave& document)
{
  return reinterpret_cast<quintptr>(document.GetLastUndoMemento());
}

quintptr GetLoopToolStamp(const TWave& document)
{
  const auto found = Stamps().find(&document);
  return found == Stamps().end() ? 0 : found->second;
}

void SetLoopToolStamp(const TWave& document, quintptr stamp)
{
  if (!Copies().count(&document) && !Stamps().count(&document))
    ForgetWhenDestroyed(document);
  Stamps()[&document] = stamp;
}
