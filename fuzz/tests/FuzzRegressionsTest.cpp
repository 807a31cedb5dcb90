#include "foundation/testkit/TTestEnvironment.h"
#include "fuzz/FuzzReaders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {
struct TSandbox : ::testing::Environment
{
  void SetUp() override { SetUpFuzzSandbox(); }
};
const auto* const kSandbox = ::testing::AddGlobalTestEnvironment(new TSandbox);

void Feed(TFuzzEntry entry, const QByteArray& bytes)
{
  entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}
} // namespace

// Each input that fuzzing found, minimised and named for what it shows,
// lies in regressions/<reader>/. Each must be refused clearly or read
// correctly: the sanitizers of this build turn anything else into a failure.
TEST(FuzzRegressions, EveryFindingIsReadSafely)
{
  const QDir root(QStringLiteral(SONMIRA_FUZZ_REGRESSIONS));
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    EXPECT_NE(FindFuzzReader(folder.toUtf8().constData()), nullptr)
        << "no reader named " << folder.toStdString();
  for (const TFuzzReader& reader : FuzzReaders()) {
    const QDir folder(root.filePath(QString::fromLatin1(reader.name)));
    for (const QString& title : folder.entryList(QDir::Files, QDir::Name)) {
      SCOPED_TRACE(std::string(reader.name) + "/" + title.toStdString());
      QElapsedTimer clock;
      clock.start();
      Feed(reader.entry, TTestEnvironment::ReadFile(folder.filePath(title)));
      // Printed, not asserted: a slow reading shows here and in the time-out.
      std::printf("%s/%s: %lld ms\n", reader.name, qPrintable(title),
                  static_cast<long long>(clock.elapsed()));
    }
  }
}

// The entries themselves hold for the smallest inputs, so that a broken
// entry is not taken for a fault of its reader.
TEST(FuzzRegressions, EveryEntryTakesTrivialInput)
{
  for (const TFuzzReader& reader : FuzzReaders()) {
    SCOPED_TRACE(reader.name);
    Feed(reader.entry, QByteArray());
    Feed(reader.entry, QByteArray(1, 'x'));
    Feed(reader.entry, QByteArray(400, '\0'));
    Feed(reader.entry, QByteArray(400, '\xff'));
  }
}
