/*
 * Compares, resets, writes and restores one renaming step. Writing and reading share one walk over
 * the fields, while equality has a field list of its own, so a new field must be added to both.
 * Restoring uses the object's present values as defaults, so what it held before decides what
 * absent tags yield.
 */
#include "model/batch/TRenameOperation.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <tuple>

namespace {
// Every value in its stored order, with its tag and index; one walk serves
// writing and reading, so the two cannot drift apart.
template <class TOperation, class F> void ForEachStored(TOperation& o, F&& f)
{
  f("opc", 0, o.opc);
  f("co7", 0, o.co7);
  f("sr", 0, o.sr);
  f("sf", 0, o.sf);
  f("st", 0, o.st);
  f("rp", 0, o.rp);
  f("rpf", 0, o.rpf);
  f("rpt", 0, o.rpt);
  f("cfs", 0, o.cfs);
  f("cfe", 0, o.cfe);
  f("nch", 0, o.nch);
  // The four strings share one tag and are told apart by the index 0 to 3.
  for (int i = 0; i < int(o.sp.size()); ++i)
    f("sp", i, o.sp[size_t(i)]);
  f("cv", 0, o.cv);
  for (int i = 0; i < int(o.op.size()); ++i)
    f("op", i, o.op[size_t(i)]);
  f("ena", 0, o.enabled);
}
} // namespace

bool TRenameOperation::operator==(const TRenameOperation& other) const
{
  const auto values = [](const TRenameOperation& o) {
    // std::tie gathers references, so comparing copies no strings; sp and op are compared whole as
    // arrays.
    return std::tie(o.opc, o.co7, o.sr, o.sf, o.st, o.rp, o.rpf, o.rpt, o.cfs, o.cfe, o.nch, o.sp, o.cv, o.op,
                    o.enabled);
  };
  return values(*this) == values(other);
}

int TRenameOperation::Compare(const TObject& other) const
{
  const auto* operation = dynamic_cast<const TRenameOperation*>(&other);
  // An unequal operation and an object of another type both give 1, so the result tells equality
  // and gives no order to sort by.
  return operation && *operation == *this ? 0 : 1;
}

bool TRenameOperation::Reset()
{
  *this = TRenameOperation();
  return true;
}

void TRenameOperation::WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
{
  TTaggedSectionScope scope(stream, tag, index);
  ForEachStored(*this, [&](const char* name, int i, const auto& value) { stream.SetValue(value, name, i); });
}

bool TRenameOperation::RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index)
{
  TTaggedSectionScope scope(stream, tag, index);
  // Leaves before any field is touched, so a missing section keeps the object as it was.
  if (!scope.Exists())
    return false;
  ForEachStored(*this,
                [&](const char* name, int i, auto& value) { value = stream.GetValue(value, name, i); });
  return true;
}
