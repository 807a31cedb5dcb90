/*
 * Checks in which states of cursor, selection and time range the play and source commands are
 * enabled, and how ReplaceClipSource swaps the file behind a clip. The replacing files are written
 * as WAV into a temporary directory and read back through the installed audio formats. A file that
 * does not fit gives an error naming it and leaves the clip and the undo list as they were; a
 * fitting one is exchanged in one undo step.
 */
#include "gui/montage/ClipSourceReplacement.h"
#include "gui/montage/tests/MontageCommandFixture.h"
#include "model/formats/AudioFormats.h"
#include "model/montage/TClip.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Two clips on track 0 (one second each, a second apart) and one on track 1.
class ClipPlayAndSourceCommands : public MontageCommands
{
protected:
  void SetUp() override
  {
    MontageCommands::SetUp();
    InstallAudioFormats(); // the replacing files are read from disk
    TWave& wave = f.AddWave(kRate * 4);
    a = f.AddClip(wave, 0, kRate, 0);
    b = f.AddClip(wave, 2 * kRate, kRate, 0);
    c = f.AddClip(wave, 0, kRate, 1);
  }

  // A 16-bit PCM WAV file of silence, made here for the test.
  QString WriteWav(const QString& title, int channels, int rate, qint32 frames)
  {
    const QString name = m_dir.filePath(title + QStringLiteral(".wav"));
    QFile file(name);
    // An empty name tells the caller that the file could not be made; the test asserts on it
    // before using the name.
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    // Two bytes per sample: a stereo file of 1000 frames has 1000 * 2 * 2 = 4000 bytes of data.
    const quint32 data = quint32(frames) * quint32(channels) * 2;
    // Written raw because the stream operator for a C string would put a length in front of the
    // characters.
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own eight-byte header. The 36 are 4 for WAVE, 8 + 16 for the
    // format chunk and 8 for the header of the data chunk.
    out << quint32(36 + data);
    out.writeRawData("WAVEfmt ", 8);
    // The casts set the width of each field, as the stream writes as many bytes as the type has.
    // In order: chunk size, PCM format, channels, sample rate, bytes per second, bytes per frame
    // and bits per sample. At 48000 Hz in stereo the bytes per second are 192000.
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(rate) << quint32(rate * channels * 2)
        << quint16(channels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << data;
    const QByteArray silence(int(data), '\0');
    out.writeRawData(silence.constData(), silence.size());
    // The file is closed when it goes out of scope here, so its contents are written out before
    // the caller opens it by name.
    return name;
  }

  static constexpr frame_t kRate = TMontageFixture::kRate;
  // Deletes the directory and the files in it when the fixture is destroyed.
  QTemporaryDir m_dir;
  TClip* a = nullptr;
  TClip* b = nullptr;
  TClip* c = nullptr;
};

// The values index the enabled flags. kRangeOverTarget comes last so that state >= kOneSelected
// selects b for it as well.
enum EClipState
{
  kNoClip,      // the cursor on no clip
  kFocusedOnly, // the cursor on a clip, nothing selected
  kOneSelected,
  kSeveralSelected,
  kRangeOverTarget, // one clip selected and a time range over part of it
};

} // namespace

TEST_F(ClipPlayAndSourceCommands, EachCommandIsEnabledExactlyWhereItApplies)
{
  const struct
  {
    const char* key;
    bool enabled[5]; // by EClipState
  } rows[] = {
      {"ActPlayClip", {false, false, true, true, true}},
      {"ActPlayClipPreRoll", {false, false, true, true, true}},
      {"ActPlayClipSelection", {false, false, false, false, true}},
      {"ActReplaceClipSource", {false, false, true, true, true}},
      {"ActCloneMontage", {true, true, true, true, true}},
      {"ActMontageEmptyCopy", {true, true, true, true, true}},
      {"ActMonFxCloseAll", {true, true, true, true, true}},
      {"ActZoomCustom", {true, true, true, true, true}},
      {"ActMoveCursorCustom", {true, true, true, true, true}},
      {"ActWaveNudgeLeft", {true, true, true, true, true}},
      {"ActWaveNudgeRight", {true, true, true, true, true}},
  };
  for (int state = kNoClip; state <= kRangeOverTarget; ++state) {
    f.montage.Selection().DeselectAllClips();
    // An end before the start makes an empty range, so no time selection is left over from the
    // previous state.
    f.montage.SetSelection(1, 0, false);
    FocusAt(state == kNoClip ? kRate * 3 / 2 : kRate / 2, 0);
    if (state >= kOneSelected)
      b->SetSelected(true);
    if (state == kSeveralSelected)
      c->SetSelected(true);
    // Frames 100 to 200 of b, which starts at 2 s: the range must touch the selected clip for
    // ActPlayClipSelection to be enabled.
    if (state == kRangeOverTarget)
      f.montage.SetSelection(2 * kRate + 100, 2 * kRate + 200, false);
    for (const auto& row : rows)
      EXPECT_EQ(State(row.key).enabled, row.enabled[state]) << row.key << " in state " << state;
  }
  // A range beside the target clip (over another clip) plays nothing of it.
  f.montage.Selection().DeselectAllClips();
  b->SetSelected(true);
  // These frames lie in a, while the target is the selected b.
  f.montage.SetSelection(100, 200, false);
  EXPECT_FALSE(State("ActPlayClipSelection").enabled);
  // While the clip menu is open, the clip pressed is the target unselected.
  f.montage.Selection().DeselectAllClips();
  f.montage.SetSelection(1, 0, false);
  FocusAt(kRate / 2, 0);
  // Same cursor and selection as kFocusedOnly, where both commands are disabled; only this flag
  // makes the focused clip their target.
  f.montage.Flags().contextMenuOpen = true;
  EXPECT_TRUE(State("ActPlayClip").enabled);
  EXPECT_TRUE(State("ActReplaceClipSource").enabled);
  f.montage.Flags().contextMenuOpen = false;
}

