/*
 * Writes tagged values and nested sections to streams and reads them back, running most checks in
 * both the binary and the XML form. A value is addressed by tag, index and type within the current
 * section, so writer and reader must move through sections alike. WriteAll makes the sample stream
 * that the round-trip, default and damage tests share. Further tests pin the stored bytes, the
 * copying of sections out of a stream, and how saving treats the file it replaces.
 */
#include "foundation/core/TException.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

const TTaggedStream::EStreamMode kModes[] = {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode};

// Gives text that is hard to store: letters beyond ASCII, XML markup, quotes, a character outside
// the 16-bit range, a zero, a control character and a line end. Both modes must return it
// unchanged.
QString Tricky()
{
  return QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                           "e <&> \"q\" \xf0\x9f\x8e\xb5") +
         QChar(0) + QChar(1) + "\r\n";
}

// Every value type, in a nested section and at the top.
QByteArray WriteAll(TTaggedStream::EStreamMode mode)
{
  TTaggedOutputStream out(mode, "AudioFileLogEntry");
  out.SetValue(true, "b");
  out.SetValue(-7, "i", 3);
  out.SetValue(0xFFFFFFFFu, "u");
  out.SetValue(-0x123456789ALL, "ll");
  out.SetValue(std::numeric_limits<unsigned long long>::max(), "ull");
  out.SetValue(0.1f, "f");
  // This is the smallest double above 1.0; a text form with too few digits would read back as
  // exactly 1.0.
  out.SetValue(std::nextafter(1.0, 2.0), "d");
  out.SetValue(-std::numeric_limits<double>::infinity(), "inf");
  {
    TTaggedSectionScope section(out, "sta", 2);
    out.SetValue(Tricky(), "q");
    out.SetValue(TString<char16_t>(u"wide"), "w");
    out.SetValue(TFileName("/a/b c.wav"), "fn");
    // The byte 0xFF never occurs in UTF-8, so this narrow string survives only if its bytes are
    // kept raw and not converted as text.
    out.SetValue(TString<char>("\xff\x01 raw"), "a8");
    out.SetValue(QByteArray("\0\x01\xfe", 3), "blk");
    out.SetValue(TRgbColor{0x80FF0010}, "col");
    out.SetValue(QStringList({"one", "", Tricky()}), "lst");
    out.SetValue(QString(), "empty");
    // Declared after the outer scope in the same block, so it is destroyed first and the stream
    // climbs from level 2 to 1 to 0. The next value therefore lands at the top again.
    TTaggedSectionScope inner(out, "E", 0);
    out.SetValue(42, "deep");
  }
  out.SetValue(1, "after");
  out.CloseWriting();
  // Comes after CloseWriting and must leave no trace; the round-trip test asks for this tag and
  // expects its default.
  out.SetValue(2, "ignored");
  return out.GetAsByteArray();
}

} // namespace

