// The values of the automatic variables for a known situation and a fixed
// moment, and how texts come out of a context: nesting, unknown codes,
// delimiters without a code, values that hold the variable syntax.
#include "foundation/core/TMidiNoteDisplay.h"
#include "foundation/variables/AutoTextVariables.h"
#include "foundation/variables/TContextualVariableSet.h"
#include "foundation/variables/TVariablesAndSnippets.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// The name is the code without its first and last character: "%Artist%" gets the name "Artist".
TTextVariable User(const QString& code, const QString& value)
{
  return UserVariable(code, code.mid(1, code.size() - 2), value);
}

// 5 March 2026, 14:07:09: every field of the dates differs from the others.
const QDateTime kMoment(QDate(2026, 3, 5), QTime(14, 7, 9));

// A song in /music/b/c, rendered to /out/mix/take.flac at 96 kHz 24-bit
// mono, fifth of twelve tracks, with CD-Text and sampler data.
TContextualVariableSet KnownContext(EVariableUsage usage = EVariableUsage::kText)
{
  // The store may end with this function, because the context copies its lists and refers to it no
  // more.
  TVariablesAndSnippets store;
  store.userVariables.SetVariables({User("%Artist%", "The Band"), User("%Stamp%", "@Date12@ by %Artist%"),
                                    User("%Raw%", "@Nope@ %Artist% @SampleRate@"),
                                    User("%Self%", "@@Date1@@")});
  TContextualVariableSet context(usage, &store);
  context.SetFixedTime(kMoment);
  context.SetSourceFileName("/music/b/c/song.wav");
  context.SetDestFileName("/out/mix/take.flac");
  context.SetAudioFormat({96000, 1, 24, false});
  TCdTrackVariables cd;
  // The length is given so that the zero byte stays in the data: 13 digits, the zero and 4 letters
  // make 18 bytes. The value expected from @UpcEan@ is the 13 digits alone, so a text must end at
  // the first zero byte.
  cd.upcEan = QByteArray("4006381333931\0junk", 18);
  // Twelve characters and a zero byte, which must not show up in @ISRC@.
  cd.isrc = QByteArray("DEA120000005\0", 13);
  // Indexes count from 0, so 4 comes out as "5", and as "05" in the padded form.
  cd.trackIndex = 4;
  cd.trackCount = 12;
  cd.trackTitle = "Fifth";
  // Album and track texts differ in every field, so a rule that reads the wrong record, or the
  // wrong field, fails the comparison.
  cd.albumCdText.texts[kCdTextTitle] = "Album T";
  cd.albumCdText.texts[kCdTextPerformer] = "Album P";
  cd.albumCdText.texts[kCdTextSongwriter] = "Album S";
  cd.albumCdText.texts[kCdTextComposer] = "Album C";
  cd.albumCdText.texts[kCdTextArranger] = "Album A";
  cd.albumCdText.texts[kCdTextMessage] = "Album M";
  cd.albumCdText.texts[kCdTextDiscId] = "Disc 7";
  cd.trackCdText.texts[kCdTextTitle] = "Track T";
  cd.trackCdText.texts[kCdTextPerformer] = "Track P";
  cd.trackCdText.texts[kCdTextSongwriter] = "Track S";
  cd.trackCdText.texts[kCdTextComposer] = "Track C";
  cd.trackCdText.texts[kCdTextArranger] = "Track A";
  cd.trackCdText.texts[kCdTextMessage] = "Track M";
  context.SetCdTrack(cd);
  // In the order of the struct: root note, detune, lowest and highest note, lowest and highest
  // velocity.
  context.SetSampleKeys(TVariableSampleKeys{69, -12, 48, 72, 10, 120});
  return context;
}

// A text and what it must resolve to, both in UTF-8.
struct TCase
{
  const char* in;
  const char* out;
};

