/*
 * Stores, compares and resets one batch renaming preset: a file selection, a test text and an
 * ordered list of operations. ForEachSelectionValue pairs the selection's values with their tags,
 * and both writing and restoring go through it. The base preset's state goes into a section of its
 * own, "bas", before these values. The overloads that take a section name wrap the plain ones in a
 * named section, so a preset can sit inside a larger stream.
 */
#include "model/batch/TRenamingConfig.h"

#include "foundation/core/TOperation.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/document/TaggedList.h"

#include <tuple>

namespace {
// The undo steps of the renaming tools; registered for them, made by none yet.
const TOperation::TTemplate kBatchRenameMarkers("TOp_BatchRenameMarkers", 8,
                                                QT_TRANSLATE_NOOP("TOperation", "Batch marker renaming"));
const TOperation::TTemplate kBatchRenameClips("TOp_BatchRenameClips", 8,
                                              QT_TRANSLATE_NOOP("TOperation", "Batch clip renaming"));

// The file selection in its stored order, with its tags.
template <class TConfig, class F> void ForEachSelectionValue(TConfig& c, F&& f)
{
  // TConfig is deduced as const for writing and non-const for restoring, so one table serves both
  // and the tags cannot drift apart. A value added here must also join the tie in Compare, or a
  // change to it goes unnoticed there.
  f("pat", c.path);
  f("sub", c.sub);
  f("fbe", c.fbe);
  f("fbn", c.fbn);
  f("sli", c.sli);
  f("nex", c.nex);
  f("fex", c.fex);
  f("nfe", c.nfe);
  f("fnc", c.fnc);
  f("fp", c.fp);
  f("tm", c.tm);
  f("tm2", c.tm2);
  f("air", c.air);
}

constexpr char kOperations[] = "ops";
} // namespace

TRenamingConfig::TRenamingConfig()
    : TAbstractPreset(QStringLiteral("BatchRenameFiles"), QStringLiteral("Presets/Renaming"))
{
}

// Answers equal (0) or different (1), not an order, so it cannot sort presets. An object of
// another preset type counts as different. The title is not looked at here.
int TRenamingConfig::Compare(const TAbstractPreset& other) const
{
  // The test text "tst" takes no part.
  const auto compared = [](const TRenamingConfig& c) {
    return std::tie(c.path, c.sub, c.fbe, c.fbn, c.sli, c.nex, c.fex, c.nfe, c.fnc, c.fp, c.tm, c.tm2, c.air,
                    c.operations);
  };
  const auto* o = dynamic_cast<const TRenamingConfig*>(&other);
  return o && compared(*o) == compared(*this) ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TRenamingConfig::Clone() const
{
  // The copy constructor takes everything along, including the test text that Compare ignores.
  return std::make_unique<TRenamingConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TRenamingConfig::CreateDefault() const
{
  return std::make_unique<TRenamingConfig>();
}

bool TRenamingConfig::ResetToDefault(bool operationsOnly)
{
  if (operationsOnly)
    operations.clear();
  else
    *this = TRenamingConfig();
  return true;
}

void TRenamingConfig::WriteState(TTaggedOutputStream& stream) const
{
  {
    // The braces end the "bas" section before the selection is written; otherwise "pat" and the
    // rest would land inside it.
    TTaggedSectionScope base(stream, "bas");
    TAbstractPreset::WriteState(stream);
  }
  ForEachSelectionValue(*this, [&](const char* tag, const auto& value) { stream.SetValue(value, tag); });
  stream.SetValue(tst, "tst");
  WriteTaggedList(operations, stream, nullptr, kOperations, 0);
}

void TRenamingConfig::RestoreState(TTaggedInputStream& stream, unsigned flags)
{
  {
    TTaggedSectionScope base(stream, "bas");
    if (base.Exists())
      TAbstractPreset::RestoreState(stream);
  }
  // With kPartial alone (0x800) the selection is kept; with kPartial and kWhole (0xC00) it is
  // read, as it is with flags 0.
  const bool selectionKept = (flags & (kPartial | kPartialOther)) && !(flags & kWhole);
  // Each current value is passed as its own fallback, so a missing tag changes nothing.
  if (!selectionKept)
    ForEachSelectionValue(*this, [&](const char* tag, auto& value) { value = stream.GetValue(value, tag); });
  tst = stream.GetValue(tst, "tst");
  // A preset stored without operations has none.
  if (!ReadTaggedList(operations, stream, nullptr, kOperations, 0))
    operations.clear();
}

void TRenamingConfig::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  WriteState(stream);
}

bool TRenamingConfig::RestoreState(TTaggedInputStream& stream, const char* section, int index, unsigned flags)
{
  // The scope must stay alive until the inner call returns, since the tags are looked up inside
  // its section.
  TTaggedSectionScope scope(stream, section, index);
  // Leaves before touching a value, so a failed restore keeps the preset as it was.
  if (!scope.Exists())
    return false;
  RestoreState(stream, flags);
  return true;
}