TEST(TTaggedStream, EveryValueTypeRoundTripsInBothModes)
{
  for (auto mode : kModes) {
    SCOPED_TRACE(mode);
    const QByteArray bytes = WriteAll(mode);
    TTaggedInputStream in(mode, bytes);
    ASSERT_TRUE(in.IsValid());
    EXPECT_EQ(in.GetStoredMode(), mode);
    EXPECT_EQ(in.GetHeaderText(), "AudioFileLogEntry");
    EXPECT_FALSE(in.WasConverted());
    // Each default passed here differs from the stored value, so a value that was not found cannot
    // pass for one that was.
    EXPECT_EQ(in.GetValue(false, "b"), true);
    EXPECT_EQ(in.GetValue(0, "i", 3), -7);
    EXPECT_EQ(in.GetValue(0u, "u"), 0xFFFFFFFFu);
    EXPECT_EQ(in.GetValue(0LL, "ll"), -0x123456789ALL);
    EXPECT_EQ(in.GetValue(0ULL, "ull"), std::numeric_limits<unsigned long long>::max());
    EXPECT_EQ(in.GetValue(0.f, "f"), 0.1f);
    EXPECT_EQ(in.GetValue(0.0, "d"), std::nextafter(1.0, 2.0));
    EXPECT_EQ(in.GetValue(0.0, "inf"), -std::numeric_limits<double>::infinity());
    // Written after the nested section closed, yet read before the reader enters that section: the
    // order of reading need not follow the order of writing.
    EXPECT_EQ(in.GetValue(0, "after"), 1);
    EXPECT_EQ(in.GetValue(-1, "ignored"), -1);

    // Kept as the place to return to; RestoreSection later jumps from level 2 straight to 0
    // without leaving the sections one by one.
    const auto top = in.GetCurrentSection();
    ASSERT_TRUE(in.MoveDown("sta", 2));
    EXPECT_EQ(in.GetLevel(), 1);
    EXPECT_EQ(in.GetValue(QString(), "q"), Tricky());
    EXPECT_EQ(in.GetValue(TString<char16_t>(), "w"), u"wide");
    EXPECT_EQ(in.GetValue(TFileName(), "fn").qString(), "/a/b c.wav");
    EXPECT_EQ(in.GetValue(TString<char>(), "a8"), "\xff\x01 raw");
    EXPECT_EQ(in.GetValue(QByteArray(), "blk"), QByteArray("\0\x01\xfe", 3));
    EXPECT_EQ(in.GetValue(TRgbColor(), "col").argb, 0x80FF0010u);
    EXPECT_EQ(in.GetValue(QStringList(), "lst"), QStringList({"one", "", Tricky()}));
    // The default is not empty, so an empty result shows that the stored empty text was found and
    // not taken for a missing value.
    const QString empty = in.GetValue(QStringLiteral("default"), "empty");
    EXPECT_TRUE(empty.isEmpty());
    ASSERT_TRUE(in.MoveDown("E", 0));
    EXPECT_EQ(in.GetValue(0, "deep"), 42);
    in.RestoreSection(top);
    EXPECT_EQ(in.GetLevel(), 0);
  }
}

TEST(TTaggedStream, MissingTagsWrongTypesAndMissingSectionsGiveDefaults)
{
  for (auto mode : kModes) {
    SCOPED_TRACE(mode);
    TTaggedInputStream in(mode, WriteAll(mode));
    ASSERT_TRUE(in.IsValid());
    EXPECT_EQ(in.GetValue(99, "nope"), 99);
    EXPECT_EQ(in.GetValue(99, "i", 0), 99) << "same tag, other index";
    // The type is part of the match and numbers are not widened: a caller must read with the type
    // that was written, or it silently gets its default.
    EXPECT_EQ(in.GetValue(99LL, "i", 3), 99LL) << "an int32 read as int64 counts as missing";
    EXPECT_EQ(in.GetValue(QStringLiteral("d"), "i", 3), "d");
    EXPECT_EQ(in.GetValue(2.5, "f"), 2.5);
    // ExistKey answers for sections as well as for values: sta is a section and after is a value.
    EXPECT_TRUE(in.ExistKey("sta", 2));
    EXPECT_TRUE(in.ExistKey("after"));
    EXPECT_FALSE(in.ExistKey("sta", 0));

    const auto before = in.GetCurrentSection();
    // A failed MoveDown must leave the reader where it was. Otherwise the reads that follow would
    // look in the wrong section.
    EXPECT_FALSE(in.MoveDown("sta", 0));
    EXPECT_FALSE(in.MoveDown("missing"));
    EXPECT_EQ(in.GetCurrentSection(), before);
    EXPECT_EQ(in.GetValue(0, "after"), 1);

    {
      TTaggedSectionScope scope(in, "sta", 2);
      EXPECT_TRUE(scope.Exists());
      // Goes one level deeper without coming back, so the scope's end has two levels to undo.
      in.MoveDown("E");
    }
    EXPECT_EQ(in.GetCurrentSection(), before) << "the scope restores through nested moves";
    in.MoveDown("sta", 2);
    in.ExitXmlSection();
    EXPECT_EQ(in.GetCurrentSection(), before);
    in.ExitXmlSection();
    EXPECT_EQ(in.GetCurrentSection(), before) << "leaving the top is a no-op";
  }
}

