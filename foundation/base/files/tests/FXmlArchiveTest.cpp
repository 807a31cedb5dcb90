/*
 * Writes FAttributes trees as XML through FXmlArchive and reads documents back, checking both the
 * exact bytes and the restored entries. write() and read() each build their own stream and
 * archive, so nothing but the document string passes from one direction to the other. XmlKnob is
 * an object whose state survives the trip, SilentObject one that cannot be stored, and XmlHolder
 * one that stores another object. An object is identified in the text by its address in decimal,
 * so expected documents are put together at run time around idOf().
 */
#include "foundation/base/files/FXmlArchive.h"

#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/files/FXmlInstance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A registered object class that keeps one number in its tree.
class XmlKnob : public CmObject
{
  CM_CLASS(XmlKnob, CmObject)

public:
  explicit XmlKnob(std::int64_t value = 0) : value(value) {}
  // Storing and restoring must use the same key. The expected documents also spell it out, as the
  // int element named "value" inside the obj element.
  bool storeAttributes(FAttributes& attributes) override { return attributes.setInt("value", value); }
  bool restoreAttributes(FAttributes& attributes) override { return attributes.getInt("value", value); }
  std::int64_t value;
};

// The function in the record creates a knob with value 0. The stored number reaches it afterwards
// through restoreAttributes(), so a read-back value of 7 or 3 proves that the state was applied.
MetaClass XmlKnob::metaClassRecord(
    "XmlKnob", [] { return static_cast<FObject*>(new XmlKnob); }, nullptr, &CmObject::metaClassRecord);

// Refuses to give its state.
class SilentObject : public CmObject
{
  // Does not override storeAttributes(), so the answer inherited from CmObject is what makes
  // writeDocument() and detach() fail in the tests below.
  CM_CLASS(SilentObject, CmObject)
};

MetaClass SilentObject::metaClassRecord("SilentObject", nullptr, nullptr, &CmObject::metaClassRecord);

// Checks the result of writeDocument() against expectSuccess itself, so a caller that tests a
// failing write can drop the returned text.
std::string write(FAttributes& tree, bool expectSuccess = true)
{
  FMemoryStream stream;
  FXmlArchive archive(stream);
  EXPECT_EQ(archive.writeDocument("Doc", tree), expectSuccess);
  // The length is passed explicitly, so the text ends where the stream ends and not at a
  // terminator. A stream without a buffer gives an empty string.
  return std::string(stream.getData() ? stream.getData() : "", static_cast<std::size_t>(stream.getSize()));
}

// Returns the archive's verdict unchecked, because some callers expect a failure. The root element
// must be called "Doc", the name write() uses too.
bool read(const std::string& document, FAttributes& tree)
{
  FMemoryStream stream;
  stream.writeRaw(document.data(), static_cast<std::int32_t>(document.size()));
  // The archive reads from the current position, which is behind the last byte after writeRaw().
  stream.rewind();
  FXmlArchive archive(stream);
  return archive.readDocument("Doc", tree);
}

// Gives the ID under which the archive writes a live object: its address as a decimal number. It
// differs from run to run, so it cannot be part of a fixed expected string.
std::string idOf(const void* object)
{
  return std::to_string(reinterpret_cast<std::uintptr_t>(object));
}

std::int64_t intOf(FAttributes& tree, const char* name)
{
  // No test stores -999, so an entry that is missing or not readable as an integer shows up as a
  // mismatch.
  std::int64_t value = -999;
  tree.getInt(name, value);
  return value;
}

