/*
 * Tests the string class that stores either 8-bit or 16-bit text, and the classes built on it.
 * Much depends on the current width: a String converts its own buffer when read in the other
 * width, while a ConstString is a view and never does. Conversions go through a code page, where 0
 * means a process-wide default that is Mac Roman unless changed, so the byte 8E stands for e acute
 * throughout. The remaining tests cover searching, editing, formatting, hashing, buffer ownership
 * and exchange with other string interfaces.
 */
#include "foundation/base/String.h"
#include "foundation/base/FString.h"
#include "foundation/base/FoundationString.h"
#include "foundation/base/StringObject.h"
#include "foundation/base/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Narrow(const ConstString& s)
{
  // Built with the length and not up to the first zero, so zeros inside the text and wrong lengths
  // are noticed in comparisons.
  return std::string(s.text8(), static_cast<size_t>(s.length()));
}

std::u16string Wide(const ConstString& s)
{
  return std::u16string(s.text16(), static_cast<size_t>(s.length()));
}

int Sign(int32_t v)
{
  // Reduces a comparison result to -1, 0 or 1, so that the table of orderings depends on the sign
  // alone.
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

} // namespace

TEST(StringTest, LengthWordKeepsWidthFlagAndTopBit)
{
  String empty;
  EXPECT_TRUE(empty.isWide());
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.ptr(), nullptr);
  // The stored pointer is null, but readers get an empty text instead, so the result can be passed
  // on without a null check.
  EXPECT_STREQ(empty.text8(), "");
  EXPECT_TRUE(empty.isWide()) << "reading an empty string narrow must not change its width";

  String narrow("abc");
  EXPECT_FALSE(narrow.isWide());
  EXPECT_EQ(narrow.lengthWord(), 3u);
  // One word holds the character count and, in a high bit, the width: two 16-bit characters give
  // the flag combined with 2.
  EXPECT_EQ(ConstString(u"ab").lengthWord(), ConstString::kWideFlag | 2u);
}

TEST(StringTest, ConstructorsCountTerminatedAndRawLengths)
{
  const char raw[] = {'a', 0, 'b', 'c'};
  // With the terminated flag the copy stops at the first zero, even if the given length is larger,
  // so one character remains of the four.
  EXPECT_EQ(String(raw, 4, true).length(), 1);
  EXPECT_EQ(String(raw, 4, false).length(), 4) << "without the terminated flag zeros are copied";
  EXPECT_EQ(String("abcdef", 3).length(), 3);
  // A length of -1 asks for counting up to the terminator; without the terminated flag that is not
  // allowed, and the result is empty.
  EXPECT_EQ(String("abc", -1, false).length(), 0);
  // Even a null pointer sets the width, by its type.
  EXPECT_FALSE(String(static_cast<const char*>(nullptr)).isWide());
  EXPECT_TRUE(String(static_cast<const char16_t*>(nullptr)).isWide());

  // Giving a code page makes the constructor convert, so 8-bit input ends up as 16-bit text.
  String converted("\xE9t\xE9", TextCodec::kCodePageWindowsLatin1, -1);
  EXPECT_TRUE(converted.isWide());
  EXPECT_EQ(Wide(converted), u"\u00E9t\u00E9");

  String source("hello");
  String moved(std::move(source));
  EXPECT_EQ(Narrow(moved), "hello");
  EXPECT_EQ(source.ptr(), nullptr);
  EXPECT_EQ(source.length(), 0);
}

TEST(StringTest, ReadingTheOtherWidthConvertsInPlaceButViewsDoNot)
{
  const char bytes[] = "abc";
  ConstString view(bytes);
  // A view does not own its characters and cannot convert them, so reading it in the other width
  // gives an empty text.
  EXPECT_STREQ(reinterpret_cast<const char*>(view.text16()), "");
  EXPECT_FALSE(view.isWide());

  String s("abc");
  EXPECT_EQ(std::u16string(s.text16()), u"abc");
  EXPECT_TRUE(s.isWide());
  // Reading a single character converts the whole string as well, here back to 8 bits; pointers
  // obtained before from text16() are no longer valid.
  EXPECT_EQ(s.getChar8(1), 'b');
  EXPECT_FALSE(s.isWide());
  // An index at or beyond the length answers 0 and does not read outside the buffer.
  EXPECT_EQ(s.getChar8(3), 0);
  EXPECT_EQ(s.getChar16(7), 0);
}

