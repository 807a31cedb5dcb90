#include "model/document/DualMonoPairing.h"
#include "model/file/TAudioFileNameUnionParser.h"

#include <gtest/gtest.h>

TEST(DualMonoPairing, DecisionsOfOneBatch)
{
  using E = EDualMonoOpen;
  struct TCase
  {
    const char* name;
    const char* pending; // null: no pending document alive
    bool withoutNameTest;
    E expected;
  };
  const TCase cases[] = {
      {"/rec/Take-L.wav", nullptr, false, E::kNewPendingDocument},
      // A left file never completes another left file, even when forced.
      {"/rec/Take-L.wav", "/rec/Other-L.wav", true, E::kNewPendingDocument},
      {"/rec/Take-R.wav", "/rec/Take-L.wav", false, E::kPairWithPending},
      {"/rec/Take_r.wav", "/rec/Take_l.wav", false, E::kPairWithPending},
      // A right file of another recording, or with no left file before it.
      {"/rec/Other-R.wav", "/rec/Take-L.wav", false, E::kNewDocument},
      {"/rec/Take-R.wav", nullptr, false, E::kNewDocument},
      {"/rec/Take.wav", "/rec/Take-L.wav", false, E::kNewDocument},
      // Forced pairing needs only a pending document.
      {"/rec/Anything.wav", "/rec/Take-L.wav", true, E::kPairWithPending},
      {"/rec/Anything.wav", nullptr, true, E::kNewPendingDocument},
  };
  const TAudioFileNameUnionParser parser;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TFileName pending(c.pending ? QString::fromUtf8(c.pending) : QString());
    EXPECT_EQ(DecideDualMonoOpen(parser, TFileName(QString::fromUtf8(c.name)), c.pending ? &pending : nullptr,
                                 c.withoutNameTest),
              c.expected);
  }
}
