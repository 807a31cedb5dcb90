/*
 * Tests the device layer from the scan to the open recorder, against simulated drives and an image
 * drive. A scan fills a table of entries; an entry is then remembered by its id, opened through
 * TOpenCdr::Open, or asked for its information, speeds and disc. The CdRecorders fixture starts
 * the kit, holds one kit user so that opened recorders stay open, and scans once for the tests.
 * The simulated disc, the tray and the burning settings are shared by the whole process and set
 * anew by TCdDevice's constructor, so a test may change them freely.
 */
#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDisplayTexts.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "engine/cd/devo/tests/CdImageFixture.h"
#include "framework/runtime/TAppSignals.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

#include <functional>
#include <thread>
#include <vector>

using namespace CdDeviceTest;

namespace {

// The order in the constructor matters: the image goes into the config folder before the kit is
// started with it, and the user is acquired before anything is opened. TCdDevice's destructor
// gives the user back and ends the kit.
struct CdRecorders : ::testing::Test, TCdDevice
{
  CdRecorders() : TCdDevice(true)
  {
    CdImageFixture::Make(configFolder);
    Start();
    AcquireCdKitUser();
    count = ScanCdDevices(table, kCdrTableSize, kScanRecorders | kScanReadOnly);
    recorder = EntryNamed(table, count, "Sim-CD-R");
  }

  // Gives nullptr when the open fails; the details in the result are dropped. Null requests open
  // the recorder without asking for speeds.
  TDevoCdr* OpenRecorder(const TCdrWriteParams* write = nullptr, const TCdrReadParams* read = nullptr)
  {
    TCdCommandResult result;
    return TOpenCdr::Open(recorder, write, read, result);
  }

  // Reads the parameters back from the kit. The recorder is opened here without requests, which
  // leaves the values of an earlier open in place, so a test sees what its own request has set.
  TDevoRecorderParams ParamsInEffect()
  {
    TDevoRecorderParams params{};
    TCdCommandResult result;
    EXPECT_TRUE(tk_getcdrparms_ex(CdKitAccessWord(), &result, OpenRecorder(), &params));
    return params;
  }

  // Only the first `count` entries are filled by the scan.
  TCdrEntry table[kCdrTableSize]{};
  int count = 0;
  TCdrEntry recorder{};
};

// Counts the signals emitted while `scan` runs. They arrive directly, as emitter and receiver
// share a thread, so the count is complete when `scan` returns; `guard` ends the connection on
// leaving, before the captured counter is gone.
int NoDriveSignals(const std::function<void()>& scan)
{
  int emitted = 0;
  QObject guard;
  QObject::connect(&TAppSignals::Instance(), &TAppSignals::SignalNoReadCdrDevice, &guard, [&] { ++emitted; });
  scan();
  return emitted;
}

} // namespace

TEST_F(CdRecorders, ScanListsTheKindsAskedFor)
{
  // The simulated Sim-CD-R, the three Fake devices and the image drive.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(recorder.Kind(), ECdrKind::kRecorder);
  const TCdrEntry image = EntryNamed(table, count, "Image Drive (album)");
  EXPECT_EQ(image.Kind(), ECdrKind::kReadOnly);
  EXPECT_STREQ(image.vendor, "Sonmira");
  EXPECT_EQ(CdDeviceComboText(recorder), "Sim-CD-R");
  EXPECT_EQ(CdDeviceComboText(image), QString("Image Drive (album)  (SCSI %1,0,0)").arg(image.hostAdapterId));

  TCdrEntry data[kCdrTableSize]{};
  const int listed = ScanCdDevices(data, kCdrTableSize, ScanFlagsForUseType(int(ECdUseType::kDataDisc)));
  EXPECT_EQ(listed, 5); // the ISO image entry, then the four recorders
  EXPECT_STREQ(data[0].name, "ISO Image");
  EXPECT_EQ(data[0].Kind(), ECdrKind::kIsoImage);
  EXPECT_EQ(data[0].imageFile, 1);
  EXPECT_EQ(CdDeviceComboText(data[0]), "ISO Image");

  // Five entries match, but the result is the number written into the table, never more than its
  // size.
  TCdrEntry small[2]{};
  EXPECT_EQ(ScanCdDevices(small, 2, kScanRecorders | kScanReadOnly), 2);
}

