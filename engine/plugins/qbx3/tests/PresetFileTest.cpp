/*
 * Checks PresetFile in both directions: what Make writes byte by byte, and what Parse accepts,
 * clips or refuses. Make's output is checked at fixed offsets and then used as the well-formed
 * input that the refusal test damages one field at a time. Entry lists that Make would not write
 * come from Handmade, which builds the same layout from any entries and count. The numbers rely on
 * that layout: a 48-byte header, the data, then the list.
 */
#include "engine/plugins/qbx3/PresetFile.h"

#include <QtEndian>

#include <gtest/gtest.h>

using Vantorell::Qbx::PresetFile;

namespace {

const FUID kClass{0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
// Differs from kClass in the last byte alone, so a comparison that stops early would take the two
// for one class.
const FUID kOther{0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF01};

template <class T> T At(const QByteArray& bytes, int offset)
{
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Overwrites bytes that must already be there and never grows the array. data() detaches a shared
// QByteArray, so patching a copy leaves the array it was copied from unchanged.
template <class T> void Put(QByteArray& bytes, int offset, T value)
{
  qToLittleEndian<T>(value, bytes.data() + offset);
}

// A hand-made preset of the class with the given entries after the data.
QByteArray Handmade(const QByteArray& data, const std::vector<PresetFile::TEntry>& entries,
                    std::int32_t count)
{
  QByteArray bytes("QBX3");
  bytes.append(QByteArray(4, '\0'));
  char text[33] = {};
  kClass.toString(text);
  bytes.append(text, 32);
  bytes.append(QByteArray(8, '\0'));
  bytes.append(data);
  // Has to run before the list is appended, because the size at this moment is the list's offset:
  // 54 for the six bytes "abcdef".
  Put<std::int64_t>(bytes, 40, bytes.size());
  bytes.append("List");
  bytes.append(QByteArray(4, '\0'));
  // The count is written as given, not taken from entries, so a case can claim 0 or 300 entries
  // while holding one.
  Put<std::int32_t>(bytes, bytes.size() - 4, count);
  for (const PresetFile::TEntry& e : entries) {
    bytes.append(e.id, 4);
    bytes.append(QByteArray(16, '\0'));
    Put<std::int64_t>(bytes, bytes.size() - 16, e.offset);
    Put<std::int64_t>(bytes, bytes.size() - 8, e.size);
  }
  return bytes;
}

} // namespace

TEST(PresetFile, TwoEmptyStatesMakeHeaderAndList)
{
  const QByteArray bytes = PresetFile::Make(kClass, {}, {});
  // 48 bytes of header, 8 of list tag and count, and two entries of 20 bytes (id 4, offset 8, size
  // 8) make 96.
  ASSERT_EQ(bytes.size(), 48 + 8 + 2 * 20);
  EXPECT_EQ(bytes.left(4), QByteArray("QBX3"));
  EXPECT_EQ(At<std::int32_t>(bytes, 4), 1);
  EXPECT_EQ(bytes.mid(8, 32), QByteArray("112233445566778899AABBCCDDEEFF00"));
  EXPECT_EQ(At<std::int64_t>(bytes, 40), 48);
  EXPECT_EQ(bytes.mid(48, 4), QByteArray("List"));
  EXPECT_EQ(At<std::int32_t>(bytes, 52), 2);
  EXPECT_EQ(bytes.mid(56, 4), QByteArray("Comp"));
  EXPECT_EQ(At<std::int64_t>(bytes, 60), 48);
  EXPECT_EQ(At<std::int64_t>(bytes, 68), 0);
  EXPECT_EQ(bytes.mid(76, 4), QByteArray("Cont"));
  // Both states are empty, so the second chunk starts where the first does, at 48.
  EXPECT_EQ(At<std::int64_t>(bytes, 80), 48);
}

TEST(PresetFile, RoundTripsBothStates)
{
  // The length is given because the literal holds zero bytes: without it the array would end after
  // the first byte. Four bytes and the ten of " component" make 14.
  const QByteArray component("\x01\x00\x00\x00 component", 14);
  const QByteArray controller("controller bytes");
  const QByteArray bytes = PresetFile::Make(kClass, component, controller);
  EXPECT_EQ(At<std::int64_t>(bytes, 40), 48 + component.size() + controller.size());
  QByteArray comp, cont;
  ASSERT_TRUE(PresetFile::Parse(bytes, kClass, comp, cont));
  EXPECT_EQ(comp, component);
  EXPECT_EQ(cont, controller);
  // Another class is refused although every chunk is intact.
  EXPECT_FALSE(PresetFile::Parse(bytes, kOther, comp, cont));
  // The outputs still held the states of the successful parse, so a refusal has to clear them.
  EXPECT_TRUE(comp.isEmpty());
  EXPECT_TRUE(cont.isEmpty());
}

TEST(PresetFile, ReadsWhatIsThereAndRefusesTheRest)
{
  const QByteArray data("abcdef");
  struct TCase
  {
    const char* what;
    std::vector<PresetFile::TEntry> entries;
    std::int32_t count;
    bool accepted;
    QByteArray component;
    QByteArray controller;
  };
  // The data occupies offsets 48 to 53, so offset 51 with size 3 is "def" and offset 50 with size
  // 2 is "cd". A null component, unlike the empty "", marks the case whose expected bytes are
  // worked out in the loop.
  const TCase cases[] = {
      {"comp only", {{{'C', 'o', 'm', 'p'}, 48, 3}}, 1, true, "abc", ""},
      {"empty comp", {{{'C', 'o', 'm', 'p'}, 48, 0}, {{'C', 'o', 'n', 't'}, 51, 3}}, 2, true, "", "def"},
      {"no comp", {{{'C', 'o', 'n', 't'}, 48, 3}}, 1, false, "", ""},
      {"count 0", {{{'C', 'o', 'm', 'p'}, 48, 3}}, 0, false, "", ""},
      {"count beyond entries", {{{'C', 'o', 'm', 'p'}, 48, 3}}, 300, true, "abc", ""},
      {"size beyond the bytes", {{{'C', 'o', 'm', 'p'}, 48, 1LL << 40}}, 1, true, QByteArray(), ""},
      {"offset beyond the bytes", {{{'C', 'o', 'm', 'p'}, 1LL << 40, 3}}, 1, false, "", ""},
      {"negative offset reads from 0", {{{'C', 'o', 'm', 'p'}, -5, 4}}, 1, true, "QBX3", ""},
      {"negative size", {{{'C', 'o', 'm', 'p'}, 48, -7}}, 1, true, "", ""},
      {"other chunks ignored",
       {{{'X', 'x', 'x', 'x'}, 48, 6}, {{'C', 'o', 'm', 'p'}, 50, 2}},
       2,
       true,
       "cd",
       ""},
  };
  for (const TCase& c : cases) {
    const QByteArray bytes = Handmade(data, c.entries, c.count);
    // Filled beforehand so that a parse which leaves an output untouched shows up, also when it
    // refuses.
    QByteArray comp("stale"), cont("stale");
    EXPECT_EQ(PresetFile::Parse(bytes, kClass, comp, cont), c.accepted) << c.what;
    // A size beyond the bytes reads the rest, list included.
    const QByteArray expected = c.component.isNull() ? bytes.mid(48) : c.component;
    EXPECT_EQ(comp, c.accepted ? expected : QByteArray()) << c.what;
    EXPECT_EQ(cont, c.controller) << c.what;
  }
}

TEST(PresetFile, HostileHeadersAreRefused)
{
  const QByteArray good = PresetFile::Make(kClass, "state", {});
  QByteArray comp, cont;
  QByteArray wrongMagic = good;
  wrongMagic[0] = 'V';
  QByteArray listPastEnd = good;
  // One more than the size is the smallest list offset past the end that cannot be mistaken for
  // the end itself.
  Put<std::int64_t>(listPastEnd, 40, good.size() + 1);
  QByteArray listAtZero = good;
  Put<std::int64_t>(listAtZero, 40, 0);
  QByteArray listNegative = good;
  Put<std::int64_t>(listNegative, 40, -48);
  QByteArray badId = good;
  badId[8] = 'Z';
  QByteArray noListTag = good;
  // With five bytes of state the list starts at 53. Only the case of its first letter changes, so
  // the tag must match exactly.
  noListTag[static_cast<int>(At<std::int64_t>(good, 40))] = 'l';
  for (const QByteArray& bytes : {QByteArray(), good.left(47), wrongMagic, listPastEnd, listAtZero,
                                  listNegative, noListTag, good.left(good.size() - 20 * 2)}) {
    EXPECT_FALSE(PresetFile::Parse(bytes, kClass, comp, cont));
  }
  // A digit that is no hex digit reads as 0 and so names another class.
  EXPECT_FALSE(PresetFile::Parse(badId, kClass, comp, cont));
}
