/*
 * Checks that a plug-in state survives writing and reading in the tagged format, which fields a
 * sparse record resets or keeps, and how states compare and clear. The last test covers the
 * parameter set, which holds either an array of floats or an opaque chunk and answers size and
 * data requests according to which it holds.
 */
#include "model/audio/TPluginState.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

namespace {

TPluginState Sample()
{
  TPluginState state;
  state.name = QStringLiteral("Warm – Größe");
  // The data starts with a zero byte, so the length has to be passed; without it the array would
  // end up empty.
  state.data = QByteArray("\x00\x01\xFFchunk", 8);
  state.chunk = true;
  state.valid = true;
  state.bankCode = 3;
  return state;
}

} // namespace

TEST(TPluginStateTest, RoundTripsThroughTheTaggedFormInBothModes)
{
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, QStringLiteral("Test"));
    Sample().Write(out, "plugin", 2);
    TPluginState empty;
    empty.valid = true;
    // Written under its own index with default fields, so that reading it into a filled record
    // shows what missing data leaves alone.
    empty.Write(out, "plugin", 3);
    TTaggedInputStream in(mode, out.GetAsByteArray());
    TPluginState read;
    ASSERT_TRUE(read.Read(in, "plugin", 2));
    EXPECT_EQ(read, Sample());
    // No "dat" for empty data: what the record held stays.
    ASSERT_TRUE(read.Read(in, "plugin", 3));
    EXPECT_EQ(read.data, Sample().data);
    // Nothing was written under index 4, so the read reports failure.
    EXPECT_FALSE(read.Read(in, "plugin", 4));
  }
}

TEST(TPluginStateTest, OlderDataAndMissingTagsReadAsDocumented)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  {
    TTaggedSectionScope scope(out, "slot", 0);
    out.SetValue(QStringLiteral("Old name"), "nam");
  }
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // Starts from a filled state, since a blank one couldn't tell a kept field from a reset one: the
  // bank code falls from 3 to 0 while both flags stay true.
  TPluginState state = Sample();
  ASSERT_TRUE(state.Read(in, "slot", 0));
  EXPECT_EQ(state.name, QStringLiteral("Old name"));
  EXPECT_EQ(state.bankCode, 0); // no "Bkc"
  EXPECT_TRUE(state.chunk);     // no "chu": kept
  EXPECT_TRUE(state.valid);     // no "val": kept
}

TEST(TPluginStateTest, EqualityNeedsTwoValidStatesAndClearKeepsChunkAndBank)
{
  TPluginState a = Sample(), b = Sample();
  EXPECT_EQ(a, b);
  b.bankCode = 4;
  EXPECT_NE(a, b);
  a.valid = b.valid = false;
  // Makes all fields match again, so only the cleared valid flags can make the two differ.
  b.bankCode = 3;
  EXPECT_NE(a, b); // two invalid records are never equal
  TPluginState c = Sample();
  c.Clear();
  EXPECT_FALSE(c.valid);
  EXPECT_TRUE(c.data.isEmpty());
  EXPECT_TRUE(c.name.isEmpty());
  EXPECT_TRUE(c.chunk);
  EXPECT_EQ(c.bankCode, 3);
}

TEST(TQbxOpcodesTest, ArraysAndNamesFollowTheStateKind)
{
  TQbxOpcodes set(TPluginRef::Create(QStringLiteral("X"), 7, "1"), nullptr);
  int count = 0, size = 0;
  set.SetParameterValues({0.5f, 0.25f});
  ASSERT_EQ(set.GetDataSize(TQbxOpcodes::kArray, count, size), 0);
  EXPECT_EQ(count, 2);
  // The size is that of one element: 2 floats of 4 bytes make the 8 bytes saved below.
  EXPECT_EQ(size, 4);
  EXPECT_EQ(set.SaveParameters(TQbxOpcodes::kArray).size(), 8);
  const float more[] = {1, 2, 3};
  // The length counts floats, not bytes.
  set.SetData(TQbxOpcodes::kArray, reinterpret_cast<const char*>(more), 3); // grows
  EXPECT_EQ(set.ParameterValues().size(), 3);
  set.SetData(TQbxOpcodes::kArray, reinterpret_cast<const char*>(more), 1); // never shrinks
  EXPECT_EQ(set.ParameterValues().size(), 3);

  set.SetChunk(QByteArray("abcdef"), 2);
  // Once a chunk is set, the parameter count reads 0, although three values were stored before.
  EXPECT_EQ(set.GetValue(TQbxOpcodes::kNumParam), 0.0);
  char small[4] = {'x', 'x', 'x', 'x'};
  set.GetData(TQbxOpcodes::kArray, small, 4); // too short for the chunk: nothing
  EXPECT_EQ(small[0], 'x');
  EXPECT_EQ(set.GetDataSize(TQbxOpcodes::kName, count, size), 0);
  EXPECT_EQ(count, 25); // whatever the name's length
  set.SetData(TQbxOpcodes::kName, "A very long program name that goes on", -1);
  EXPECT_EQ(set.ProgramName().size(), 25);
  char name[8];
  // Eight bytes hold seven characters and the terminator.
  set.GetData(TQbxOpcodes::kName, name, 8);
  EXPECT_STREQ(name, "A very ");

  TQbxOpcodes copy(TPluginRef::Create(QStringLiteral("X"), 7, "1"), nullptr);
  copy.CopyFrom(set.GetRef());
  EXPECT_TRUE(copy.IsChunk());
  EXPECT_EQ(copy.Chunk(), QByteArray("abcdef"));
  EXPECT_EQ(copy.BankCode(), 2);
}