TEST_F(ClipPlayAndSourceCommands, ReplacingTheAudioFileKeepsTheClipAndRefusesFilesThatDoNotFit)
{
  // The clip plays frames [kRate, 2 kRate) of its file: the new file must
  // hold them, in the same channels and at the montage's rate.
  ASSERT_TRUE(a->GetMediaReference().GetMedia());
  // The end is inclusive: frame 2 * kRate - 1 is the last one needed, and the length stays the one
  // second the clip had.
  a->SetSourceRange(TFrameRange(kRate, 2 * kRate - 1));
  const TFrameRange position = a->GetPosition();
  // Compared by address below, so a refusal and an undo must both leave the very same media
  // object, not an equal one.
  const auto* before = a->GetMediaReference().GetMedia();
  // Each refused row breaks a single condition and meets the others, so the message can come from
  // that check alone. The last two mark the limit: with 2 * kRate - 1 frames the file ends one
  // frame early, with 2 * kRate it holds exactly the last frame needed.
  const struct
  {
    const char* title;
    int channels;
    int rate;
    qint32 frames;
    const char* refusal; // empty: replaced
  } rows[] = {
      {"mono", 1, int(kRate), qint32(3 * kRate), "stereo and mono files cannot replace each other"},
      {"other-rate", 2, 48000, qint32(3 * kRate), "its sample rate is not the montage's"},
      {"short", 2, int(kRate), qint32(2 * kRate - 1), "shorter than the clip's end position"},
      {"fits", 2, int(kRate), qint32(2 * kRate), ""},
  };
  for (const auto& row : rows) {
    const QString file = WriteWav(row.title, row.channels, row.rate, row.frames);
    ASSERT_FALSE(file.isEmpty());
    const int steps = f.montage.GetNumUndoableOperations();
    const TStatus replaced = ReplaceClipSource(f.montage, *a, TFileName(file));
    // Tests the first character: an empty text marks the row that must succeed.
    if (*row.refusal) {
      ASSERT_FALSE(replaced.IsOk()) << row.title;
      EXPECT_TRUE(replaced.Error().text.contains(row.refusal)) << replaced.Error().text.toStdString();
      EXPECT_TRUE(replaced.Error().text.contains(QStringLiteral("%1.wav").arg(row.title)))
          << "the message names the file";
      EXPECT_EQ(a->GetMediaReference().GetMedia(), before) << row.title;
      EXPECT_EQ(f.montage.GetNumUndoableOperations(), steps);
      continue;
    }
    ASSERT_TRUE(replaced.IsOk()) << replaced.Error().text.toStdString();
    EXPECT_NE(a->GetMediaReference().GetMedia(), before);
    EXPECT_EQ(a->GetMediaReference().GetMedia()->GetMediaFileName().GetTitleQ(), QStringLiteral("fits"));
    EXPECT_EQ(a->GetPosition(), position) << "the clip stays where it was";
    EXPECT_EQ(a->GetSourceRange(), TFrameRange(kRate, 2 * kRate - 1)) << "and plays the same frames";
    EXPECT_EQ(f.montage.GetNumUndoableOperations(), steps + 1);
    ASSERT_TRUE(f.montage.UndoOperation());
    EXPECT_EQ(a->GetMediaReference().GetMedia(), before) << "undo gives the clip its file back";
  }
}
