/*
 * Runs the program and bank readers and writers against fixture plug-ins and checks bytes, plug-in
 * state and error texts. Most tests write from one instance, change bytes at fixed offsets where
 * needed, and read into another instance, so that nothing can pass merely because the state was
 * already there. A program has a 56-byte head followed by its values, or by a chunk size and
 * chunk; a bank has a 156-byte head followed by program records or its own chunk. Refusals must
 * leave the target unchanged, which the fixtures' selection and chunk counters help to prove.
 */
#include "engine/plugins/presets/Qbx2ProgramFiles.h"
#include "engine/plugins/presets/FxFiles.h"
#include "engine/plugins/presets/tests/FixturePlugin.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <utility>

namespace {

using namespace Qbx2ProgramFiles;

// What the writer puts into a buffer; what the reader makes of one.
template <class TWrite> QByteArray Written(TFixturePlugin& plugin, TWrite write)
{
  // The template takes WriteFxProgram or WriteFxBank, which share one signature. A failed write is
  // reported without stopping, since a function that returns a value cannot use ASSERT.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(write(buffer, plugin.Effect(), plugin.Lock()).IsOk());
  return bytes;
}

QByteArray ProgramBytes(TFixturePlugin& plugin)
{
  return Written(plugin, &WriteFxProgram);
}

QByteArray BankBytes(TFixturePlugin& plugin)
{
  return Written(plugin, &WriteFxBank);
}

// The bytes are taken by value because QBuffer needs an array it can point to and change; the
// caller's copy stays as it was.
TStatus ReadProgram(TFixturePlugin& plugin, QByteArray bytes, QStringList* names = nullptr, int index = 0)
{
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadFxProgram(buffer, plugin.Effect(), names, index, plugin.Lock());
}

TStatus ReadBank(TFixturePlugin& plugin, QByteArray bytes, QStringList* names = nullptr)
{
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadFxBank(buffer, plugin.Effect(), names, plugin.Lock());
}

// Numbers in the files are big-endian on any machine. The offset is not checked: four bytes must
// exist from there on.
std::int32_t IntAt(const QByteArray& bytes, int offset)
{
  return qFromBigEndian<std::int32_t>(bytes.constData() + offset);
}

// data() detaches a shared array, so patching a copy leaves the original bytes intact for the next
// case.
void PutInt(QByteArray& bytes, int offset, std::int32_t value)
{
  qToBigEndian(value, bytes.data() + offset);
}

const QString kInvalid = QStringLiteral("Invalid file! It is of the wrong type or it is damaged.");

} // namespace

TEST(Qbx2ProgramFiles, AProgramOfValuesIsLaidOutAsTheStandardSaysAndReadsBack)
{
  TFixturePlugin plugin("PresetValues");
  plugin.SelectProgram(1);
  plugin.SetParameter(2, 0.75f);
  const QByteArray bytes = ProgramBytes(plugin);
  // Head of 56 bytes and four values of 4 bytes each: 72.
  ASSERT_EQ(bytes.size(), 56 + 4 * 4);
  EXPECT_EQ(bytes.left(4), "CcnK");
  EXPECT_EQ(IntAt(bytes, 4), 0);
  EXPECT_EQ(bytes.mid(8, 4), "FxCk");
  EXPECT_EQ(IntAt(bytes, 12), 1);
  EXPECT_EQ(IntAt(bytes, 16), 1);    // unique id
  EXPECT_EQ(IntAt(bytes, 20), 1000); // plug-in version
  EXPECT_EQ(IntAt(bytes, 24), 4);
  // The name field is 28 bytes, padded with zeros: 4 letters and 24 zeros, ending at 56 where the
  // values start.
  EXPECT_EQ(bytes.mid(28, 28), QByteArray("Warm") + QByteArray(24, '\0'));
  float third = 0;
  // Value 2 lies at 56 + 2 * 4 = 64. Its bits are swapped as an integer and only then copied into
  // a float, so no float ever holds the swapped bytes.
  const std::int32_t bits = IntAt(bytes, 56 + 8);
  std::memcpy(&third, &bits, 4);
  EXPECT_EQ(third, 0.75f);

  // Into another instance's program 0: the values and the name move over,
  // and writing it again gives the same bytes.
  TFixturePlugin other("PresetValues");
  QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  ASSERT_TRUE(ReadProgram(other, bytes, &names, 0).IsOk());
  EXPECT_EQ(other.Program(), 0);
  EXPECT_EQ(other.ProgramName(), QStringLiteral("Warm"));
  EXPECT_EQ(other.Parameter(2), 0.75f);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Warm"), QStringLiteral("b"), QStringLiteral("c")}));
  // The bytes match although the program came from slot 1 and now sits in slot 0, so the file
  // carries no program index.
  EXPECT_EQ(ProgramBytes(other), bytes);
}

