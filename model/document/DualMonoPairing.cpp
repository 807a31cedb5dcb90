/*
 * Decides from the file name, the pending document's name and the caller's wish how a mono file
 * opens; the left-side test comes first and overrides the other two.
 */
#include "model/document/DualMonoPairing.h"

#include "model/file/TAudioFileNameUnionParser.h"

namespace {
constexpr int kLeftSide = 0;
constexpr int kRightSide = 1;
} // namespace

EDualMonoOpen DecideDualMonoOpen(const TAudioFileNameUnionParser& parser, const TFileName& name,
                                 const TFileName* pendingName, bool pairWithoutNameTest)
{
  // A left file always starts a pair of its own.
  if (parser.FindBaseName(name, kLeftSide, nullptr))
    return EDualMonoOpen::kNewPendingDocument;
  // With nothing pending, the file itself becomes the document that the next one may complete.
  if (pairWithoutNameTest)
    return pendingName ? EDualMonoOpen::kPairWithPending : EDualMonoOpen::kNewPendingDocument;
  // A right-side name is not enough: both names must also form a group, else the file opens alone.
  if (pendingName && parser.FindBaseName(name, kRightSide, nullptr) &&
      !parser.GroupFileNames(TFileNameList({*pendingName, name}), false).isEmpty())
    return EDualMonoOpen::kPairWithPending;
  return EDualMonoOpen::kNewDocument;
}