// Small sections are scanned from the last value found, large ones indexed:
// either way every value and sub-section is found in any order of reading,
// a rewritten value replaces the first, and a tag held in a buffer the caller
// reuses is copied, not kept.
TEST(TTaggedStream, ValuesAndSectionsAreFoundInAnyOrderInSmallAndLargeSections)
{
  for (auto mode : kModes)
    for (int count : {1, 3, 64, 65, 300}) {
      SCOPED_TRACE(QString("mode %1, %2 entries").arg(mode).arg(count).toStdString());
      TTaggedOutputStream out(mode, "Sizes");
      char tag[8];
      for (int i = 0; i < count; ++i) {
        // Only seven tags are used, so many entries share one and the index must tell them apart:
        // 3 and 10 both become t3.
        std::snprintf(tag, sizeof tag, "t%d", i % 7);
        out.SetValue(i, tag, i);
        // The child section has the same tag and index as the value just written; the two must not
        // hide each other.
        TTaggedSectionScope child(out, tag, i);
        out.SetValue(-i, "v");
      }
      std::snprintf(tag, sizeof tag, "t%d", 0);
      out.SetValue(1000, tag, 0); // a rewrite, not a second value
      // Counts values only. The child sections are held apart, and the rewrite of entry 0 has
      // added nothing.
      EXPECT_EQ(out.GetCurrentSection()->Values().size(), size_t(count));

      TTaggedInputStream in(mode, out.GetAsByteArray());
      ASSERT_TRUE(in.IsValid());
      for (int step = 0; step < count; ++step) {
        // Visits each entry exactly once, because 37 shares no factor with any of the counts. With
        // 65 entries the order begins 32, 4, 41.
        const int i = (step * 37 + count / 2) % count; // out of order
        std::snprintf(tag, sizeof tag, "t%d", i % 7);
        EXPECT_EQ(in.GetValue(-1, tag, i), i == 0 ? 1000 : i);
        // The index i + count lies past the last one written, while the tag itself does exist.
        EXPECT_EQ(in.GetValue(-1, tag, i + count), -1) << "an index never written";
        TTaggedSectionScope child(in, tag, i);
        ASSERT_TRUE(child.Exists());
        // The default 1 can never be right, since the stored values are zero or negative.
        EXPECT_EQ(in.GetValue(1, "v"), -i);
      }
      // The tags run from t0 to t6, as i % 7 is at most 6.
      EXPECT_FALSE(in.ExistKey("t7")) << "a tag never written";
    }
}

TEST(TTaggedStream, ASectionCopiedOutOfAStreamOutlivesIt)
{
  // The stream's tree lies in memory of its own, given back with it: a copy
  // taken before holds its own sections and values.
  TTaggedSection kept(QByteArray(), 0, nullptr);
  {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Copies"));
    {
      TTaggedSectionScope outer(out, "o", 3);
      out.SetValue(QStringLiteral("a text long enough to be held on the heap"), "t");
      for (int i = 0; i < 100; ++i) {
        TTaggedSectionScope inner(out, "i", i);
        out.SetValue(i * 7, "v");
      }
    }
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    ASSERT_TRUE(in.IsValid());
    // The copy has to be taken while the input stream lives, because FindChild points into that
    // stream's tree.
    kept.AddCopyOf(*in.GetCurrentSection()->FindChild("o", 3));
  }
  const TTaggedSection* copy = kept.FindChild("o", 3);
  ASSERT_NE(copy, nullptr);
  const TTaggedValue* text = copy->FindValue("t", 0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, QStringLiteral("a text long enough to be held on the heap"));
  // A missing child is caught by the count, a mixed-up one by the loop, which expects 7 times its
  // index in each.
  ASSERT_EQ(copy->Children().size(), 100u);
  for (int i = 0; i < 100; ++i) {
    const TTaggedSection* inner = copy->FindChild("i", i);
    ASSERT_NE(inner, nullptr) << i;
    ASSERT_NE(inner->FindValue("v", 0), nullptr) << i;
    EXPECT_EQ(inner->FindValue("v", 0)->integer, i * 7);
  }
}