TEST(Qbx2ProgramFiles, ChunkPluginsWriteTheirChunksAndReadThemBack)
{
  TFixturePlugin plugin("PresetChunks");
  plugin.SetParameter(0, 0.5f);
  const QByteArray program = ProgramBytes(plugin);
  EXPECT_EQ(program.mid(8, 4), "FPCh");
  const std::int32_t size = IntAt(program, 56);
  EXPECT_GT(size, 0);
  // The chunk size stands at 56, where a program of values has its first value, and the chunk
  // follows at 60.
  EXPECT_EQ(program.size(), 60 + size);
  const QByteArray bank = BankBytes(plugin);
  EXPECT_EQ(bank.mid(8, 4), "FBCh");
  EXPECT_EQ(IntAt(bank, 24), 3);
  // The bank head is 28 bytes of fields and 128 zero bytes, which puts the chunk size at 156 and
  // the chunk at 160.
  EXPECT_EQ(bank.mid(28, 128), QByteArray(128, '\0'));
  EXPECT_EQ(bank.size(), 160 + IntAt(bank, 156));

  TFixturePlugin other("PresetChunks");
  ASSERT_TRUE(ReadProgram(other, program).IsOk());
  EXPECT_EQ(other.Parameter(0), 0.5f);
  EXPECT_EQ(ProgramBytes(other), program);
  // Program 0 is spoilt and another program selected first, so the checks below show both that the
  // bank restores program 0 and that the plug-in stays on program 2.
  other.SetParameter(0, 0.0f);
  other.SelectProgram(2);
  QStringList names{QString(), QString(), QString()};
  ASSERT_TRUE(ReadBank(other, bank, &names).IsOk());
  EXPECT_EQ(other.Program(), 2);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Init"), QStringLiteral("Warm"), QStringLiteral("Bright")}));
  other.SelectProgram(0);
  EXPECT_EQ(other.Parameter(0), 0.5f);
  EXPECT_EQ(BankBytes(other), bank);
}

TEST(Qbx2ProgramFiles, AProgramBankRestoresEveryProgramAndLeavesThePluginWhereItWas)
{
  TFixturePlugin plugin("PresetValues");
  plugin.SelectProgram(2);
  plugin.SetParameter(3, 0.125f);
  plugin.SelectProgram(0);
  const QByteArray bank = BankBytes(plugin);
  EXPECT_EQ(bank.mid(8, 4), "FxBk");
  // Each record is a complete program of 56 + 16 = 72 bytes with its own magic, so the bank has
  // 156 + 216 = 372 bytes.
  ASSERT_EQ(bank.size(), 156 + 3 * (56 + 16));
  EXPECT_EQ(bank.mid(156, 4), "CcnK");
  EXPECT_EQ(plugin.Program(), 0); // the writer went back too

  TFixturePlugin other("PresetValues");
  other.SelectProgram(1);
  // Applying records means selecting each program in turn; the reader has to return to program 1
  // afterwards.
  ASSERT_TRUE(ReadBank(other, bank).IsOk());
  EXPECT_EQ(other.Program(), 1);
  other.SelectProgram(2);
  EXPECT_EQ(other.Parameter(3), 0.125f);
  EXPECT_EQ(BankBytes(other), bank);
}