TEST(StringTest, CodePagesRoundTripThroughSixteenBits)
{
  struct Case
  {
    int32_t codePage;
    const char* bytes;
    std::u16string text;
  };
  // 8E is the same letter in both Mac pages, so the row with 81 is the one that tells them apart.
  // The UTF-8 row shrinks from five bytes to two units and must grow back.
  const Case cases[] = {
      {TextCodec::kCodePageMacRoman, "\x8E", u"\u00E9"},
      {TextCodec::kCodePageWindowsLatin1, "\x80", u"\u20AC"},
      {TextCodec::kCodePageMacCentralEurope, "\x8E", u"\u00E9"},
      {TextCodec::kCodePageMacCentralEurope, "\x81", u"\u0100"},
      {TextCodec::kCodePageUTF8, "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
      {TextCodec::kCodePageShiftJIS, "\x82\xA0", u"\u3042"},
      {TextCodec::kCodePageASCII, "az", u"az"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    String s(c.bytes);
    ASSERT_TRUE(s.makeWide(c.codePage));
    EXPECT_EQ(Wide(s), c.text);
    ASSERT_TRUE(s.makeNarrow(c.codePage));
    EXPECT_EQ(Narrow(s), c.bytes);
  }
  // Code page 0 is Mac Roman until the process switches it.
  String roman("\x8E");
  ASSERT_TRUE(roman.makeWide(0));
  EXPECT_EQ(Wide(roman), u"\u00E9");
  // Any other page number means ASCII.
  String unknown("\xE9");
  // E9 lies outside ASCII, so the conversion fails and the string keeps its 8-bit form.
  EXPECT_FALSE(unknown.makeWide(12345));
  EXPECT_FALSE(unknown.isWide());
}

TEST(StringTest, CodePageZeroFollowsTheProcessDefault)
{
  TextCodec::setDefaultCodePage(TextCodec::kCodePageShiftJIS);
  String japanese("\x82\xA0");
  const bool widened = japanese.makeWide(0);
  String back(u"\u3042");
  const bool narrowed = back.makeNarrow(0);
  // The default belongs to the whole process, so it is restored before the first assertion that
  // could leave the test; the results are therefore kept in variables until then.
  TextCodec::setDefaultCodePage(TextCodec::kCodePageMacRoman);
  ASSERT_TRUE(widened);
  EXPECT_EQ(Wide(japanese), u"\u3042");
  ASSERT_TRUE(narrowed);
  EXPECT_EQ(Narrow(back), "\x82\xA0");
  EXPECT_EQ(TextCodec::defaultCodePage(), TextCodec::kCodePageMacRoman);
}

TEST(StringTest, NarrowingReplacesMissingCharactersByQuestionMarks)
{
  // The last special character takes two 16-bit units, a surrogate pair, but must yield a single
  // question mark.
  String s(u"a\u4E2Db\U0001F600c");
  ASSERT_TRUE(s.makeNarrow(TextCodec::kCodePageMacRoman));
  EXPECT_EQ(Narrow(s), "a?b?c");

  char out[8];
  // Room for 3 holds one two-byte sequence and the terminator; a second sequence would need 5 in
  // all, so it is left out whole.
  EXPECT_EQ(String::wideToMultiByte(out, u"\u00E9\u00E9\u00E9", 3, TextCodec::kCodePageUTF8), 3)
      << "a UTF-8 sequence is never split at the end of the destination";
  EXPECT_STREQ(out, "\xC3\xA9");
  // With a null destination the call answers a buffer size. This one is a generous bound, 9 for
  // three units, although "abc" needs just 4 with its terminator.
  EXPECT_EQ(String::wideToMultiByte(nullptr, u"abc", 0, TextCodec::kCodePageUTF8), 9);
  EXPECT_EQ(String::multiByteToWide(nullptr, "abc", 0, 0), 4);
  EXPECT_EQ(String::multiByteToWide(nullptr, "", 0, 0), 0);
  // Input that cannot be decoded answers 0, the same as empty input.
  EXPECT_EQ(String::multiByteToWide(nullptr, "\xFF", 0, TextCodec::kCodePageUTF8), 0);
}

TEST(StringTest, MakeNarrowReencodesEightBitTextOfAnotherPage)
{
  String s("\x8E"); // Mac Roman e acute
  // Asking for 8 bits does not end early on text that is 8-bit already: the byte is read with the
  // default page and written again as UTF-8, growing to two bytes.
  ASSERT_TRUE(s.makeNarrow(TextCodec::kCodePageUTF8));
  EXPECT_EQ(Narrow(s), "\xC3\xA9");
}

TEST(StringTest, CompareOrders)
{
  struct Case
  {
    ConstString a, b;
    int32_t count, mode, sign;
  };
  // A count of -1 compares everything and 0 compares nothing, so "abc" equals "xyz" there; a mode
  // of 1 ignores case. The last row needs an unsigned comparison, since FFFF read as a signed
  // value would sort below 'a'.
  const Case cases[] = {
      {"abc", "abd", -1, 0, -1},
      {u"abc", u"ab", -1, 0, 1},
      {u"ab", u"abc", -1, 0, -1},
      {"", "a", -1, 0, -1},
      {"a", "", -1, 0, 1},
      {"", u"", -1, 0, 0},
      {"abc", "xyz", 0, 0, 0},
      {"ABC", "abc", -1, 1, 0},
      {"ABC", "abc", -1, 0, -1},
      {"abcx", "abcy", 3, 0, 0},
      {u"\u00C9T\u00C9", u"\u00E9t\u00E9", -1, 1, 0},
      {u"\u00C9Tx", u"\u00E9ty", 2, 1, 0},
      {"abc", u"abc", -1, 0, 0},
      {u"abd", "abc", -1, 0, 1},
      {u"\xFFFF", u"a", -1, 0, 1},
  };
  for (const Case& c : cases) {
    // Copied into a String first because a view of 16-bit text would read as empty here.
    SCOPED_TRACE(Narrow(String(c.a)) + " vs " + Narrow(String(c.b)));
    EXPECT_EQ(Sign(c.a.compare(c.b, c.count, c.mode)), c.sign);
  }
  EXPECT_EQ(ConstString(u"abc").compare(ConstString(u"ab")), 1);
  EXPECT_EQ(ConstString("abcd").compareAt(1, "bc", 2), 0);
  // A start beyond the end leaves nothing to compare, and an empty text sorts before "bc".
  EXPECT_EQ(ConstString("abcd").compareAt(9, "bc"), -1);
  // A view is compared over its own length, not up to the terminator.
  const char text[] = "abcdef";
  EXPECT_EQ(ConstString(text, 3).compare("abc"), 0);
}

TEST(StringTest, StartsWith)
{
  // An empty prefix is found only in an empty string, unlike the usual convention that it starts
  // everything.
  EXPECT_FALSE(ConstString("abc").startsWith(""));
  EXPECT_TRUE(String().startsWith(""));
  EXPECT_TRUE(ConstString("abc").startsWith("ab"));
  EXPECT_FALSE(ConstString("ab").startsWith("abc"));
  EXPECT_TRUE(ConstString(u"ABc").startsWith("ab", kCaseInsensitive));
  EXPECT_FALSE(ConstString(u"ABc").startsWith("ab"));
  EXPECT_TRUE(ConstString("abc").startsWith(u"ab"));
}

TEST(StringTest, FindNextAndPrev)
{
  // The same expectations run on both widths, with search text of either width, so a match must
  // not depend on how the characters are stored.
  for (const ConstString& s : {ConstString("abcb"), ConstString(u"abcb")}) {
    EXPECT_EQ(s.findNext(2, 'b'), 3);
    // The last argument ends the search at index 2, before the b at index 3.
    EXPECT_EQ(s.findNext(2, u'b', 0, 2), -1);
    // A negative start counts as 0 when searching forwards; for findPrev(), -1 or an index past
    // the end means starting at the last character.
    EXPECT_EQ(s.findNext(-5, 'b'), 1);
    EXPECT_EQ(s.findPrev(-1, 'b'), 3);
    EXPECT_EQ(s.findPrev(2, u'b'), 1);
    EXPECT_EQ(s.findNext(0, "cb"), 2);
    EXPECT_EQ(s.findNext(0, u"CB", -1, kCaseInsensitive), 2);
    EXPECT_EQ(s.findNext(0, "CB"), -1);
    EXPECT_EQ(s.findNext(0, "cx", 1), 2) << "only the first count characters of the needle";
    // An empty search text is never found, so callers do not get a match of length zero.
    EXPECT_EQ(s.findNext(0, ""), -1);
    EXPECT_EQ(s.findPrev(10, "bc"), 1);
  }
  EXPECT_EQ(ConstString("a?c").findNext(0, u'\u4E2D'), -1) << "no '?' stand-in for a missing character";
  // An 8-bit character is converted with the default page before searching 16-bit text.
  EXPECT_EQ(ConstString(u"x\u00E9").findNext(0, '\x8E'), 1);
  EXPECT_EQ(String().findPrev(0, 'a'), -1);
  EXPECT_EQ(ConstString(u"\u00C9").findNext(0, u'\u00E9', kCaseInsensitive), 0);
}

TEST(StringTest, ScanNumbers)
{
  int64_t i = 0;
  // The last argument decides whether the scan may skip ahead to the first number; without it the
  // text at the start index must be one, apart from leading blanks as in " -7" below.
  EXPECT_FALSE(ConstString("x12").scanInt64(i, 0, false));
  ASSERT_TRUE(ConstString("x12").scanInt64(i, 0, true));
  EXPECT_EQ(i, 12);
  ASSERT_TRUE(ConstString(u"ab -7").scanInt64(i, 2, false));
  EXPECT_EQ(i, -7);
  EXPECT_FALSE(ConstString("12").scanInt64(i, 2));
  EXPECT_FALSE(String().scanInt64(i));

  double f = 0;
  // A comma is accepted as the decimal separator.
  ASSERT_TRUE(ConstString("1,5").scanFloat(f));
  EXPECT_DOUBLE_EQ(f, 1.5);
  int32_t low = 0;
  // 4294967297 is 2 to the power of 32 plus 1, so cutting it to 32 bits leaves 1 and the call
  // still succeeds.
  ASSERT_TRUE(ConstString("4294967297").scanInt32(low));
  EXPECT_EQ(low, 1) << "the low 32 bits of the 64-bit value";
  uint64_t u = 0;
  ASSERT_TRUE(ConstString("18446744073709551615").scanUInt64(u));
  EXPECT_EQ(u, UINT64_MAX);
  // A view is scanned over its own length only.
  ASSERT_TRUE(ConstString("123456", 2).scanInt64(i));
  EXPECT_EQ(i, 12);
}

TEST(StringTest, SetCharGrowsWithSpacesAndZeroTruncates)
{
  String s("ab");
  // The text ends at index 2, so indexes 2 to 4 are filled with three spaces before the character
  // goes to 5.
  ASSERT_TRUE(s.setChar8(5, 'x'));
  EXPECT_EQ(Narrow(s), "ab   x");
  String t("abc");
  ASSERT_TRUE(t.setChar8(1, 0));
  EXPECT_EQ(Narrow(t), "a");
  EXPECT_TRUE(t.setChar8(1, 0)) << "a zero at the end changes nothing";
  // Here the zero lies beyond the end, so the text first grows to that length: "a" becomes three
  // characters, padded with spaces.
  ASSERT_TRUE(t.setChar8(3, 0));
  EXPECT_EQ(Narrow(t), "a  ");

  String wide(u"ab");
  ASSERT_TRUE(wide.setChar8(0, '\x8E'));
  EXPECT_EQ(Wide(wide), u"\u00E9b");
  String narrow("ab");
  // The character does not exist in Mac Roman, so the call is refused and the string is neither
  // widened nor given a question mark.
  EXPECT_FALSE(narrow.setChar16(0, u'\u4E2D'));
  ASSERT_TRUE(narrow.setChar16(1, u'\u00E9'));
  EXPECT_EQ(Narrow(narrow), "a\x8E");
}

TEST(StringTest, RemoveReplaceAndReplaceChars)
{
  struct Case
  {
    int32_t index, count;
    const char* result;
  };
  // A count of -1 removes up to the end and one that is too large is cut there; a start past the
  // end or a count of 0 changes nothing.
  for (const Case& c :
       {Case{1, -1, "a"}, Case{1, 1, "ac"}, Case{5, 1, "abc"}, Case{0, 0, "abc"}, Case{0, 9, ""}}) {
    String s("abc");
    s.remove(c.index, c.count);
    EXPECT_EQ(Narrow(s), c.result) << c.index << "," << c.count;
  }

  String r("abc");
  // Replacing zero characters does nothing at all, so this call cannot be used to insert.
  r.replace(1, 0, u"XY");
  EXPECT_EQ(Narrow(r), "abc");
  // Putting 16-bit text into an 8-bit string makes the whole string 16-bit.
  r.replace(1, 1, u"XY");
  EXPECT_EQ(Wide(r), u"aXYc");
  r.replace(0, 3, u"Q");
  EXPECT_EQ(Wide(r), u"Qc");
  // The count of -1 replaces up to the end, and the last argument takes just two characters of the
  // source.
  r.replace(1, -1, u"xyz", 2);
  EXPECT_EQ(Wide(r), u"Qxy");
  // The string is "Qxy", so the source is its own "y". It has to be picked up before the buffer is
  // moved or overwritten.
  r.replace(1, 1, r.text16() + 2); // the own text is a valid source
  EXPECT_EQ(Wide(r), u"Qyy");

  String p("a/b:c");
  // A replacement of 0 puts in a space, as a zero would otherwise cut the text.
  EXPECT_TRUE(p.replaceChars8("/:", 0));
  EXPECT_EQ(Narrow(p), "a b c");
  // Answers whether anything was replaced; the separators are already gone.
  EXPECT_FALSE(p.replaceChars8("/:", '_'));
  String w(u"a/b:c");
  EXPECT_TRUE(w.replaceChars8("/:", '_'));
  EXPECT_EQ(Wide(w), u"a_b_c");
  String n("a/b:c");
  EXPECT_FALSE(n.replaceChars16(u"/:", u'_')) << "8-bit text takes a one-character set only";
  EXPECT_TRUE(n.replaceChars16(u"/", u'_'));
  EXPECT_EQ(Narrow(n), "a_b:c");
}

TEST(StringTest, Trim)
{
  struct Case
  {
    int32_t kind;
    const char* text;
    const char* result;
    bool changed;
  };
  // Kind 0 strips blanks, 1 strips what is neither letter nor digit, 2 strips what is not a
  // letter, and an unknown kind does nothing. Only the ends are trimmed, so the blank in "a b"
  // stays.
  const Case cases[] = {
      {0, "  a b  ", "a b", true}, {1, "--ab1--", "ab1", true}, {2, "1ab2", "ab", true},
      {0, " ", "", true},          {0, "x", "x", false},        {7, " x ", " x ", false},
  };
  for (const Case& c : cases) {
    String s(c.text);
    EXPECT_EQ(s.trim(c.kind), c.changed) << c.text;
    EXPECT_EQ(Narrow(s), c.result);
  }
  // In 16-bit text the accented letters must count as letters, while the no-break space and the
  // exclamation mark are stripped.
  String wide(u"\u00A0\u00E9t\u00E9!");
  EXPECT_TRUE(wide.trim(2));
  EXPECT_EQ(Wide(wide), u"\u00E9t\u00E9");
}

TEST(StringTest, AppendAcrossWidths)
{
  String s("ab");
  s.append(u"\u00E9");
  EXPECT_TRUE(s.isWide());
  EXPECT_EQ(Wide(s), u"ab\u00E9");
  // The literal is split because the hex escape would otherwise take in the letters c and d. The
  // 8-bit text is converted to the width the string has now, and two of its characters are added.
  s.append("\x8E"
           "cd",
           2); // the count applies to converted characters
  EXPECT_EQ(Wide(s), u"ab\u00E9\u00E9c");

  String e; // empty and 16-bit: takes 8-bit text as it is
  e.append("xy");
  EXPECT_FALSE(e.isWide());
  e.append('z', 3);
  // Appending a zero character leaves the text and its length alone.
  e.append('\0');
  EXPECT_EQ(Narrow(e), "xyzzz");
  e.append(u'q', 2);
  EXPECT_EQ(Wide(e), u"xyzzzqq");
  // The source is the tail "qq" of the string itself; growing the buffer may move it, so the
  // append must not read from the old place afterwards.
  e.append(e.text16() + 5); // appending from the own buffer
  EXPECT_EQ(Wide(e), u"xyzzzqqqq");
  // The view covers two characters of a longer text, so its length counts and not the terminator.
  e.append(ConstString("abcdef", 2));
  EXPECT_EQ(Wide(e), u"xyzzzqqqqab");
}

TEST(StringTest, AssignExtractCopyAndTest)
{
  String s("hello");
  // The source lies inside the buffer that is being replaced, so it must be copied before the old
  // contents are given up.
  s.assign(s.text8() + 1);
  EXPECT_EQ(Narrow(s), "ello");
  s.assign(u'x', 3);
  EXPECT_EQ(Wide(s), u"xxx");

  String part;
  EXPECT_TRUE(ConstString("abcdef").extract(part, 2, 3));
  EXPECT_EQ(Narrow(part), "cde");
  // A start equal to the length has nothing to extract and answers false, while a count that is
  // too large is cut at the end.
  EXPECT_FALSE(ConstString("abc").extract(part, 3));
  EXPECT_TRUE(ConstString("abc").extract(part, 1, 99));
  EXPECT_EQ(Narrow(part), "bc");

  char out8[8] = "zzzz";
  // Copies from index 1 and converts on the way, without changing the source; the answer is the
  // number of characters written, not counting the terminator.
  EXPECT_EQ(ConstString(u"a\u00E9c").copyTo8(out8, 1), 2);
  EXPECT_STREQ(out8, "\x8E"
                     "c");
  char16_t out16[8];
  // Even when there is nothing to copy, a terminator is written, so the destination is a valid
  // empty text.
  EXPECT_EQ(ConstString("abc").copyTo16(out16, 5), 0);
  EXPECT_EQ(out16[0], 0);
  EXPECT_EQ(ConstString("abc").copyTo16(out16, 0, 2), 2);
  EXPECT_EQ(std::u16string(out16), u"ab");

  // The position just past the last character compares equal to 0, like the terminator of a C
  // string.
  EXPECT_TRUE(ConstString("abc").testChar8(3, 0));
  EXPECT_TRUE(ConstString(u"\u00E9").testChar8(0, '\x8E'));
  EXPECT_FALSE(ConstString("?").testChar16(0, u'\u4E2D'));
  EXPECT_TRUE(ConstString("7").isDigit(0));
  // A digit of another script does not count; callers can rely on '0' to '9'.
  EXPECT_FALSE(ConstString(u"\u0663").isDigit(0));
  EXPECT_TRUE(ConstString(u"abc").isAsciiString());
  EXPECT_FALSE(ConstString("ab\x8E").isAsciiString());
}

TEST(StringTest, BufferOwnershipMoves)
{
  // Taken from malloc because the string becomes its owner, and because the test frees the same
  // block with free() after getting it back.
  char* buffer = static_cast<char*>(std::malloc(4));
  std::memcpy(buffer, "xyz", 4);
  String s;
  s.adoptBuffer(buffer, false);
  EXPECT_EQ(Narrow(s), "xyz");
  // Ownership returns to the caller and the string is left empty, so the block is freed once.
  void* detached = s.detachBuffer();
  EXPECT_EQ(detached, buffer);
  EXPECT_EQ(s.length(), 0);
  std::free(detached);

  String a("one"), b(u"two");
  // Takes over contents and width from b, drops the old text and leaves b empty.
  a.take(b);
  EXPECT_EQ(Wide(a), u"two");
  EXPECT_EQ(b.length(), 0);
}

TEST(StringTest, Formatting)
{
  String s;
  s.printf("%d-%s", 42, "x");
  EXPECT_EQ(Narrow(s), "42-x");
  EXPECT_FALSE(s.isWide());
  const std::string longText(5000, 'a');
  s.printf("%s", longText.c_str());
  // Longer 8-bit output is cut to 4095 characters; the 16-bit form further down stops at 4096.
  EXPECT_EQ(s.length(), 4095);

  String w;
  // Both %s and %S take 16-bit text here. 2.25 lies exactly between two results with one decimal
  // and rounds to the even 2.2, padded to width 5; 10 prints as 00a.
  w.printfWide(u"%s|%S|%5.1f|%-4d|%03x|%C|%%|%lld", u"\u00E9t\u00E9", u"b", 2.25, 7, 10, u'\u4E2D',
               1234567890123LL);
  EXPECT_EQ(Wide(w), u"\u00E9t\u00E9|b|  2.2|7   |00a|\u4E2D|%|1234567890123");
  EXPECT_TRUE(w.isWide());
  // The star takes the width 4 from the arguments, and the precision cuts "xyz" to two characters.
  w.printfWide(u"[%*s][%.2s]", 4, u"ab", u"xyz");
  EXPECT_EQ(Wide(w), u"[  ab][xy]");
  const std::u16string longWide(5000, u'b');
  w.printfWide(u"%s", longWide.c_str());
  EXPECT_EQ(w.length(), 4096);

  String n("x");
  // The number is written in the width the string already has: 8-bit here, 16-bit for the default
  // string below.
  n.printInt64(-5);
  EXPECT_EQ(Narrow(n), "-5");
  String m;
  m.printInt64(9000000000LL);
  EXPECT_EQ(Wide(m), u"9000000000");
}

TEST(StringTest, CaseAndNormalization)
{
  // The sharp s becomes two letters in upper case, so the text grows by one, and lowering it again
  // cannot bring the original back.
  String s(u"stra\u00DFe \u00E9");
  s.toUpper();
  EXPECT_EQ(Wide(s), u"STRASSE \u00C9");
  s.toLower();
  EXPECT_EQ(Wide(s), u"strasse \u00E9");
  String n("AbC");
  n.toLower();
  EXPECT_EQ(Narrow(n), "abc");
  n.toUpperAt(1);
  EXPECT_EQ(Narrow(n), "aBc");
  String ligature(u"\uFB00");
  ligature.toUpperAt(0);
  EXPECT_EQ(Wide(ligature), u"\uFB00") << "an upper case of two units leaves the character alone";

  String composed(u"e\u0301");
  // Form 0 joins letter and accent into one character, 1 splits them, and 2 also replaces
  // compatibility characters such as the fi ligature.
  EXPECT_TRUE(composed.normalize(0));
  EXPECT_EQ(Wide(composed), u"\u00E9");
  EXPECT_TRUE(composed.normalize(1));
  EXPECT_EQ(Wide(composed), u"e\u0301");
  String compat(u"\uFB01");
  EXPECT_TRUE(compat.normalize(2));
  EXPECT_EQ(Wide(compat), u"fi");
  // 8-bit text cannot be normalized, while an empty default string has nothing to change and
  // succeeds.
  EXPECT_FALSE(String("abc").normalize(0));
  EXPECT_TRUE(String().normalize(0));
}

TEST(StringTest, Hashes)
{
  // 'A' is 65, and 65 modulo the table size 7 is 2; a null text hashes to 0.
  EXPECT_EQ(ConstString::HashString8("A", 7), 2u);
  EXPECT_EQ(ConstString::HashString8(nullptr, 7), 0u);
  // The byte FF counts as -1, which wraps to 4294967295 and leaves 295 modulo 1000.
  EXPECT_EQ(ConstString::HashString8("\xFF", 1000), (0u - 1u) % 1000u) << "bytes count as signed";
  // Each step multiplies by 64 and adds the next character: 65 * 64 + 66 is 4226, which leaves
  // 226.
  EXPECT_EQ(ConstString::HashString16(u"AB", 1000), (65u * 64 + 66) % 1000);
}

TEST(StringTest, FoundationStringsRoundTrip)
{
  FoundationString* empty = FoundationString::createWithCharacters(u"", 0);
  String wide;
  // An empty source is reported as false by a 16-bit string but as true by an 8-bit one; both end
  // up empty.
  EXPECT_FALSE(wide.fromCFString(empty));
  EXPECT_EQ(wide.length(), 0);
  String narrow("x");
  EXPECT_TRUE(narrow.fromCFString(empty));
  EXPECT_EQ(narrow.length(), 0);
  empty->release();

  FoundationString* text = ConstString(u"\u00E9t\u00E9").toCFString();
  ASSERT_NE(text, nullptr);
  // The width of the literal decides how the text is read back: this one as 16-bit units, the
  // 8-bit ones below through a code page.
  String back(u"");
  EXPECT_TRUE(back.fromCFString(text));
  EXPECT_EQ(Wide(back), u"\u00E9t\u00E9");
  String ascii("");
  EXPECT_FALSE(ascii.fromCFString(text)) << "8-bit strings read ASCII by default";
  String utf8("");
  EXPECT_TRUE(utf8.fromCFString(text, TextCodec::kCodePageUTF8));
  EXPECT_EQ(Narrow(utf8), "\xC3\xA9t\xC3\xA9");
  text->release();
  FoundationString* euros = ConstString(u"\u20AC\u20AC").toCFString();
  // Two euro signs need six UTF-8 bytes, but room is made for twice the two characters, so the
  // call fails and clears the string.
  EXPECT_FALSE(utf8.fromCFString(euros, TextCodec::kCodePageUTF8)) << "does not fit into twice the length";
  EXPECT_EQ(utf8.length(), 0);
  euros->release();

  EXPECT_EQ(ConstString("\xE9").toCFString(), nullptr) << "not ASCII";
  // The second argument asks for a mutable result; the byte is decoded with the given page, where
  // ASCII was refused above.
  FoundationString* roman = ConstString("\x8E").toCFString(TextCodec::kCodePageMacRoman, true);
  ASSERT_NE(roman, nullptr);
  EXPECT_TRUE(roman->isMutable());
  EXPECT_EQ(roman->characters(), u"\u00E9");
  roman->release();
}

TEST(StringTest, FStringIsAString)
{
  FString f("abc");
  FString copy(f);
  EXPECT_EQ(Narrow(copy), "abc");
  String& base = copy;
  // Changes made through the base reference must show in the derived object, which adds no text
  // storage of its own that could get out of step.
  base.append("d");
  EXPECT_EQ(Narrow(copy), "abcd");
}

namespace {

// A receiver that only knows the 8-bit result interface.
class TextReceiver : public FObject, public IStringResult
{
  FOBJECT_INTERFACES(FObject, IStringResult)

public:
  void setText(const char* text) override { m_text = text; }
  std::string m_text;
};

} // namespace

TEST(StringObjectTest, AnswersItsInterfacesAndKind)
{
  StringObject* object = new StringObject(ConstString("abc"));
  EXPECT_STREQ(object->className(), "StringObject");
  EXPECT_FALSE(object->isKindOf("FObject", false));
  EXPECT_TRUE(object->isKindOf("FObject", true));

  IString* text = nullptr;
  ASSERT_EQ(object->queryInterface(IString::iid, reinterpret_cast<void**>(&text)), resultOk);
  // The answer must be the address of the IString part, since the cast through void** does no
  // adjustment.
  EXPECT_EQ(text, static_cast<IString*>(object));
  EXPECT_EQ(object->refCount(), 2);
  EXPECT_FALSE(text->isWideString());
  EXPECT_EQ(std::u16string(text->getText16()), u"abc");
  EXPECT_TRUE(text->isWideString()) << "reading 16-bit text converts in place";
  // A null text is ignored, and setting the object's own buffer as its new text keeps the
  // contents, as the comparison with "abc" shows.
  text->setText8(nullptr);
  text->setText16(text->getText16());
  EXPECT_EQ(Wide(*object), u"abc");
  text->setText8("xyz");
  EXPECT_STREQ(text->getText8(), "xyz");
  EXPECT_EQ(text->release(), 1u);

  IStringResult* result = nullptr;
  ASSERT_EQ(object->queryInterface(IStringResult::iid, reinterpret_cast<void**>(&result)), resultOk);
  result->setText("r");
  EXPECT_STREQ(object->getText8(), "r");
  result->release();

  char* buffer = static_cast<char*>(std::malloc(3));
  std::memcpy(buffer, "hi", 3);
  // The object now owns the malloc block, so the test does not free it.
  object->takeBuffer(buffer, false);
  EXPECT_EQ(Narrow(*object), "hi");
  EXPECT_EQ(object->release(), 0u);

  // The first and last byte pin the id's position and byte order in raw form.
  uint8_t bytes[16];
  IString::iid.copyTo(bytes);
  EXPECT_EQ(bytes[0], 0xF9);
  EXPECT_EQ(bytes[15], 0xDF);
}

TEST(StringObjectTest, ToStringResultPicksTheReceiversWidth)
{
  StringObject* wideReceiver = new StringObject;
  // The receiver answers to IString, so the text arrives in 16 bits without passing through a code
  // page.
  String(u"\u00E9t\u00E9").toStringResult(wideReceiver);
  EXPECT_TRUE(wideReceiver->isWideString());
  EXPECT_EQ(Wide(*wideReceiver), u"\u00E9t\u00E9");
  wideReceiver->release();

  TextReceiver* narrowReceiver = new TextReceiver;
  // Kept in a named variable so that its width can be checked after sending: the conversion must
  // work on a copy.
  String wide(u"\u00E9t\u00E9");
  wide.toStringResult(narrowReceiver);
  EXPECT_EQ(narrowReceiver->m_text, "\x8Et\x8E") << "converted with code page 0";
  EXPECT_TRUE(wide.isWide()) << "the source keeps its width";
  String("plain").toStringResult(narrowReceiver);
  EXPECT_EQ(narrowReceiver->m_text, "plain");
  narrowReceiver->release();
}