TEST_F(CdRecorders, NoDriveOfTheKindSignalsTheApplication)
{
  TCdrEntry none[kCdrTableSize]{};
  EXPECT_EQ(NoDriveSignals([&] { ScanCdDevices(none, kCdrTableSize, kScanRecorders); }), 0);
  // The kit must end first: a start while it is running does nothing, and the empty folder and the
  // switch turned off would have no effect.
  ExitCdKit();
  TCdDevice normal(false, TTestEnvironment::NewFolder("empty-cfg"));
  normal.Start();
  int found = -1;
  // The ISO image entry is listed but does not count as a drive, so the signal comes although the
  // scan finds one entry.
  EXPECT_EQ(NoDriveSignals(
                [&] { found = ScanCdDevices(none, kCdrTableSize, kScanRecorders | kScanIsoImageFirst); }),
            1);
  EXPECT_EQ(found, 1); // the ISO image entry alone
  // With nothing to choose from, the selected index is -1.
  EXPECT_EQ(ScanForDeviceCombo(none, int(ECdUseType::kAudioCd)).selected, -1);
}

TEST_F(CdRecorders, DriveIdsAreTheHashOfNameAddressAndMaker)
{
  // The id is built here by hand to pin its exact bytes, because ids kept in the settings are
  // compared with newly computed ones. The strings go in without a closing 0, the two numbers as
  // four raw bytes each, and the order counts.
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData("Sim-CD-R");
  hash.addData("Sonmira");
  hash.addData("Sim-CD-R");
  hash.addData(reinterpret_cast<const char*>(&recorder.targetId), 4);
  hash.addData(reinterpret_cast<const char*>(&recorder.hostAdapterId), 4);
  EXPECT_EQ(ComputeCdDeviceId(recorder), hash.result());
  TCdrEntry moved = recorder;
  moved.targetId = 7;
  EXPECT_NE(ComputeCdDeviceId(moved), ComputeCdDeviceId(recorder));
  moved = recorder;
  moved.lun = 3; // not part of the id
  EXPECT_EQ(ComputeCdDeviceId(moved), ComputeCdDeviceId(recorder));
}

TEST_F(CdRecorders, RememberedDrivesPerUse)
{
  // Uses that share a field also share their remembered drive; a use without a meaning of its own,
  // such as 9, falls back to the audio field.
  const struct
  {
    ECdUseType use;
    QByteArray TCdBurningSettings::*key;
  } uses[] = {{ECdUseType::kAudioCd, &TCdBurningSettings::audioDeviceId},
              {ECdUseType::kAudioCdOther, &TCdBurningSettings::audioDeviceId},
              {ECdUseType::kCdr, &TCdBurningSettings::recorderId},
              {ECdUseType::kDataDisc, &TCdBurningSettings::dataDeviceId},
              {ECdUseType::kDataDiscOther, &TCdBurningSettings::dataDeviceId},
              {ECdUseType::kCdReading, &TCdBurningSettings::readerId},
              {ECdUseType(9), &TCdBurningSettings::audioDeviceId}};
  for (const auto& use : uses) {
    // Addresses are compared, not values: the function has to return the settings field itself, so
    // that writing to the result changes the settings.
    EXPECT_EQ(&RememberedCdDeviceId(int(use.use)), &(CdBurningSettings().*use.key)) << int(use.use);
    EXPECT_EQ(ScanFlagsForUseType(9), 0);
  }

  // No remembered drive: the first is chosen and remembered.
  TCdrEntry scanned[kCdrTableSize]{};
  TCdDeviceChoice choice = ScanForDeviceCombo(scanned, int(ECdUseType::kCdReading));
  EXPECT_EQ(choice.count, 5);
  EXPECT_EQ(choice.selected, 0);
  EXPECT_EQ(CdBurningSettings().readerId, ComputeCdDeviceId(scanned[0]));
  // Scanned entries carry a pointer to the one callback table of the layer.
  EXPECT_EQ(scanned[0].hostInterface, &CdKitCallbacks());

  // The remembered one is found again; a drive with a new address is not.
  CdBurningSettings().readerId = ComputeCdDeviceId(scanned[3]);
  EXPECT_EQ(ScanForDeviceCombo(scanned, int(ECdUseType::kCdReading)).selected, 3);
  TCdrEntry out{};
  EXPECT_TRUE(FindRememberedDevice(scanned, out, int(ECdUseType::kCdReading)));
  EXPECT_STREQ(out.name, scanned[3].name);
  // The address is part of the id, so the moved entry no longer matches and the choice falls back
  // to index 0. ChooseRememberedEntry works on the table it is given and does not scan again,
  // which would undo the change.
  scanned[3].targetId += 10;
  EXPECT_EQ(ChooseRememberedEntry(scanned, 5, int(ECdUseType::kCdReading)), 0);

  // Of two entries with the remembered id, the later one wins.
  TCdrEntry twins[kCdrTableSize]{};
  twins[0] = twins[2] = recorder;
  twins[1] = scanned[0];
  CdBurningSettings().audioDeviceId = ComputeCdDeviceId(recorder);
  // Entries 0 and 2 both match; the search runs on to the end and gives 2.
  EXPECT_EQ(ChooseRememberedEntry(twins, 3, int(ECdUseType::kAudioCd)), 2);
}