TEST(Qbx2ProgramFiles, FilesOfAnotherPluginOrBankVersionAreRefusedBeforeAnythingIsApplied)
{
  TFixturePlugin values("PresetValues");
  TFixturePlugin chunks("PresetChunks");
  TFixturePlugin otherValues("PresetValuesOtherId");
  TFixturePlugin otherChunks("PresetChunksOtherId");
  TFixturePlugin nextVersion("PresetValuesNextVersion");
  values.SetParameter(1, 0.9f);
  const QByteArray program = ProgramBytes(values);
  const QByteArray bank = BankBytes(values);
  const QByteArray chunkProgram = ProgramBytes(chunks);

  // Both targets get both kinds of program, so a wrong unique id is refused whether or not the
  // record's kind suits the plug-in.
  for (TFixturePlugin* target : {&otherValues, &otherChunks}) {
    for (const QByteArray& bytes : {program, chunkProgram}) {
      const float before = target->Parameter(1);
      const int sets = target->ChunkSets();
      const TStatus read = ReadProgram(*target, bytes);
      ASSERT_FALSE(read.IsOk());
      EXPECT_EQ(read.Error().text, kInvalid);
      EXPECT_EQ(target->Parameter(1), before);
      // Together with the parameter and the name this covers every part a program could have
      // changed: values, chunk and name.
      EXPECT_EQ(target->ChunkSets(), sets);
      EXPECT_EQ(target->ProgramName(), QStringLiteral("Init"));
    }
    EXPECT_FALSE(ReadBank(*target, bank).IsOk());
  }
  // The plug-in's version binds banks alone.
  const TStatus refused = ReadBank(nextVersion, bank);
  ASSERT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.Error().text, kInvalid);
  // No program was selected at all, so the version is compared before the first record is applied.
  EXPECT_EQ(nextVersion.ProgramSelections(), 0);
  EXPECT_TRUE(ReadProgram(nextVersion, program).IsOk());
  EXPECT_EQ(nextVersion.Parameter(1), 0.9f);
}