TEST(TTaggedStream, DamagedDataIsNotValidOrThrows)
{
  for (auto mode : kModes) {
    SCOPED_TRACE(mode);
    QByteArray bytes = WriteAll(mode);
    // Change one byte inside a value: the file stays well-formed, only the
    // integrity word tells.
    const int at = mode == TTaggedStream::kXmlMode ? bytes.indexOf(">42<") + 1 : bytes.size() / 2;
    bytes[at] = char(bytes[at] ^ (mode == TTaggedStream::kXmlMode ? 0x07 : 0x01));

    TTaggedInputStream checked(mode, bytes);
    EXPECT_FALSE(checked.IsValid());
    // The value after was not touched itself, but the check covers the stream as a whole, so even
    // intact values are withheld.
    EXPECT_EQ(checked.GetValue(5, "after"), 5) << "nothing of a damaged stream is handed out";
    // The same bytes under kThrow: the constructor itself throws, so no stream object comes into
    // being.
    EXPECT_THROW(TTaggedInputStream(mode, bytes, TTaggedStream::kNoAutoDelete, TTaggedInputStream::kThrow),
                 TException);
    // With the checksum turned off the altered XML is accepted, which shows that the checksum
    // alone had refused it.
    if (mode == TTaggedStream::kXmlMode) {
      TTaggedInputStream unchecked(mode, bytes, TTaggedStream::kNoAutoDelete, TTaggedInputStream::kNoThrow,
                                   TTaggedInputStream::kNoChecksum);
      EXPECT_TRUE(unchecked.IsValid());
    }
  }
  // Truncations and garbage.
  const QByteArray binary = WriteAll(TTaggedStream::kBinaryMode);
  // The checksum is off here, so the reader must notice by its own bounds that data is missing.
  // The lengths run from nothing at all, through 3 bytes, which is less than the four-letter mark
  // at the start, to a stream short of its last byte.
  for (int n : {0, 3, 12, binary.size() / 3, binary.size() - 1}) {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, binary.left(n), TTaggedStream::kNoAutoDelete,
                          TTaggedInputStream::kNoThrow, TTaggedInputStream::kNoChecksum);
    EXPECT_FALSE(in.IsValid()) << n;
  }
  TTaggedInputStream xmlGarbage(TTaggedStream::kXmlMode,
                                QByteArray("<?xml version=\"1.0\"?><A crc=\"0\"><s"));
  EXPECT_FALSE(xmlGarbage.IsValid());
}

TEST(TTaggedStream, UnknownElementsAndTypesAreSkipped)
{
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "Cfg");
  out.SetValue(1, "known");
  QByteArray xml = out.GetAsByteArray();
  // Puts two things before the known value that a reader cannot place: an element of unknown name
  // with a value inside, and a value of unknown type. The edit no longer fits the stored checksum,
  // so the stream below is read without it.
  xml.replace("<v t=\"known\"", "<future a=\"1\"><v t=\"x\" i=\"0\" y=\"int32\">5</v></future>"
                                "<v t=\"later\" i=\"0\" y=\"quaternion\">1 2 3 4</v><v t=\"known\"");
  TTaggedInputStream in(TTaggedStream::kXmlMode, xml, TTaggedStream::kNoAutoDelete,
                        TTaggedInputStream::kNoThrow, TTaggedInputStream::kNoChecksum);
  ASSERT_TRUE(in.IsValid());
  // Comes after both unknown parts, so it is found only if skipping them ends at the right place.
  EXPECT_EQ(in.GetValue(0, "known"), 1);
  // A value inside a skipped element must not surface in the section around it; the stored 5 would
  // show if it did.
  EXPECT_EQ(in.GetValue(0, "x"), 0);
  EXPECT_FALSE(in.ExistKey("later"));
}

TEST(TTaggedStream, StoredFormsArePinned)
{
  TTaggedOutputStream binary(TTaggedStream::kBinaryMode, "Hd");
  binary.SetValue(5, "t", 1);
  const QByteArray b = binary.GetAsByteArray();
  // The literal contains zero bytes, so its length is given, summed field by field to 28. A change
  // that breaks this comparison also makes streams stored earlier unreadable, unless the reader
  // still takes the old form.
  const QByteArray expected("SMTS\x01\x02\0\0\0Hd"
                            "\x01\x02\x01\0t\x01\0\0\0\x04\0\0\0\x05\0\0\0",
                            4 + 1 + 4 + 2 + 1 + 1 + 3 + 4 + 4 + 4);
  // The last four bytes are left out of the comparison and only counted: 28 + 4 makes 32.
  // Comparing as hex keeps a failure message readable.
  EXPECT_EQ(b.left(b.size() - 4).toHex(), expected.toHex());
  EXPECT_EQ(b.size(), expected.size() + 4);

  TTaggedOutputStream xml(TTaggedStream::kXmlMode, "AudioRange");
  // On an output stream MoveDown makes the section. It is still open when the bytes are taken, and
  // the text must nevertheless end with its closing tags.
  xml.MoveDown("sec", 1);
  xml.SetValue(QStringLiteral("a<b"), "Name");
  const QString text = QString::fromUtf8(xml.GetAsByteArray());
  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AudioRange crc=\""))
      << text.toStdString();
  EXPECT_TRUE(text.contains("<s n=\"sec\" i=\"1\">")) << text.toStdString();
  EXPECT_TRUE(text.contains("<v t=\"Name\" i=\"0\" y=\"text\">a&lt;b</v>")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("</AudioRange>\n"));

  // A header that is no XML name travels as an attribute.
  TTaggedOutputStream odd(TTaggedStream::kXmlMode, "2 odd & <header>");
  TTaggedInputStream back(TTaggedStream::kXmlMode, odd.GetAsByteArray());
  ASSERT_TRUE(back.IsValid());
  EXPECT_EQ(back.GetHeaderText(), "2 odd & <header>");
}