TEST_F(CdRecorders, VirtualDevicesByName)
{
  for (const char* name : {"Fake-CD-R", "Fake-DVD-ROM", "Fake-DDP"})
    EXPECT_TRUE(IsVirtualDevice(EntryNamed(table, count, name))) << name;
  EXPECT_FALSE(IsVirtualDevice(recorder));
}

TEST_F(CdRecorders, ARecorderIsOpenedOnceUntilTheLastUserGoes)
{
  // An open recorder is looked up before a new one is made, so the second open returns the same
  // handle and the count stays 1.
  TDevoCdr* first = OpenRecorder();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(OpenRecorder(), first);
  EXPECT_EQ(OpenRecorderCount(), 1);
  // The fixture already holds one user. This makes two, the first release leaves one and the
  // recorder stays open; the next release leaves none and closes it, after which `first` must not
  // be used.
  AcquireCdKitUser();
  ReleaseCdKitUser();
  EXPECT_EQ(OpenRecorderCount(), 1);
  ReleaseCdKitUser();
  EXPECT_EQ(OpenRecorderCount(), 0);
  EXPECT_EQ(CdKitUserCount(), 0);

  // Virtual devices and drives the kit does not know are never opened.
  TCdCommandResult result;
  EXPECT_EQ(TOpenCdr::Open(EntryNamed(table, count, "Fake-CD-R"), nullptr, nullptr, result), nullptr);
  EXPECT_TRUE(result.reportText.contains("tk_initcdr_ex")) << result.reportText.toStdString();
  EXPECT_EQ(OpenRecorderCount(), 0);
}

TEST_F(CdRecorders, OpensFromManyThreadsGiveOneRecorder)
{
  // The vector has its full size before the threads start, and each thread writes only its own
  // element, so the test needs no lock. The 8 threads make 160 opens in all, which must end in a
  // single recorder.
  std::vector<TDevoCdr*> handles(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < handles.size(); ++i)
    threads.emplace_back([&, i] {
      TCdCommandResult result;
      for (int round = 0; round < 20; ++round)
        handles[i] = TOpenCdr::Open(recorder, nullptr, nullptr, result);
    });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(OpenRecorderCount(), 1);
  for (TDevoCdr* handle : handles)
    EXPECT_EQ(handle, handles[0]);
}