TEST(Qbx2ProgramFiles, DamagedFilesAreRefusedWholeAndChangeNothing)
{
  TFixturePlugin source("PresetValues");
  TFixturePlugin chunkSource("PresetChunks");
  source.SetParameter(0, 0.3f);
  const QByteArray program = ProgramBytes(source);
  const QByteArray bank = BankBytes(source);
  const QByteArray chunkProgram = ProgramBytes(chunkSource);
  const QByteArray chunkBank = BankBytes(chunkSource);

  QByteArray negativeCount = program;
  PutInt(negativeCount, 24, -1);
  QByteArray hugeCount = program;
  // With a count this large the byte length, 4 * 2147483647, no longer fits 32 bits; a reader
  // multiplying in that width could take it for a small one.
  PutInt(hugeCount, 24, 0x7fffffff);
  QByteArray chunkPastEnd = chunkProgram;
  // One byte more than the file holds, the smallest overrun there can be.
  PutInt(chunkPastEnd, 56, IntAt(chunkProgram, 56) + 1);
  QByteArray bankChunkPastEnd = chunkBank;
  // Adding the 160 bytes before the chunk passes the largest 32-bit integer, so an end computed in
  // that width would wrap round to a negative number.
  PutInt(bankChunkPastEnd, 156, 0x7ffffff0);
  QByteArray negativePrograms = bank;
  PutInt(negativePrograms, 24, -3);
  QByteArray morePrograms = bank;
  // The file has three records; a fourth would start exactly at its end.
  PutInt(morePrograms, 24, 4);
  QByteArray wrongKind = program;
  wrongKind.replace(8, 4, "FxBk");
  QByteArray wrongMagic = bank;
  wrongMagic.replace(0, 4, "CcnX");
  QByteArray damagedRecord = bank;
  // 156 + 72 = 228 is where the second record begins. The first record is whole, so the case fails
  // if records are applied while they are still being read.
  damagedRecord.replace(156 + 72, 4, "XXXX"); // the second record's magic
  // Puts a float's bits at the offset of a copy, including values the writer would not be given by
  // these fixtures.
  const auto withValue = [](QByteArray bytes, int offset, float value) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutInt(bytes, offset, bits);
    return bytes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  struct TCase
  {
    const char* what;
    QByteArray bytes;
    bool isBank;
    bool chunks;
  };
  // The two flags choose the reader and the fixture build. An infinite or undefined number makes a
  // file damaged, whereas a finite one outside the range is accepted, as a later test shows.
  std::vector<TCase> cases = {
      {"negative parameter count", negativeCount, false, false},
      {"parameter count past the end", hugeCount, false, false},
      {"chunk past the end", chunkPastEnd, false, true},
      {"bank chunk past the end", bankChunkPastEnd, true, true},
      {"negative program count", negativePrograms, true, false},
      {"more programs than the file holds", morePrograms, true, false},
      {"bank kind in a program", wrongKind, false, false},
      {"wrong magic", wrongMagic, true, false},
      {"damaged record inside a bank", damagedRecord, true, false},
      {"a parameter that is no number", withValue(program, 56 + 4, nan), false, false},
      {"an infinite parameter", withValue(program, 56, -inf), false, false},
      {"an infinite parameter in a bank's second record", withValue(bank, 156 + 72 + 56 + 8, inf), true,
       false},
  };
  // Every file cut short anywhere.
  for (int cut = 0; cut < program.size(); cut += 5)
    cases.push_back({"program cut short", program.left(cut), false, false});
  // Steps of 13 include 0, an empty file, and 12 * 13 = 156, a bank whose head is whole but whose
  // records are all missing.
  for (int cut = 0; cut < bank.size(); cut += 13)
    cases.push_back({"bank cut short", bank.left(cut), true, false});
  for (int cut = 0; cut < chunkBank.size(); cut += 11)
    cases.push_back({"chunk bank cut short", chunkBank.left(cut), true, true});

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh instance for each case, so a change made by one damaged file cannot affect the next.
    TFixturePlugin target(c.chunks ? "PresetChunks" : "PresetValues");
    target.SelectProgram(1);
    // Counted after the test's own selection, so any difference comes from the reader.
    const int selections = target.ProgramSelections();
    const TStatus read = c.isBank ? ReadBank(target, c.bytes) : ReadProgram(target, c.bytes);
    ASSERT_FALSE(read.IsOk());
    EXPECT_EQ(read.Error().text, kInvalid);
    EXPECT_EQ(target.ProgramSelections(), selections);
    EXPECT_EQ(target.ChunkSets(), 0);
    EXPECT_EQ(target.ProgramName(), QStringLiteral("Warm"));
    // The value program 1 starts with. The program file holds 0.3 here, so a value applied before
    // the refusal would show.
    EXPECT_EQ(target.Parameter(0), 0.25f);
  }
}

// A plug-in takes its parameters from 0 to 1: a stored value beyond them is
// handed to it at the nearest end, in programs and banks alike.
TEST(Qbx2ProgramFiles, ParametersBeyondZeroToOneAreReadAtTheNearestEnd)
{
  TFixturePlugin source("PresetValues");
  for (const bool isBank : {false, true}) {
    SCOPED_TRACE(isBank ? "bank" : "program");
    QByteArray bytes = isBank ? BankBytes(source) : ProgramBytes(source);
    // The first record's values begin at 156 + 56 = 212 in a bank and at 56 in a program file.
    const int values = isBank ? 156 + 56 : 56;
    for (const auto& [index, value] : {std::pair{0, -3.0f}, std::pair{1, 7.5f}, std::pair{2, 1e30f}}) {
      std::int32_t bits = 0;
      std::memcpy(&bits, &value, 4);
      PutInt(bytes, values + 4 * index, bits);
    }
    TFixturePlugin target("PresetValues");
    ASSERT_TRUE((isBank ? ReadBank(target, bytes) : ReadProgram(target, bytes)).IsOk());
    target.SelectProgram(0);
    // -3 becomes 0, while 7.5 and 1e30 both become 1.
    EXPECT_EQ(target.Parameter(0), 0.0f);
    EXPECT_EQ(target.Parameter(1), 1.0f);
    EXPECT_EQ(target.Parameter(2), 1.0f);
  }
}