TEST(TTaggedStream, SaveAsReplacesAtomicallyAndKeepsTheOldFileOnFailure)
{
  const QString folder = TTestEnvironment::NewFolder("streams");
  const QString file = folder + "/sub/log.dat";
  // The file name given here is the target of Save, which takes no name of its own.
  TTaggedOutputStream first(TTaggedStream::kBinaryMode, "AudioFileLogEntry", TFileName(file));
  first.SetValue(1, "v");
  ASSERT_TRUE(first.Save()) << "the missing folder is made";

  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // A date in 2001 cannot be mistaken for the time of the new write, so finding it again shows
  // that it was carried over.
  const QDateTime oldDate = QDateTime::fromSecsSinceEpoch(1000000000);
  {
    // The block closes the file before the save below replaces it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(oldDate, QFileDevice::FileModificationTime);
  }
  TTaggedOutputStream second(TTaggedStream::kBinaryMode, "AudioFileLogEntry");
  second.SetValue(2, "v");
  // With these flags the new file takes over the modification time of the old one, and the old one
  // stays beside it as .bak. The three checks below test the date, the new value 2 and the kept
  // value 1.
  ASSERT_TRUE(second.SaveAs(TFileName(file), true, true, true));
  EXPECT_EQ(QFileInfo(file).lastModified(), oldDate);
  EXPECT_EQ(TTaggedInputStream(TTaggedStream::kBinaryMode, TFileName(file)).GetValue(0, "v"), 2);
  EXPECT_EQ(TTaggedInputStream(TTaggedStream::kBinaryMode, TFileName(file + ".bak")).GetValue(0, "v"), 1);

  // Targets that cannot be written: false, and what was there is untouched.
  TTaggedOutputStream third(TTaggedStream::kBinaryMode, "AudioFileLogEntry");
  third.SetValue(3, "v");
  EXPECT_FALSE(third.SaveAs(TFileName(folder + "/sub"))) << "a folder is in the way";
  EXPECT_FALSE(third.SaveAs(TFileName(file + "/inside.dat"))) << "a file is in the way of the folder";
  if (geteuid() != 0) { // permissions do not stop the superuser
    // Without write permission on the folder no entry can be made or renamed in it, even though
    // the file itself is still writable.
    QFile::setPermissions(folder + "/sub", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(third.SaveAs(TFileName(file)));
    // Write permission is given back so that the folder can be changed and cleared again.
    QFile::setPermissions(folder + "/sub",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  EXPECT_EQ(TTaggedInputStream(TTaggedStream::kBinaryMode, TFileName(file)).GetValue(0, "v"), 2);
  // The two are log.dat and log.dat.bak; a leftover of any of the three failed saves would make it
  // more.
  EXPECT_EQ(QDir(folder + "/sub").entryList(QDir::Files).size(), 2) << "no temporary file is left behind";

  EXPECT_FALSE(third.SaveAs(TFileName()));
  TTaggedInputStream missing(TTaggedStream::kBinaryMode, TFileName(folder + "/none.dat"));
  // By default a missing file gives a stream that is not valid, and the caller has to ask. Only
  // kThrow turns the same case into an exception.
  EXPECT_FALSE(missing.IsValid());
  EXPECT_THROW(TTaggedInputStream(TTaggedStream::kBinaryMode, TFileName(folder + "/none.dat"),
                                  TTaggedStream::kNoAutoDelete, TTaggedInputStream::kThrow),
               TException);
}