TEST_F(CdRecorders, ParametersFollowTheWriteAndReadRequestsAndTheSettings)
{
  // Both settings must be in place before the open, which carries them into the recorder's
  // parameters.
  CdBurningSettings().burnProof = false;
  CdBurningSettings().verifyAfterWrite = true;
  TCdrWriteParams write(0);
  write.writeSpeed = 4;
  write.thirdValue = 1;
  write.mediumFlags = int32_t(kSimulatedBlankCdRw);
  write.test = true;
  ASSERT_NE(OpenRecorder(&write), nullptr);
  TDevoRecorderParams params = ParamsInEffect();
  // The medium flags choose the family, and the speed goes into that family's place alone: CD-RW
  // gets 4, CD-R stays 0.
  EXPECT_EQ(params.writeSpeeds[int(EDevoFamily::kCdRw)], 4);
  EXPECT_EQ(params.writeSpeeds[int(EDevoFamily::kCdR)], 0);
  // The medium flags fill the upper 32 bits and `thirdValue` the lower ones.
  EXPECT_EQ(params.writeExtra, (uint64_t(kSimulatedBlankCdRw) << 32) | 1u);
  // A test write is stored the other way round: `test` true gives `writeForReal` 0.
  EXPECT_EQ(params.writeForReal, 0);
  EXPECT_EQ(params.burnProof, 0);
  EXPECT_EQ(params.verifyAfterWrite, 1);
  EXPECT_EQ(params.ejectAfterWrite, 1);
  EXPECT_EQ(params.traceLevel, 1); // the diagnostics switch is on
  EXPECT_EQ(params.reservedThree, 3);

  // The same request again changes nothing; a new speed is set on the open recorder.
  TDevoRecorderParams inEffect = params;
  // The result tells whether anything differs from the parameters passed last, so false means
  // there is nothing to set on the recorder.
  EXPECT_FALSE(ApplyRecorderParams(inEffect, &write, nullptr, false, &params));
  write.writeSpeed = 2;
  write.test = false;
  OpenRecorder(&write);
  params = ParamsInEffect();
  EXPECT_EQ(params.writeSpeeds[int(EDevoFamily::kCdRw)], 2);
  EXPECT_EQ(params.writeForReal, 1);

  const TCdrReadParams read(5, 10, int32_t(kSimulatedBlankCdR));
  EXPECT_EQ(read.Speed(), 10);
  EXPECT_EQ(read.MediumFlags(), int32_t(kSimulatedBlankCdR));
  OpenRecorder(nullptr, &read);
  EXPECT_EQ(ParamsInEffect().readSpeeds[int(EDevoFamily::kCdR)], 10);

  // A speed of 0 sets none, nor do the parameters without speeds.
  TDevoRecorderParams untouched{};
  TCdrWriteParams slow(0);
  slow.writeSpeed = 0;
  // Both calls work on the same struct, so the loops below check them together: first a speed of
  // 0, then speeds of 8 and 10 that the `true` argument keeps out.
  ApplyRecorderParams(untouched, &slow, nullptr, false, nullptr);
  slow.writeSpeed = 8;
  ApplyRecorderParams(untouched, &slow, &read, true, nullptr);
  for (uint16_t speed : untouched.writeSpeeds)
    EXPECT_EQ(speed, 0);
  for (uint16_t speed : untouched.readSpeeds)
    EXPECT_EQ(speed, 0);
}

TEST(CdMediumFamilies, FirstMatchingRuleWins)
{
  // In these cases bit 0x10000000 separates DVD from CD, and bit 0x2 makes either rewritable: 0x21
  // is a CD-R, 0x23 a CD-RW. 0x50000000 is a DVD-RW without bit 0x2, through its bit 0x40000000.
  const struct
  {
    uint32_t flags;
    int family;
  } cases[] = {{0x0, int(EDevoFamily::kCdR)},          {0x23, int(EDevoFamily::kCdRw)},
               {0x21, int(EDevoFamily::kCdR)},         {0x80000000, int(EDevoFamily::kCdR)},
               {0x90000000, int(EDevoFamily::kDvdR)},  {0x50000000, int(EDevoFamily::kDvdRw)},
               {0x10000000, int(EDevoFamily::kDvdR)},  {0x10000002, int(EDevoFamily::kDvdRw)},
               {0x32000002, int(EDevoFamily::kDvdRw)}, {0x12000002, int(EDevoFamily::kDvdRw)},
               {0x30000000, int(EDevoFamily::kDvdR)},  {0x10800002, int(EDevoFamily::kDvdRw)},
               {0x10000006, int(EDevoFamily::kDvdRw)}, {0x12000000, int(EDevoFamily::kDvdR)}};
  for (const auto& c : cases)
    EXPECT_EQ(CdMediumFamily(int32_t(c.flags)), c.family) << std::hex << c.flags;
}