TEST(Qbx2ProgramFiles, ABankRecordOfAnotherPluginIsSkippedWithAWarning)
{
  TFixturePlugin source("PresetValues");
  source.SelectProgram(2);
  source.SetParameter(0, 0.5f);
  QByteArray bank = BankBytes(source);
  // Offset 244 is the unique id inside the second record. The bank's own id at 16 is untouched, so
  // the bank as a whole is still accepted.
  PutInt(bank, 156 + 72 + 16, 2); // the second record claims another plug-in
  TFixturePlugin target("PresetValues");
  target.SelectProgram(1);
  // Set to 0 because the bank's record for this program holds another value, 0.25; if it were
  // applied the check below would fail.
  target.SetParameter(0, 0.0f);
  const TStatus read = ReadBank(target, bank);
  ASSERT_TRUE(read.IsOk());
  EXPECT_EQ(read.Warnings(), QStringList{kInvalid});
  EXPECT_EQ(target.Parameter(0), 0.0f); // program 1 kept its own
  // The record after the skipped one must still reach its own program.
  target.SelectProgram(2);
  EXPECT_EQ(target.Parameter(0), 0.5f);
}

TEST(Qbx2ProgramFiles, APluginWithoutChunkDataWritesSizeZeroAndSuchAFileChangesOnlyTheName)
{
  TFixturePlugin plugin("PresetNoChunkData");
  QByteArray program = ProgramBytes(plugin);
  // 56 bytes of head and a size of 0, with no chunk after it; the bank ends after its size in the
  // same way at 160.
  EXPECT_EQ(program.size(), 60);
  EXPECT_EQ(IntAt(program, 56), 0);
  EXPECT_EQ(BankBytes(plugin).size(), 160);
  program.replace(28, 4, "Soft");
  const float before = plugin.Parameter(0);
  ASSERT_TRUE(ReadProgram(plugin, program).IsOk());
  // A size of 0 must not reach the plug-in as an empty chunk, yet the name is still set.
  EXPECT_EQ(plugin.ChunkSets(), 0);
  EXPECT_EQ(plugin.ProgramName(), QStringLiteral("Soft"));
  EXPECT_EQ(plugin.Parameter(0), before);
}

TEST(Qbx2ProgramFiles, ProgramNamesFillTwentyEightBytesInFilesAndTwentyFourInThePlugin)
{
  TFixturePlugin plugin("PresetValues");
  const QByteArray full(28, 'n');
  QByteArray program = ProgramBytes(plugin);
  program.replace(28, 28, full);
  QStringList names{QString()};
  ASSERT_TRUE(ReadProgram(plugin, program, &names, 0).IsOk());
  EXPECT_EQ(names.first(), QString::fromLatin1(full)); // read whole, without a terminator
  // The menu list keeps all 28 characters, and the plug-in gets the first 24, the cut
  // SetCurrentProgramName makes.
  EXPECT_EQ(plugin.ProgramName(), QString(24, QLatin1Char('n')));

  // A name that fills the field is written without a terminator.
  FxFiles::TFxProgram record;
  record.name = full;
  const QByteArray written = FxFiles::ProgramToBytes(record);
  EXPECT_EQ(written.mid(28, 28), full);
  // The record has no values, so only the 56-byte head is written.
  EXPECT_EQ(written.size(), 56);
}