// Covers each kind of entry once in a single document, then reads that document back and writes
// the result again.
TEST(FXmlArchive, StoredDocumentBytes)
{
  IPtr<XmlKnob> knob = owned(new XmlKnob(7));
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setInt("count", -3);
  // 0.1 has no exact binary form. The document carries 49 decimals of the stored double, far more
  // than the 17 significant digits needed to get the same double back, so the check after reading
  // can compare for equality.
  tree->setFloat("gain", 0.1);
  // Mixes the characters that XML reserves with others the archive writes as entities of its own,
  // such as &dollar; and &nl;. The 8-bit byte E9 becomes the character reference &#xe9;, whereas
  // the 16-bit title below is written as UTF-8 and marked wide="true".
  tree->setText8("label", "a<b & \"c\" $^`\n\xe9");
  tree->setText16("title", u"\u00dcn\u00ef & <x>");
  IPtr<FAttributes> sub = owned(new FAttributes);
  sub->setInt("x", 1);
  // The last argument is false where the test keeps its own IPtr to the value, and true where a
  // bare new is handed over, as in the tests further down.
  tree->setAttributes("sub", sub.get(), false);
  tree->queueInt("ints", 1);
  tree->queueInt("ints", 2);
  tree->queueString("texts", u"t\u00e4");
  // 33 bytes are one more than a row of the hex dump holds, which forces a second row. The last
  // value is 32 * 7 = 224, or E0, so no product overflows a byte.
  unsigned char bytes[33];
  for (int i = 0; i < 33; ++i)
    bytes[i] = static_cast<unsigned char>(i * 7);
  tree->setBinary("blob", bytes, sizeof bytes);
  tree->setObject("knob", knob.get(), false);
  // The same object under a second name. It is written as an obj element with just name and ID,
  // since the class and state already stand in the element before it.
  tree->setObject("again", knob.get(), false);

  const std::string id = idOf(knob.get());
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r"
      "<Doc>\r"
      "   <int name=\"count\" value=\"-3\"/>\r"
      "   <float name=\"gain\" value=\"0.1000000000000000055511151231257827021181583404541\"/>\r"
      "   <string name=\"label\" value=\"a&lt;b &amp; &quot;c&quot; &dollar;&circ;&grave;&nl;&#xe9;\"/>\r"
      "   <string name=\"title\" value=\"\xc3\x9cn\xc3\xaf &amp; &lt;x&gt;\" wide=\"true\"/>\r"
      "   <member name=\"sub\">\r"
      "      <int name=\"x\" value=\"1\"/>\r"
      "   </member>\r"
      "   <list name=\"ints\" type=\"int\">\r"
      "      <item value=\"1\"/>\r"
      "      <item value=\"2\"/>\r"
      "   </list>\r"
      "   <list name=\"texts\" type=\"string\">\r"
      "      <item value=\"t\xc3\xa4\"/>\r"
      "   </list>\r"
      "   <bin name=\"blob\">\r"
      "\t\t00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\r"
      "\t\tE0\r"
      "   </bin>\r"
      "   <obj class=\"XmlKnob\" name=\"knob\" ID=\"" +
      id +
      "\">\r"
      "      <int name=\"value\" value=\"7\"/>\r"
      "   </obj>\r"
      "   <obj name=\"again\" ID=\"" +
      id +
      "\"/>\r"
      "</Doc>\r";
  const std::string document = write(*tree);
  EXPECT_EQ(document, expected);

  IPtr<FAttributes> back = owned(new FAttributes);
  ASSERT_TRUE(read(document, *back));
  EXPECT_EQ(intOf(*back, "count"), -3);
  double gain = 0;
  EXPECT_TRUE(back->getFloat("gain", gain));
  EXPECT_EQ(gain, 0.1);
  String label;
  ASSERT_TRUE(back->getString("label", label));
  EXPECT_TRUE(label.isWide()); // not all ASCII, so widened from the system code page
  EXPECT_EQ(std::u16string(back->getText16("title")), u"\u00dcn\u00ef & <x>");
  ASSERT_TRUE(back->getAttributes("sub"));
  EXPECT_EQ(intOf(*back->getAttributes("sub"), "x"), 1);
  EXPECT_EQ(back->queueSize("ints"), 2);
  ASSERT_EQ(back->getBinarySize("blob"), 33u);
  EXPECT_EQ(std::memcmp(back->getBinary("blob"), bytes, 33), 0);
  IPtr<CmObject> first = owned(back->getObject("knob", "XmlKnob"));
  // Both names carry one ID, so they must lead to one restored object and not to two equal copies.
  IPtr<CmObject> second = owned(back->getObject("again", "XmlKnob"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(static_cast<XmlKnob*>(first.get())->value, 7);

  // Written again, the placeholders keep their ids: the same bytes (but for
  // the widened text).
  tree->remove("label");
  back->remove("label");
  EXPECT_EQ(write(*back), write(*tree));
}

TEST(FXmlArchive, EdgesOfTheFormat)
{
  IPtr<FAttributes> empty = owned(new FAttributes);
  // A tree without entries still gets a start and an end tag, not the short form <Doc/>.
  EXPECT_EQ(write(*empty), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<Doc>\r</Doc>\r");

  // 2048 characters use the value attribute, 2049 the content form.
  IPtr<FAttributes> texts = owned(new FAttributes);
  texts->setText8("short", std::string(2048, 'a').c_str());
  texts->setText8("long", std::string(2049, 'b').c_str());
  // Each of these characters takes two bytes in UTF-8, so the text is 2049 characters but 4098
  // bytes long. It is checked by its value after reading, not by its written form.
  texts->setText16("wideLong", std::u16string(2049, u'\u00e4').c_str());
  const std::string document = write(*texts);
  EXPECT_NE(document.find("   <string name=\"short\" value=\"" + std::string(2048, 'a') + "\"/>\r"),
            std::string::npos);
  // The content form puts a line break before the text and a line break with indentation after it.
  // The reader has to drop both, or the text read back would be longer than 2049 characters.
  EXPECT_NE(document.find("   <string name=\"long\">\r" + std::string(2049, 'b') + "\r   </string>\r"),
            std::string::npos);
  IPtr<FAttributes> back = owned(new FAttributes);
  ASSERT_TRUE(read(document, *back));
  EXPECT_EQ(std::u16string(back->getText16("short")), std::u16string(2048, u'a'));
  EXPECT_EQ(std::u16string(back->getText16("long")), std::u16string(2049, u'b'));
  EXPECT_EQ(std::u16string(back->getText16("wideLong")), std::u16string(2049, u'\u00e4'));

  // An empty list writes nothing and reads back as no entry.
  IPtr<FAttributes> lists = owned(new FAttributes);
  lists->setObject("none", new FIntList, true);
  EXPECT_EQ(write(*lists), write(*empty));
}

// Below a certain depth an object's state is not nested in place. The entry keeps a bare
// reference, and the full obj element, without a name, follows the root's own entries between two
// blank lines.
TEST(FXmlArchive, ObjectsMetDeepAreWrittenAfterTheEntries)
{
  IPtr<XmlKnob> knob = owned(new XmlKnob(3));
  IPtr<FAttributes> tree = owned(new FAttributes);
  FAttributes* level = tree.get();
  for (int i = 1; i < 8; ++i) { // members at levels 1 to 7: the object at 8
    auto* member = new FAttributes;
    level->setAttributes("m", member, true);
    // The parent has taken over the member, so this plain pointer stays valid as long as the tree
    // does.
    level = member;
  }
  level->setObject("deep", knob.get(), false);
  const std::string id = idOf(knob.get());
  const std::string document = write(*tree);
  // The reference sits at level 8 with three spaces a level, hence 24 spaces. The seven closing
  // tags then step back from 21 spaces to 3.
  const std::string tail = std::string(24, ' ') + "<obj name=\"deep\" ID=\"" + id +
                           "\"/>\r"
                           "                     </member>\r"
                           "                  </member>\r"
                           "               </member>\r"
                           "            </member>\r"
                           "         </member>\r"
                           "      </member>\r"
                           "   </member>\r"
                           "\r"
                           "   <obj class=\"XmlKnob\" ID=\"" +
                           id +
                           "\">\r"
                           "      <int name=\"value\" value=\"3\"/>\r"
                           "   </obj>\r"
                           "\r"
                           "</Doc>\r";
  // If the document were shorter than the tail, the unsigned subtraction below would wrap and
  // substr() would throw.
  ASSERT_GE(document.size(), tail.size());
  EXPECT_EQ(document.substr(document.size() - tail.size()), tail);

  IPtr<FAttributes> back = owned(new FAttributes);
  ASSERT_TRUE(read(document, *back));
  FAttributes* found = back.get();
  for (int i = 1; i < 8 && found; ++i)
    found = found->getAttributes("m");
  ASSERT_TRUE(found);
  // The reference comes before the element that defines its ID, so this works only if the reader
  // can resolve an ID that appears later in the document.
  IPtr<CmObject> object = owned(found->getObject("deep", "XmlKnob"));
  ASSERT_TRUE(object);
  EXPECT_EQ(static_cast<XmlKnob*>(object.get())->value, 3);
}

// In a list, the first mention of an object is a full obj element and a repeated one an item whose
// value is the ID. Attribute trees in a list are items with their entries as content.
TEST(FXmlArchive, ObjectListsAndSubLists)
{
  IPtr<XmlKnob> knob = owned(new XmlKnob(5));
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->queueObject("objects", knob.get(), false);
  tree->queueObject("objects", knob.get(), false);
  IPtr<FAttributes> item = owned(new FAttributes);
  item->setText8("t", "v");
  tree->queueAttributes("trees", item.get());
  const std::string id = idOf(knob.get());
  const std::string expected = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<Doc>\r"
                               "   <list name=\"objects\" type=\"obj\">\r"
                               "      <obj class=\"XmlKnob\" ID=\"" +
                               id +
                               "\">\r"
                               "         <int name=\"value\" value=\"5\"/>\r"
                               "      </obj>\r"
                               "      <item value=\"" +
                               id +
                               "\"/>\r"
                               "   </list>\r"
                               "   <list name=\"trees\" type=\"list\">\r"
                               "      <item>\r"
                               "         <string name=\"t\" value=\"v\"/>\r"
                               "      </item>\r"
                               "   </list>\r"
                               "</Doc>\r";
  EXPECT_EQ(write(*tree), expected);
  IPtr<FAttributes> back = owned(new FAttributes);
  ASSERT_TRUE(read(expected, *back));
  // Each call takes the next entry of the list, so the two calls cover the full element and the
  // reference to it.
  IPtr<CmObject> a = owned(back->unqueueObject("objects", "XmlKnob"));
  IPtr<CmObject> b = owned(back->unqueueObject("objects", "XmlKnob"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  IPtr<FAttributes> itemBack = owned(back->unqueueAttributes("trees"));
  ASSERT_TRUE(itemBack);
  String text;
  EXPECT_TRUE(itemBack->getString("t", text));
}

TEST(FXmlArchive, FailedWrites)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setObject("silent", new SilentObject, true);
  write(*tree, false);

  // A placeholder whose object cannot be made.
  IPtr<FAttributes> placeholders = owned(new FAttributes);
  placeholders->setObject("lost", new FXmlInstance(9, "NoSuchClass", nullptr), true);
  write(*placeholders, false);

  // A tree that contains itself is refused, not followed for ever.
  IPtr<FAttributes> loop = owned(new FAttributes);
  loop->setAttributes("self", loop.get(), false);
  write(*loop, false);
}

TEST(FXmlArchive, DocumentsThatFailToRead)
{
  struct Case
  {
    const char* document;
    bool readable;
  };
  // Cases 1 and 8 are read again below by index, so new cases belong at the end. Some neighbours
  // differ in one detail: a list of an unknown type is accepted while a list with no type fails,
  // and an int item must be closed as an empty element.
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<Other>\r</Other>\r", false},
      {"<Doc><list name=\"l\" type=\"int\"><item value=\"5\"/></list></Doc>", true},
      {"<Doc><list name=\"l\" type=\"int\"><item value=\"5\"></item></list></Doc>", false},
      {"<Doc><list name=\"l\"></list></Doc>", false},
      {"<Doc><list name=\"l\" type=\"unknown\"/></Doc>", true},
      {"<Doc><list name=\"l\" type=\"obj\"><item value=\"0\"/></list></Doc>", false},
      {"<Doc><unknown/></Doc>", false},
      {"<Doc><int name=\"a\" value=\"1\"/>", false},
      {"<Doc><obj class=\"NoSuchClass\" name=\"o\" ID=\"5\"><int name=\"v\" value=\"1\"/></obj></Doc>", true},
  };
  for (const Case& c : cases) {
    IPtr<FAttributes> tree = owned(new FAttributes);
    EXPECT_EQ(read(c.document, *tree), c.readable) << c.document;
  }

  IPtr<FAttributes> tree = owned(new FAttributes);
  ASSERT_TRUE(read(cases[1].document, *tree));
  // The cast relies on type="int" in the document, which makes the entry an FIntList.
  IPtr<FIntList> list(static_cast<FIntList*>(tree->find("l")->object()));
  ASSERT_EQ(list->values.size(), 1u);
  EXPECT_EQ(list->values[0], 5);

  // Objects of unknown classes stay placeholders and make nothing.
  IPtr<FAttributes> unknown = owned(new FAttributes);
  ASSERT_TRUE(read(cases[8].document, *unknown));
  // Asks for the base class CmObject, which the placeholder satisfies, and then checks that what
  // came back is the placeholder itself.
  IPtr<CmObject> object = owned(unknown->getObject("o", "CmObject"));
  EXPECT_TRUE(object && object->isKindOf(FXmlInstance::kClassName));

  // Members nested far deeper than any real tree end the read.
  std::string deep = "<Doc>";
  // Every member is closed again, so the document is well formed and the failure comes from its
  // depth alone.
  for (int i = 0; i < 3000; ++i)
    deep += "<member name=\"m\">";
  for (int i = 0; i < 3000; ++i)
    deep += "</member>";
  deep += "</Doc>";
  IPtr<FAttributes> deepTree = owned(new FAttributes);
  EXPECT_FALSE(read(deep, *deepTree));
}

// Keeps another object in its tree.
class XmlHolder : public CmObject
{
public:
  // Stores one knob three times, twice in a list and once by name, so that the test can check that
  // all three entries share a placeholder.
  bool storeAttributes(FAttributes& attributes) override
  {
    attributes.queueObject("items", knob.get(), false);
    attributes.queueObject("items", knob.get(), false);
    return attributes.setObject("knob", knob.get(), false);
  }
  IPtr<XmlKnob> knob = owned(new XmlKnob(21));
};

TEST(FXmlArchive, DetachedTreesOutliveTheirObjects)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  {
    // The holder and its knob are destroyed at the end of this block. What is checked afterwards
    // must therefore come from state copied into the tree, not from the knob.
    XmlHolder holder;
    ASSERT_TRUE(tree->queueObjectAttributes("held", &holder, true));
  }
  IPtr<FAttributes> held = owned(tree->unqueueAttributes("held"));
  ASSERT_TRUE(held);
  // One placeholder per object, wherever it is met.
  FXmlObject* single = FCast<FXmlObject>(held->find("knob")->object());
  ASSERT_TRUE(single);
  auto* list = FCast<FObjectList>(held->find("items")->object());
  ASSERT_TRUE(list && list->count() == 2);
  EXPECT_EQ(list->at(0), single);
  EXPECT_EQ(list->at(1), single);

  // Written and read back, the object is made from its stored tree.
  tree->resetLists();
  IPtr<FAttributes> back = owned(new FAttributes);
  ASSERT_TRUE(read(write(*tree), *back));
  IPtr<FAttributes> heldBack = owned(back->unqueueAttributes("held"));
  ASSERT_TRUE(heldBack);
  IPtr<CmObject> knob = owned(heldBack->getObject("knob", "XmlKnob"));
  ASSERT_TRUE(knob);
  EXPECT_EQ(static_cast<XmlKnob*>(knob.get())->value, 21);

  // An object that cannot give its state fails the detach.
  IPtr<FAttributes> failing = owned(new FAttributes);
  failing->setObject("silent", new SilentObject, true);
  // Detaching has to ask each object for its state, so the refusal appears here without any
  // document being written.
  EXPECT_FALSE(failing->detach());
}

} // namespace