TEST_F(CdRecorders, BlankAndWritableDiscs)
{
  // An appendable disc is writable but not blank, a complete one is neither, and flags of 0 stand
  // for an empty drive.
  const struct
  {
    uint32_t flags;
    bool blank;
    bool writable;
  } media[] = {{kSimulatedBlankCdRw, true, true},
               {kSimulatedBlankCdR, true, true},
               {kDevoMediumPresent | kDevoDiscStatusComplete, false, false},
               {kDevoMediumPresent | kDevoDiscStatusAppendable, false, true},
               {0, false, false}};
  for (const auto& medium : media) {
    InsertSimulatedDisc(medium.flags);
    // The handle is the same in every round although the disc changes, so the state has to be read
    // from the drive at each question.
    TDevoCdr* cdr = OpenRecorder();
    EXPECT_EQ(IsBlankDisc(cdr), medium.blank) << medium.flags;
    int32_t flags = -1;
    EXPECT_EQ(IsDiscWritable(cdr, &flags), medium.writable) << medium.flags;
    // Without a disc the value left in `flags` is not checked.
    if (medium.flags) {
      EXPECT_EQ(flags, int32_t(medium.flags));
    }
    EXPECT_EQ(IsDiscReadyForWriting(recorder), medium.writable);
    // Ready means only that a medium is there, so a complete disc counts as well.
    EXPECT_EQ(IsDeviceReady(recorder), medium.flags != 0);
  }
  EXPECT_FALSE(IsDriveReady(nullptr));
}

TEST_F(CdRecorders, WaitsWhileTheDriveBecomesReady)
{
  TDevoCdr* cdr = OpenRecorder();
  SetSimulatedBecomingReady(2);
  QElapsedTimer waited;
  waited.start();
  EXPECT_TRUE(IsDriveReady(cdr));
  // The drive reports twice that it is becoming ready. IsDriveReady waits and asks again instead
  // of giving up, for at least 200 ms in all.
  EXPECT_GE(waited.elapsed(), 200);
}

TEST_F(CdRecorders, DriveInformationOfEachKind)
{
  // The same `info` goes through all the calls, so each must replace what the one before left:
  // Fake-DDP has no read speeds although Fake-DVD-ROM has just filled three. The lists are bytes
  // closed by a 0, which is why they can be compared as strings; "\x01\x02\x0a" is 1, 2 and 10.
  TCdrInfo info;
  EXPECT_EQ(GetDriveInfo(EntryNamed(table, count, "Fake-CD-R"), info), 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.writeSpeeds)),
            QByteArray("\x01\x02\x0a\x10\x18\x40"));
  EXPECT_STREQ(info.entry.name, "Fake-CD-R");
  GetDriveInfo(EntryNamed(table, count, "Fake-DVD-ROM"), info);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.readSpeeds)), QByteArray("\x01\x02\x04"));
  GetDriveInfo(EntryNamed(table, count, "Fake-DDP"), info);
  EXPECT_EQ(info.readSpeeds[0], 0);
  EXPECT_STREQ(info.entry.name, "Fake-DDP");

  GetDriveInfo(recorder, info);
  EXPECT_STREQ(info.entry.name, "Sim-CD-R");
  EXPECT_EQ(info.mediumFlags, int32_t(kSimulatedBlankCdRw));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.writeSpeeds)), QByteArray("\x01\x02\x04"));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.readSpeeds)), QByteArray("\x01\x04\x0a\x18"));

  // A medium the recorder has no speeds for gives none; without a disc the flags stay 0.
  InsertSimulatedDisc(0x12000000 | kDevoMediumPresent);
  GetDriveInfo(recorder, info);
  EXPECT_EQ(info.writeSpeeds[0], 0);
  EXPECT_STREQ(info.entry.name, "Sim-CD-R");
  InsertSimulatedDisc(0);
  GetDriveInfo(recorder, info);
  EXPECT_EQ(info.mediumFlags, 0);
  EXPECT_EQ(info.readSpeeds[0], 0);
  EXPECT_EQ(ChooseCdSpeed(info, 1, 8).speeds.size(), 0);
  // With no speeds to choose from, the wanted speed is kept.
  EXPECT_EQ(ChooseCdSpeed(info, 1, 8).chosen, 8);
}