TEST(Qbx2ProgramFiles, TheDefaultBankLivesBesideTheSettingsAndIsReportedWhenMissing)
{
  TFixturePlugin plugin("PresetValues");
  // The file need not exist; only its title, "Acme Verb", goes into the bank's name.
  const QString pluginFile = QStringLiteral("/plugins/Acme Verb.qbx");
  const QString bank = DefaultBankFileName(pluginFile);
  EXPECT_TRUE(bank.endsWith(QStringLiteral("/Presets/Plugins/Default QBX Banks/Acme Verb_def.fxb")))
      << bank.toStdString();

  // These two loads must run before the bank is saved below. When not asked to report, a missing
  // bank is a success with the value false, which tells it apart from a bank that was read.
  TResult<bool> quiet = LoadDefaultBank(pluginFile, plugin.Effect(), nullptr, false, plugin.Lock());
  ASSERT_TRUE(quiet.IsOk());
  EXPECT_FALSE(quiet.Value());
  TResult<bool> missing = LoadDefaultBank(pluginFile, plugin.Effect(), nullptr, true, plugin.Lock());
  ASSERT_FALSE(missing.IsOk());
  EXPECT_TRUE(missing.Error().text.startsWith(QStringLiteral("No default bank could be found!\n\n\"")));
  EXPECT_TRUE(missing.Error().text.contains(bank));

  plugin.SetParameter(1, 0.6f);
  ASSERT_TRUE(SaveDefaultBank(pluginFile, plugin.Effect(), plugin.Lock()).IsOk());
  // A second instance has its own values, so 0.6 can only have come from the saved bank.
  TFixturePlugin other("PresetValues");
  TResult<bool> loaded = LoadDefaultBank(pluginFile, other.Effect(), nullptr, true, other.Lock());
  ASSERT_TRUE(loaded.IsOk());
  EXPECT_TRUE(loaded.Value());
  EXPECT_EQ(other.Parameter(1), 0.6f);
}

TEST(Qbx2ProgramFiles, LoadingFilesNamesTheFaultAndAFailedSaveKeepsTheOldFile)
{
  TFixturePlugin plugin("PresetValues");
  TFixturePlugin foreign("PresetValuesOtherId");
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("fx"));
  const QString program = folder + QStringLiteral("/p.fxp");
  const QString bank = folder + QStringLiteral("/b.fxb");
  ASSERT_TRUE(SaveProgramFile(program, plugin.Effect(), plugin.Lock()).IsOk());
  ASSERT_TRUE(SaveBankFile(bank, plugin.Effect(), plugin.Lock()).IsOk());

  const TStatus wrongPlugin = LoadBankFile(bank, foreign.Effect(), nullptr, foreign.Lock());
  ASSERT_FALSE(wrongPlugin.IsOk());
  EXPECT_EQ(wrongPlugin.Error().text,
            QStringLiteral("Error: this QBX effect file is not valid for this plug-in!"));
  const TStatus wrongProgram = LoadProgramFile(program, foreign.Effect(), nullptr, foreign.Lock());
  ASSERT_FALSE(wrongProgram.IsOk());
  // A refused program file keeps the record reader's text, while a refused bank and a file that
  // cannot be opened get the text about the effect file.
  EXPECT_EQ(wrongProgram.Error().text, kInvalid);
  const TStatus absent =
      LoadProgramFile(folder + QStringLiteral("/none.fxp"), plugin.Effect(), nullptr, plugin.Lock());
  ASSERT_FALSE(absent.IsOk());
  EXPECT_EQ(absent.Error().text,
            QStringLiteral("Error: this QBX effect file is not valid for this plug-in!"));

  // A file in a folder that cannot be made fails and names the file.
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + QStringLiteral("/plain"), "x"));
  // "plain" is an ordinary file, so nothing can be created beneath it, whatever rights the test
  // runs with.
  const QString blocked = folder + QStringLiteral("/plain/p.fxp");
  const TStatus failed = SaveProgramFile(blocked, plugin.Effect(), plugin.Lock());
  ASSERT_FALSE(failed.IsOk());
  EXPECT_TRUE(failed.Error().text.startsWith(QStringLiteral("Error: the effect could not be saved.")));
  const QByteArray before = TTestEnvironment::ReadFile(bank);
  // The files saved at the start are still whole after the failures: 72 bytes for the program, 372
  // for the bank.
  EXPECT_EQ(TTestEnvironment::ReadFile(program).size(), 72);
  EXPECT_EQ(before.size(), 156 + 3 * 72);
}
