/*
 * Tests the error bookkeeping of FArchive apart from any object format. The archive keeps a list
 * of distinct codes, while the handler is told of each reportError call, repeats included.
 * getError also looks at the stream, so a stream that turns invalid shows up without anyone
 * reporting it.
 */
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/CmObject.h"
#include "foundation/base/objects/tests/CmTestObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingHandler : public IArchiveErrorHandler
{
public:
  void archiveError(std::int32_t code, std::int32_t argument) override
  {
    // Repeats are kept here, which lets a test count notifications.
    codes.push_back(code);
    EXPECT_EQ(argument, 0);
  }
  std::vector<std::int32_t> codes;
};

class StubArchive : public FArchive
{
public:
  using FArchive::FArchive;
  using FArchive::readObject;
  using FArchive::writeObject;
  // Fixed failures are enough for these stubs, since the tests use only the error and mode
  // functions.
  bool writeObject(CmObject*, bool) override { return false; }
  CmObject* readObject(const char*, bool) override { return nullptr; }
  bool writeClass(const MetaClass*) override { return false; }
  const MetaClass* readClass() override { return nullptr; }
};

std::vector<std::int32_t> errorList(const FArchive& archive)
{
  std::vector<std::int32_t> list;
  // The const_cast is there to call at on the const list; the elements are only read.
  for (std::int32_t i = 0; i < archive.errors().count(); ++i)
    list.push_back(const_cast<TArray<std::int32_t>&>(archive.errors()).at(i));
  return list;
}

} // namespace

TEST(FArchiveTest, ErrorsAreDistinctAndStreamFailureIsSticky)
{
  VectorStreamer stream;
  RecordingHandler handler;
  StubArchive archive(&stream, 1, &handler);
  EXPECT_TRUE(archive.isWriting());
  EXPECT_EQ(archive.getError(), 0);
  EXPECT_TRUE(errorList(archive).empty());
  EXPECT_EQ(archive.getObjectVersion(), 0);
  EXPECT_EQ(archive.reservedQuery1(), nullptr);

  archive.reportError(FArchive::kObjectError);
  // The repeat reaches the handler again but adds nothing to the list.
  archive.reportError(FArchive::kObjectError);
  EXPECT_EQ(archive.getError(), -99);
  EXPECT_EQ(errorList(archive), (std::vector<std::int32_t>{-99}));

  archive.reportError(FArchive::kStreamError);
  // The value error joins the list, yet getError stays at -100 because a stream error outranks
  // later codes.
  archive.reportError(FArchive::kValueError);
  EXPECT_EQ(archive.getError(), -100);
  EXPECT_EQ(errorList(archive), (std::vector<std::int32_t>{-99, -100, -97}));
  EXPECT_EQ(handler.codes, (std::vector<std::int32_t>{-99, -99, -100, -97}));
}

TEST(FArchiveTest, InvalidStreamReportsOnce)
{
  VectorStreamer stream;
  RecordingHandler handler;
  StubArchive archive(&stream, 0, &handler);
  EXPECT_FALSE(archive.isWriting());
  EXPECT_EQ(archive.getError(), 0);
  stream.valid = false;
  // The first call notices the invalid stream and records -100; the second returns the same code
  // without notifying the handler again.
  EXPECT_EQ(archive.getError(), -100);
  EXPECT_EQ(archive.getError(), -100);
  EXPECT_EQ(handler.codes, (std::vector<std::int32_t>{-100}));
  EXPECT_EQ(errorList(archive), (std::vector<std::int32_t>{-100}));
}

TEST(FArchiveTest, WithoutStreamOnlyRecordedErrorsCount)
{
  // With neither stream nor handler, getError rests on the recorded codes alone.
  StubArchive archive(nullptr, 0);
  EXPECT_EQ(archive.getError(), 0);
  archive.reportError(FArchive::kValueError);
  EXPECT_EQ(archive.getError(), -97);
}