TEST_F(CdRecorders, SpeedChoice)
{
  TCdrInfo info{};
  const uint8_t speeds[] = {4, 8, 16, 24, 0};
  std::memcpy(info.writeSpeeds, speeds, sizeof speeds);
  // The choice is the highest speed not above the wanted one, so 20 gives 16 and 48 gives 24. When
  // all are higher the lowest is taken: 1 gives 4.
  const struct
  {
    int wanted;
    int chosen;
  } cases[] = {{48, 24}, {1, 4}, {16, 16}, {20, 16}, {4, 4}};
  for (const auto& c : cases) {
    const TCdSpeedChoice choice = ChooseCdSpeed(info, 1, c.wanted);
    EXPECT_EQ(choice.speeds, (QVector<int>{4, 8, 16, 24}));
    EXPECT_EQ(choice.chosen, c.chosen) << c.wanted;
  }
  // With 0 in place of 1 the write speeds are not used, and this `info` has no others.
  EXPECT_TRUE(ChooseCdSpeed(info, 0, 8).speeds.isEmpty());
}

TEST_F(CdRecorders, TheTrayOpensAndAToggleClosesIt)
{
  // With `false` the tray is opened; with `true` the result depends on the tray and the disc, as
  // the next steps show.
  ToggleDriveTray(recorder, false);
  EXPECT_TRUE(IsSimulatedTrayOpen());
  ToggleDriveTray(recorder, true);
  EXPECT_FALSE(IsSimulatedTrayOpen());
  ToggleDriveTray(recorder, true); // a disc is ready: the toggle opens the tray
  EXPECT_TRUE(IsSimulatedTrayOpen());
  InsertSimulatedDisc(0);
  ToggleDriveTray(recorder, true); // closed and empty: it opens
  EXPECT_TRUE(IsSimulatedTrayOpen());

  const TCdrEntry fake = EntryNamed(table, count, "Fake-CD-R");
  // Changing the disc also closes the tray left open above. It must then stay closed, as a request
  // for a virtual device does not reach the simulated drive.
  InsertSimulatedDisc(kSimulatedBlankCdR);
  ToggleDriveTray(fake, false);
  EXPECT_FALSE(IsSimulatedTrayOpen());
}

TEST_F(CdRecorders, ImageDriveTableOfContentsThroughTheLayer)
{
  const TCdrEntry image = EntryNamed(table, count, "Image Drive (album)");
  ASSERT_TRUE(IsDeviceReady(image));
  TCdCommandResult result;
  TDevoCdr* cdr = TOpenCdr::Open(image, nullptr, nullptr, result);
  auto disc = std::make_unique<TDevoDiscInfo>();
  // The catalog number is asked for by its own request flag.
  ASSERT_TRUE(tk_discinfo(CdKitAccessWord(), &result, cdr, disc.get(), kDevoRequestCatalog));
  EXPECT_EQ(FormatCatalogNumber(QByteArray(disc->catalog)), "0-123456-789012");
  EXPECT_FALSE(IsBlankDisc(cdr));
  TCdrInfo info;
  GetDriveInfo(image, info);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.readSpeeds)), QByteArray("\x01\x04\x08\x10"));
  EXPECT_EQ(info.writeSpeeds[0], 0);
}