// The input goes into the failure message, since the cases of a table share one line.
void ExpectResolved(const TContextualVariableSet& context, std::initializer_list<TCase> cases)
{
  for (const TCase& c : cases)
    EXPECT_EQ(context.Resolve(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace

TEST(TextVariables, EveryAutomaticVariableOfAKnownSituation)
{
  // Note names depend on this global setting, so it is put back to its default in case another
  // test has changed it.
  Midi::s_midiNoteDisplay = TMidiNoteDisplay();
  const TContextualVariableSet context = KnownContext();
  // Several codes share a row, with "|" between them to keep neighbouring values apart. The
  // brackets around the album and track data codes make an empty result visible: a listed code
  // without a value vanishes, whereas an unlisted one would stay as typed. The note names fit
  // together: 69 is A3, so the C nine semitones below it, 60, is C3, and the range 48 to 72 reads
  // C2-C4.
  ExpectResolved(
      context,
      {
          {"@NumCdTracks@", ""},
          {"@UpcEan@", "4006381333931"},
          {"@CdTrackTitle@", "Fifth"},
          {"@ISRC@", "DEA120000005"},
          {"@TrackIndex@", "5"},
          {"@TrackIndex0X@", "05"},
          {"@CdTextTitle@|@CdTextPerformer@|@CdTextSongWriter@|@CdTextComposer@",
           "Album T|Album P|Album S|Album C"},
          {"@CdTextArranger@|@CdTextMessage@|@CdTextDiscId@", "Album A|Album M|Disc 7"},
          {"@CdTextTrackTitle@|@CdTextTrackPerformer@|@CdTextTrackSongWriter@", "Track T|Track P|Track S"},
          {"@CdTextTrackComposer@|@CdTextTrackArranger@|@CdTextTrackMessage@", "Track C|Track A|Track M"},
          {"[@AlbumTitle@@AlbumGenre@@AlbumInfo4@@CdTrackYear@@CdTrackInfo1@]", "[]"},
          {"@SampleRate@|@SampleRate2@|@SampleRate3@|@SampleRate4@", "96000|96,000 Hz|96 kHz|96k"},
          {"@NumBits@ @NumChannels@ @MonoStereo@", "24 1 Mono"},
          {"@SrceName@|@SrceNameExt@|@SrceExt@|@SrcePath@", "song|song.wav|wav|/music/b/c/song.wav"},
          {"@SrceEnclosingFolder@|@SrceEnclosingFolder2@", "c|b"},
          {"@Name@|@NameExt@|@Ext@|@Path@", "take|take.flac|flac|/out/mix"},
          {"@EnclosingFolder@|@EnclosingFolder2@", "mix|out"},
          {"@Date1@|@Date2@|@Date3@", "05 March 2026|March 05, 2026|05-03-2026"},
          {"@Date4@|@Date5@|@Date6@", "05-03-26|03-05-2026|03-05-26"},
          {"@Date7@|@Date8@|@Date9@", "March 2026|March, 2026|03-2026"},
          {"@Date12@|@Date13@|@Date14@|@ThisYear@", "2026-03-05|20260305|26-03-05|2026"},
          {"@Time1@|@Time2@|@Time3@|@Time4@", "14:07|02:07 PM|14:07:09|14:07:09 PM"},
          {"@Sonmira@|@SonmiraAndVersion@|@SonmiraVersion@", "Sonmira Quenby|Sonmira Quenby 9.0.35|9.0.35"},
          {"@MidiNote@|@MidiNote2@|@Detune@", "A3|69|-12"},
          {"@KeyRange@|@KeyRange2@|@VelocityRange@", "C2-C4|48-72|10-120"},
      });
  // The locale's own formats: whatever they are, they are the moment's.
  EXPECT_FALSE(context.Resolve("@Date10@").isEmpty());
  EXPECT_FALSE(context.Resolve("@Date11@").isEmpty());
  // Every listed code is an entry; 75 of them have a rule.
  int withRule = 0;
  for (const TTextVariable& entry : AutoVariableEntries())
    withRule += HasAutoVariableRule(entry.code) ? 1 : 0;
  // The remaining 24 entries have no rule and resolve to an empty text. A new entry or a new rule
  // changes these counts, and the numbers here must follow.
  EXPECT_EQ(AutoVariableEntries().size(), 99);
  EXPECT_EQ(withRule, 75);
}

TEST(TextVariables, RandomValuesHaveTheirDigitsAndASeedRepeatsThem)
{
  TContextualVariableSet context;
  context.SetRandomSeed(7);
  // The pattern asks for exactly as many digits as the code names, so a small number has to carry
  // leading zeros: 42 in five digits is "00042".
  for (int digits = 1; digits <= 9; ++digits) {
    const QString value = context.Resolve(QStringLiteral("@Random%1@").arg(digits));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{%1}$").arg(digits)).match(value).hasMatch())
        << value.toStdString();
  }
  const QString uuid = context.Resolve("@Uuid@");
  // The "4" that opens the third group and the 8, 9, a or b that opens the fourth are the version
  // and variant marks of a random UUID. Braces and lower-case digits are part of the expected
  // form.
  EXPECT_TRUE(
      QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\}$")
          .match(uuid)
          .hasMatch())
      << uuid.toStdString();
  TContextualVariableSet again;
  again.SetRandomSeed(7);
  // The first context has resolved ten texts by now and the second none, yet their values agree.
  // Resolve therefore must not draw random numbers itself; it puts in those computed when the seed
  // was set.
  EXPECT_EQ(again.Resolve("@Random9@ @Uuid@"), context.Resolve("@Random9@ @Uuid@"));
}

TEST(TextVariables, ValuesThatDependOnTheSituation)
{
  struct TFormatCase
  {
    TVariableAudioFormat format;
    const char* out;
  };
  // The kilohertz forms drop trailing zeros: 22050 gives 22.05 and 48000 gives 48. The "f" marks
  // floating-point samples, so 32 bits appear both as "32f" and as "32". A channel count of 0
  // reads as stereo, and 6 falls to the form that names the number.
  const TFormatCase formats[] = {
      {{44100, 2, 16, false}, "44100|44.1 kHz|44.1k|16|Stereo"},
      {{22050, 0, 32, true}, "22050|22.05 kHz|22.05k|32f|Stereo"},
      {{48000, 6, 64, true}, "48000|48 kHz|48k|64f|Multi-channel (6)"},
      {{8000, 1, 32, false}, "8000|8 kHz|8k|32|Mono"},
  };
  for (const TFormatCase& c : formats) {
    TContextualVariableSet context;
    context.SetAudioFormat(c.format);
    EXPECT_EQ(context.Resolve("@SampleRate@|@SampleRate3@|@SampleRate4@|@NumBits@|@MonoStereo@"), c.out);
  }

  // A context of no document: the default pattern, nothing else known.
  const TContextualVariableSet bare;
  // The sampler codes are empty although TVariableSampleKeys has default notes, because without a
  // call of SetSampleKeys the context holds no keys at all. The format does have a default, hence
  // 44100 and 2.
  ExpectResolved(bare,
                 {{"@SampleRate@/@NumChannels@", "44100/2"},
                  {"[@TrackIndex@@TrackIndex0X@@SrceName@@SrceEnclosingFolder@@EnclosingFolder@]", "[]"},
                  {"[@MidiNote@@MidiNote2@@Detune@@KeyRange@@KeyRange2@@VelocityRange@]", "[]"}});

  struct TTrackCase
  {
    qint32 index, count;
    const char* out;
  };
  // The second value is the padded one. Index 0 gives "01" when there are 10 tracks but "1" when
  // the count is unknown (-1). An index that already fills the width, such as 99 of 100, gets no
  // zero. For index -1 both values are empty, and what remains is the blank between them.
  for (const TTrackCase& c : {TTrackCase{9, 10, "10 10"}, TTrackCase{0, 10, "1 01"}, TTrackCase{0, -1, "1 1"},
                              TTrackCase{99, 100, "100 100"}, TTrackCase{-1, 10, " "}}) {
    TContextualVariableSet context;
    TCdTrackVariables cd;
    cd.trackIndex = c.index;
    cd.trackCount = c.count;
    context.SetCdTrack(cd);
    EXPECT_EQ(context.Resolve("@TrackIndex@ @TrackIndex0X@"), c.out) << c.index << " of " << c.count;
  }

  TContextualVariableSet noExtension;
  // A name without an extension must not gain a trailing dot.
  noExtension.SetDestFileName("/out/take");
  EXPECT_EQ(noExtension.Resolve("@NameExt@"), "take");
}

TEST(TextVariables, FileNameUsageWritesNoSeparatorsInDatesAndTimes)
{
  const TContextualVariableSet names = KnownContext(EVariableUsage::kFileName);
  // The ":" of a time becomes "." in a file name, while the "-" of a date may stay.
  ExpectResolved(names, {{"@Time1@ @Time3@ @Time4@", "14.07 14.07.09 14.07.09 PM"},
                         {"@Date12@ @ThisYear@", "2026-03-05 2026"}});
  // The wording of these two dates depends on the locale, so the test checks for the forbidden
  // characters instead of a fixed text.
  EXPECT_FALSE(names.Resolve("@Date10@ @Date11@").contains(QRegularExpression("[:/\\\\]")));
  // The same moment as plain text keeps its ":", so the difference comes from the usage alone.
  EXPECT_EQ(KnownContext().Resolve("@Time3@"), "14:07:09");
}

TEST(TextVariables, TextsInAndOut)
{
  const TContextualVariableSet context = KnownContext();
  // A delimiter that closes no known code may still open the next one. In "50% of %Artist%" the
  // stretch between the first two signs is no code, so the first sign stays and the second begins
  // %Artist%. In "@@Date12@@" the inner pair gives the date and the outer signs remain. User
  // values go one level deep: %Stamp% holds "@Date12@ by %Artist%", of which the date is put in
  // and %Artist% stays.
  ExpectResolved(context, {
                              // No variable: the text as it is.
                              {"", ""},
                              {"Plain title", "Plain title"},
                              // Neighbours and repeats.
                              {"@TrackIndex@@TrackIndex0X@", "505"},
                              {"%Artist%%Artist% - @CdTrackTitle@", "The BandThe Band - Fifth"},
                              {"@Date12@@Time1@", "2026-03-0514:07"},
                              // Codes compare exactly, with both signs.
                              {"@date1@ Date1 @Date1 Date1@", "@date1@ Date1 @Date1 Date1@"},
                              {"%artist% %Artist", "%artist% %Artist"},
                              // Unknown codes and delimiters without a code stay.
                              {"@Unknown@ %Nobody%", "@Unknown@ %Nobody%"},
                              {"me@host.org wrote @Date12@", "me@host.org wrote 2026-03-05"},
                              {"50% of %Artist%", "50% of The Band"},
                              {"@@Date12@@", "@2026-03-05@"},
                              {"%%Artist%%", "%The Band%"},
                              {"@", "@"},
                              {"%@Date12@%", "%2026-03-05%"},
                              // A user value's automatic variables are put in; a
                              // user code inside it stays as typed.
                              {"%Stamp%", "2026-03-05 by %Artist%"},
                              {"%Raw%", "@Nope@ %Artist% 96000"},
                              // What a value brings is never read again.
                              {"%Self%", "@05 March 2026@"},
                          });
}

TEST(TextVariables, AValueHoldingTheVariableSyntaxIsNeverResolvedAgain)
{
  TVariablesAndSnippets store;
  // Read again, %A% and %B% would lead to each other without end, and %Loop% would double at each
  // pass. One replacement and a stop is what the expected texts ask for.
  store.userVariables.SetVariables({User("%A%", "%B%"), User("%B%", "%A%"), User("%Loop%", "%Loop%%Loop%")});
  TContextualVariableSet context(EVariableUsage::kText, &store);
  // A CD title that looks like a variable comes out as it is.
  TCdTrackVariables cd;
  // The title holds the very code that fetches it, and a user code as well. Both must come out as
  // typed.
  cd.trackTitle = "@CdTrackTitle@ %A%";
  context.SetCdTrack(cd);
  ExpectResolved(
      context,
      {{"%A%", "%B%"}, {"%B%", "%A%"}, {"%Loop%", "%Loop%%Loop%"}, {"@CdTrackTitle@", "@CdTrackTitle@ %A%"}});
}

TEST(TextVariables, TheWritersResolveInPlace)
{
  const TContextualVariableSet context = KnownContext();
  QString text = "%Artist% – @CdTrackTitle@";
  EXPECT_TRUE(TContextualVariableSet::ResolveText(&context, text));
  EXPECT_EQ(text, "The Band – Fifth");
  QString plain = "no variables";
  // False here means that nothing was replaced, not that the call failed.
  EXPECT_FALSE(TContextualVariableSet::ResolveText(&context, plain));
  // The text names a variable the known context could resolve, so its staying as it is comes from
  // the null context.
  QString kept = "%Artist%";
  EXPECT_FALSE(TContextualVariableSet::ResolveText(nullptr, kept));
  EXPECT_EQ(kept, "%Artist%");

  // The "é" takes two bytes in UTF-8, so it comes through whole just when the bytes are decoded
  // and encoded as UTF-8.
  QByteArray bytes = QString("Café %Artist%").toUtf8();
  EXPECT_TRUE(TContextualVariableSet::ResolveBytes(&context, bytes));
  EXPECT_EQ(QString::fromUtf8(bytes), "Café The Band");

  TTagStringSet<char16_t> tags;
  tags.SetTagString(u"ARTIST", u"%Artist%");
  tags.SetTagString(u"TITLE", u"Plain");
  // One value changes, that of ARTIST; TITLE holds neither "%" nor "@" and is not counted.
  EXPECT_EQ(ResolveTagStringVariables(&context, tags), 1);
  EXPECT_EQ(ResolveTagStringVariables(nullptr, tags), 0);
  EXPECT_EQ(tags.GetStringFromTag(u"ARTIST"), u"The Band");
  EXPECT_EQ(tags.GetStringFromTag(u"TITLE"), u"Plain");
}

TEST(TextVariables, ExtraUserValues)
{
  TVariablesAndSnippets store;
  // Two entries share one code on purpose: a single key of the table must set both.
  store.userVariables.SetVariables({User("%Artist%", "old"), User("%Artist%", "twin")});
  TContextualVariableSet context(EVariableUsage::kText, &store);
  // "%%" is too short and "Artist" lacks the signs, so both are ignored. "%Artist%" sets the two
  // entries held, and "%Genre%" finds none and is added, which makes 2 + 1 = 3.
  context.SetUserValues({{"%%", "x"}, {"Artist", "x"}, {"%Artist%", "new"}, {"%Genre%", "Jazz"}});
  // This one is an ASSERT because at(2) below needs the third entry to exist.
  ASSERT_EQ(context.UserVariables().size(), 3);
  EXPECT_EQ(context.UserVariables().at(0).value, "new");
  EXPECT_EQ(context.UserVariables().at(1).value, "new");
  // The added entry takes its name from the code without the "%" signs.
  EXPECT_EQ(context.UserVariables().at(2).name, "Genre");
  EXPECT_EQ(context.Resolve("%Genre%"), "Jazz");
  // The store it came from is untouched.
  EXPECT_EQ(store.userVariables.Variables().at(0).value, "old");
}
