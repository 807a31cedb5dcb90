#include "fuzz/FuzzReaders.h"
#include "fuzz/FuzzSeeds.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// The seed writer is built and run here, so that a seed that no longer
// builds or no longer reads is seen in the test run and not only when the
// fuzz targets are next built. Every reader starts from seeds of its own,
// each seed goes to its entry, and every reader has a target.
TEST(FuzzSeeds, EveryReaderHasSeedsAndATargetAndTakesEachSeed)
{
  const std::vector<TFuzzSeed> seeds = MakeFuzzSeeds();
  QSet<QString> seeded;
  for (const TFuzzSeed& seed : seeds) {
    SCOPED_TRACE(std::string(seed.reader) + "/" + seed.title.toStdString());
    const TFuzzEntry entry = FindFuzzReader(seed.reader);
    ASSERT_NE(entry, nullptr) << "a seed of no reader";
    EXPECT_FALSE(seed.bytes.isEmpty());
    entry(reinterpret_cast<const uint8_t*>(seed.bytes.constData()), size_t(seed.bytes.size()));
    seeded.insert(QString::fromLatin1(seed.reader));
  }
  const QStringList targets = QString::fromLatin1(SONMIRA_FUZZ_TARGETS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const TFuzzReader& reader : FuzzReaders()) {
    EXPECT_TRUE(seeded.contains(QString::fromLatin1(reader.name))) << reader.name << " has no seed";
    EXPECT_TRUE(targets.contains(QString::fromLatin1(reader.name))) << reader.name << " has no fuzz target";
  }
  for (const QString& target : targets)
    EXPECT_NE(FindFuzzReader(target.toLatin1().constData()), nullptr) << target.toStdString() << " has no entry";
}

// The libFuzzer entry of a target, as a fuzz run calls it.
extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzSeeds, TheTargetEntryTakesInput)
{
  ASSERT_EQ(LLVMFuzzerInitialize(nullptr, nullptr), 0);
  for (const QByteArray& input : {QByteArray(), QByteArray("RIFF\0\0\0\0WAVE", 12), QByteArray(64, '\xff')})
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), 0);
}
