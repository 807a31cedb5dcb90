/*
 * Turns a tree of tagged sections into bytes and back, either in a compact binary layout or as
 * XML. Encode chooses the form by mode, Decode by the first four bytes. Both forms carry a CRC-32
 * that is compared on reading and reported in checksumOk; a mismatch alone does not stop the
 * decoding. Binary input goes through WalkBinary, which reports records to a visitor, and
 * DecodeBinary supplies the visitor that builds the tree; the XML reader fills the tree itself.
 * Values and sections are added as they are read, so a failed decoding can leave the root partly
 * filled.
 */
#include "foundation/core/TaggedStreamCodec.h"

#include <QBuffer>
#include <QDataStream>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <string_view>

namespace TaggedStreamCodec {
namespace {

const char kMagic[4] = {'S', 'M', 'T', 'S'};
// WalkBinary accepts exactly this number, so a new one makes earlier data unreadable unless the
// check there is widened too.
const quint8 kLayoutVersion = 1;
// The first byte of every binary record. These numbers are part of the stored form, so existing
// ones must keep their meaning.
enum ERecord : quint8
{
  kValueRecord = 1,
  kSectionRecord = 2,
  kEndRecord = 3
};
// Bounds the nesting accepted by both readers, and with it the recursion in ReadXmlSection: 256
// nested sections below the root pass, the 257th makes the input malformed.
const int kMaxDepth = 256;

quint32 Crc32(const char* data, qsizetype size)
{
  // The inner call with Z_NULL yields zlib's initial value, from which the outer call continues
  // over the data.
  return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data), uInt(size)));
}

// Low byte first whatever the host's byte order: U+20AC becomes AC 20. Surrogates are written as
// plain units, so even unpaired ones survive the round trip.
QByteArray Utf16Le(const QString& text)
{
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (QChar c : text) {
    bytes.append(char(c.unicode() & 0xff));
    bytes.append(char(c.unicode() >> 8));
  }
  return bytes;
}

bool FromUtf16Le(std::string_view bytes, QString& text)
{
  // A unit takes two bytes, so an odd length cannot be text.
  if (bytes.size() % 2)
    return false;
  text.resize(int(bytes.size() / 2));
  const auto* p = reinterpret_cast<const uchar*>(bytes.data());
  QChar* units = text.data();
  for (int i = 0; i < text.size(); ++i)
    units[i] = QChar(ushort(p[2 * i] | (p[2 * i + 1] << 8)));
  return true;
}

bool FromUtf16Le(const QByteArray& bytes, QString& text)
{
  return FromUtf16Le(std::string_view(bytes.constData(), size_t(bytes.size())), text);
}

// ---------------------------------------------------------------- binary

QByteArray BinaryPayload(const TTaggedValue& v)
{
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.setFloatingPointPrecision(QDataStream::DoublePrecision);
  switch (v.type) {
  case TTaggedValue::kBool:
    out << quint8(v.integer ? 1 : 0);
    break;
  case TTaggedValue::kInt32:
    out << qint32(v.integer);
    break;
  case TTaggedValue::kInt64:
    out << qint64(v.integer);
    break;
  case TTaggedValue::kFloat: {
    // The stream is set to double precision, under which a float would be written as eight bytes;
    // sending the raw bits keeps it at four and preserves them exactly.
    quint32 bits;
    std::memcpy(&bits, &v.single, 4);
    out << bits;
    break;
  }
  case TTaggedValue::kDouble:
    out << v.real;
    break;
  case TTaggedValue::kText:
    // Text and byte payloads return directly with no length of their own, since the record's
    // payload size already gives it.
    return Utf16Le(v.text);
  case TTaggedValue::kText8:
  case TTaggedValue::kBytes:
    return v.bytes;
  case TTaggedValue::kColor:
    out << quint32(v.integer);
    break;
  case TTaggedValue::kTextList:
    out << quint32(v.list.size());
    for (const QString& text : v.list) {
      const QByteArray units = Utf16Le(text);
      // The count is in UTF-16 units, not bytes: "ab" writes 2 and then four bytes.
      // DecodeBinaryPayload doubles it again.
      out << quint32(text.size());
      out.writeRawData(units.constData(), int(units.size()));
    }
    break;
  }
  return payload;
}

void WriteShortBytes(QDataStream& out, const QByteArray& bytes)
{
  out << quint16(bytes.size());
  out.writeRawData(bytes.constData(), int(bytes.size()));
}

// A value is record, type, name, index, payload size and payload: an int32 named "Cnt" takes 1 + 1
// + 2 + 3 + 4 + 4 + 4 = 19 bytes. A child section is its name and index, then its contents, then
// an end record. The root gets no section or end record; its contents stand at the top level.
void WriteBinarySection(QDataStream& out, const TTaggedSection& section)
{
  for (const auto& [key, value] : section.Values()) {
    out << quint8(kValueRecord) << quint8(value.type);
    WriteShortBytes(out, key.first);
    out << qint32(key.second);
    const QByteArray payload = BinaryPayload(value);
    // The size lets a reader step over a payload whose type it does not know.
    out << quint32(payload.size());
    out.writeRawData(payload.constData(), int(payload.size()));
  }
  for (const auto& child : section.Children()) {
    out << quint8(kSectionRecord);
    WriteShortBytes(out, child->Name());
    out << qint32(child->Index());
    WriteBinarySection(out, *child);
    out << quint8(kEndRecord);
  }
}

QByteArray EncodeBinary(const QString& header, const TTaggedSection& root)
{
  QByteArray bytes;
  {
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData(kMagic, 4);
    out << kLayoutVersion;
    const QByteArray utf8 = header.toUtf8();
    out << quint32(utf8.size());
    out.writeRawData(utf8.constData(), int(utf8.size()));
    WriteBinarySection(out, root);
  }
  // Taken over everything before it, magic and header included, and then appended low byte first,
  // the order in which WalkBinary reads it back.
  const quint32 crc = Crc32(bytes.constData(), bytes.size());
  for (int i = 0; i < 4; ++i)
    bytes.append(char((crc >> (8 * i)) & 0xff));
  return bytes;
}

// Reads from a bounded buffer; every read checks the bytes left. Runs of
// bytes are handed out as views into the buffer, not copied.
class TReader
{
public:
  explicit TReader(std::string_view bytes) : m_data(bytes.data()), m_end(qsizetype(bytes.size())) {}
  bool AtEnd() const { return m_at >= m_end; }
  bool Raw(std::string_view& out, qsizetype n)
  {
    // Comparing with the bytes left, rather than adding n to m_at, keeps a huge n from overflowing
    // the sum.
    if (n < 0 || n > m_end - m_at)
      return false;
    out = std::string_view(m_data + m_at, size_t(n));
    m_at += n;
    return true;
  }
  // Assembles a little-endian value: the bytes 34 12 read as a quint16 give 0x1234. When too few
  // bytes are left, neither the position nor the value changes.
  template <typename T> bool Le(T& value)
  {
    if (qsizetype(sizeof(T)) > m_end - m_at)
      return false;
    quint64 bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      bits |= quint64(uchar(m_data[m_at + qsizetype(i)])) << (8 * i);
    m_at += qsizetype(sizeof(T));
    std::memcpy(&value, &bits, sizeof(T));
    return true;
  }

private:
  const char* m_data;
  qsizetype m_end;
  qsizetype m_at = 0;
};

// Expects the payload to be used up exactly: a bool of two bytes is refused just as an empty one
// is. v may hold an earlier value of the same type, so each case must replace what it finds.
bool DecodeBinaryPayload(quint8 type, std::string_view payload, TTaggedValue& v)
{
  TReader in(payload);
  v.type = TTaggedValue::EType(type);
  switch (type) {
  case TTaggedValue::kBool: {
    quint8 b;
    if (!in.Le(b))
      return false;
    v.integer = b ? 1 : 0;
    break;
  }
  case TTaggedValue::kInt32: {
    qint32 i;
    if (!in.Le(i))
      return false;
    v.integer = i;
    break;
  }
  case TTaggedValue::kInt64:
    return in.Le(v.integer) && in.AtEnd();
  case TTaggedValue::kFloat:
    return in.Le(v.single) && in.AtEnd();
  case TTaggedValue::kDouble:
    return in.Le(v.real) && in.AtEnd();
  case TTaggedValue::kText:
    return FromUtf16Le(payload, v.text);
  case TTaggedValue::kText8:
  case TTaggedValue::kBytes:
    v.bytes = QByteArray(payload.data(), qsizetype(payload.size()));
    return true;
  case TTaggedValue::kColor: {
    quint32 c;
    if (!in.Le(c))
      return false;
    v.integer = c;
    break;
  }
  case TTaggedValue::kTextList: {
    quint32 count;
    if (!in.Le(count))
      return false;
    // The caller reuses v, so entries of the previous list would otherwise stay in front of the
    // new ones.
    v.list.clear();
    for (quint32 i = 0; i < count; ++i) {
      quint32 units;
      std::string_view raw;
      QString text;
      // No text can have more units than the payload has bytes, so an absurd count is refused
      // before it is doubled.
      if (!in.Le(units) || units > quint32(payload.size()) || !in.Raw(raw, qsizetype(units) * 2) ||
          !FromUtf16Le(raw, text))
        return false;
      v.list.append(text);
    }
    break;
  }
  default:
    return false;
  }
  return in.AtEnd();
}

// Builds the section tree of a stream; a section written twice under one
// name and index is one section.
class TTreeBuilder : public IBinaryRecordVisitor
{
public:
  explicit TTreeBuilder(TTaggedSection& root) : m_current(&root) {}
  void EnterSection(std::string_view name, qint32 index) override
  {
    TTaggedSection* existing = m_current->FindChild(name, index);
    // Looks up by view first, so a name is requested from m_names only for a section that does not
    // exist yet.
    m_current = existing ? existing : m_current->AddChild(m_names.Get(name), index);
  }
  // Relies on WalkBinary, which refuses an end record at depth 0, so this never climbs above the
  // root.
  void LeaveSection() override { m_current = m_current->Parent(); }
  void Value(std::string_view tag, qint32 index, const TTaggedValue& value) override
  {
    m_current->SetValue(m_names.Get(tag), index, value);
  }

private:
  TTaggedSection* m_current;
  TTagNames m_names;
};

} // namespace

// Checks the frame, then reports each record to the visitor in stored order. Every early return
// leaves ok as TDecoded starts out, and the visitor may by then have received some records; only
// reaching the end of the body sets ok from the depth.
TDecoded WalkBinary(const QByteArray& bytes, IBinaryRecordVisitor& visitor)
{
  TDecoded result;
  result.mode = TTaggedStream::kBinaryMode;
  // The smallest possible stream: magic 4, version 1, header size 4 and CRC 4, 13 bytes with an
  // empty header and no records.
  if (bytes.size() < 4 + 1 + 4 + 4)
    return result;
  const qsizetype bodyEnd = bytes.size() - 4;
  quint32 storedCrc = 0;
  TReader(std::string_view(bytes.constData() + bodyEnd, 4)).Le(storedCrc);
  // Noted before parsing, so the answer is there even when the body turns out malformed.
  result.checksumOk = storedCrc == Crc32(bytes.constData(), bodyEnd);

  TReader in(std::string_view(bytes.constData(), size_t(bodyEnd)));
  std::string_view magic, header;
  quint8 version;
  quint32 headerSize;
  if (!in.Raw(magic, 4) || std::memcmp(magic.data(), kMagic, 4) != 0 || !in.Le(version) ||
      version != kLayoutVersion || !in.Le(headerSize) || !in.Raw(header, qsizetype(headerSize)))
    return result;
  result.header = QString::fromUtf8(header.data(), int(header.size()));

  // One value is decoded into again and again, so that its buffers are
  // reused from record to record.
  TTaggedValue value;
  int depth = 0;
  while (!in.AtEnd()) {
    quint8 record;
    // Needs no check: AtEnd was false, so at least one byte is left.
    in.Le(record);
    if (record == kEndRecord) {
      // An end record without an open section is malformed.
      if (depth == 0)
        return result;
      visitor.LeaveSection();
      --depth;
      continue;
    }
    quint8 type = 0;
    if (record == kValueRecord && !in.Le(type))
      return result;
    if (record != kValueRecord && record != kSectionRecord)
      return result;
    quint16 nameSize;
    std::string_view name;
    qint32 index;
    if (!in.Le(nameSize) || !in.Raw(name, nameSize) || !in.Le(index))
      return result;
    if (record == kSectionRecord) {
      if (++depth > kMaxDepth)
        return result;
      visitor.EnterSection(name, index);
      continue;
    }
    quint32 payloadSize;
    std::string_view payload;
    if (!in.Le(payloadSize) || !in.Raw(payload, qsizetype(payloadSize)))
      return result;
    if (type < TTaggedValue::kBool || type > TTaggedValue::kTextList)
      continue; // a type of a later layout: skipped
    // Resetting only on a change of type keeps the buffers in a run of equal types.
    if (value.type != type)
      value = TTaggedValue(); // nothing of another type's value is carried on
    if (!DecodeBinaryPayload(type, payload, value))
      return result;
    visitor.Value(name, index, value);
  }
  // Sections still open at the end of the body mean that the input was cut short or is malformed.
  result.ok = depth == 0;
  return result;
}

namespace {

bool DecodeBinary(const QByteArray& bytes, TTaggedSection& root, TDecoded& result)
{
  TTreeBuilder builder(root);
  result = WalkBinary(bytes, builder);
  return result.ok;
}

// ---------------------------------------------------------------- XML

const char* const kTypeNames[] = {nullptr, "bool",  "int32", "int64",  "float", "double",
                                  "text",  "text8", "bytes", "colour", "list"};

// Tells whether text would come back from an XML reader unchanged. Tab and line feed pass, as does
// a pair such as D83D DE00; half a pair, another control character, FFFE or FFFF does not, and the
// caller then writes base64.
bool IsXmlSafe(const QString& text)
{
  for (int i = 0; i < text.size(); ++i) {
    const ushort c = text.at(i).unicode();
    if (c < 0x20 && c != 0x9 && c != 0xa)
      return false; // CR is folded by XML readers, the others cannot be written
    if (c == 0xfffe || c == 0xffff)
      return false;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
        return false;
      // Steps over the low half, which the branch below would otherwise take for an unpaired one.
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

// Must directly follow writeStartElement, since the b64 attribute can only be added before any
// content is written. ReadXmlText reverses it.
void WriteXmlText(QXmlStreamWriter& xml, const QString& text)
{
  if (IsXmlSafe(text)) {
    xml.writeCharacters(text);
  } else {
    xml.writeAttribute(QStringLiteral("b64"), QStringLiteral("1"));
    xml.writeCharacters(QString::fromLatin1(Utf16Le(text).toBase64()));
  }
}

void WriteXmlText8(QXmlStreamWriter& xml, const QByteArray& bytes)
{
  const QString text = QString::fromUtf8(bytes);
  // Bytes that are not valid UTF-8 change on the way through QString, so comparing the round trip
  // finds them and they go out as base64 instead.
  if (text.toUtf8() == bytes && IsXmlSafe(text)) {
    xml.writeCharacters(text);
  } else {
    xml.writeAttribute(QStringLiteral("b64"), QStringLiteral("1"));
    xml.writeCharacters(QString::fromLatin1(bytes.toBase64()));
  }
}

QString NameText(const QByteArray& name)
{
  return QString::fromUtf8(name);
}

void WriteXmlSection(QXmlStreamWriter& xml, const TTaggedSection& section)
{
  for (const auto& [key, v] : section.Values()) {
    xml.writeStartElement(QStringLiteral("v"));
    xml.writeAttribute(QStringLiteral("t"), NameText(key.first));
    xml.writeAttribute(QStringLiteral("i"), QString::number(key.second));
    // The table is indexed by type, so its names must stay in the order of the enum.
    xml.writeAttribute(QStringLiteral("y"), QString::fromLatin1(kTypeNames[v.type]));
    switch (v.type) {
    case TTaggedValue::kBool:
      xml.writeCharacters(v.integer ? QStringLiteral("1") : QStringLiteral("0"));
      break;
    case TTaggedValue::kInt32:
    case TTaggedValue::kInt64:
      xml.writeCharacters(QString::number(v.integer));
      break;
    case TTaggedValue::kFloat:
      // Nine significant digits restore any finite float exactly, and 17 below do the same for a
      // double; fewer could change the value on reading.
      xml.writeCharacters(QString::number(double(v.single), 'g', 9));
      break;
    case TTaggedValue::kDouble:
      xml.writeCharacters(QString::number(v.real, 'g', 17));
      break;
    case TTaggedValue::kText:
      WriteXmlText(xml, v.text);
      break;
    case TTaggedValue::kText8:
      WriteXmlText8(xml, v.bytes);
      break;
    case TTaggedValue::kBytes:
      xml.writeCharacters(QString::fromLatin1(v.bytes.toBase64()));
      break;
    case TTaggedValue::kColor:
      // Eight upper-case hex digits with leading zeros: 0xFF8000 is written as 00FF8000.
      xml.writeCharacters(QStringLiteral("%1").arg(quint32(v.integer), 8, 16, QLatin1Char('0')).toUpper());
      break;
    case TTaggedValue::kTextList:
      for (const QString& text : v.list) {
        xml.writeStartElement(QStringLiteral("e"));
        WriteXmlText(xml, text);
        xml.writeEndElement();
      }
      break;
    }
    xml.writeEndElement();
  }
  for (const auto& child : section.Children()) {
    xml.writeStartElement(QStringLiteral("s"));
    xml.writeAttribute(QStringLiteral("n"), NameText(child->Name()));
    xml.writeAttribute(QStringLiteral("i"), QString::number(child->Index()));
    WriteXmlSection(xml, *child);
    xml.writeEndElement();
  }
}

// Decides whether the header can serve as the root element's name: "Song-1" can, while "My Song",
// "2nd" and "xmlData" cannot and go into an attribute. Names beginning with xml in any case are
// reserved by the XML standard.
bool IsXmlName(const QString& text)
{
  static const QRegularExpression kName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
  return kName.match(text).hasMatch() && !text.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

QByteArray EscapedAttribute(const QString& text)
{
  QString escaped;
  for (QChar c : text) {
    switch (c.unicode()) {
    case '&':
      escaped += QStringLiteral("&amp;");
      break;
    case '<':
      escaped += QStringLiteral("&lt;");
      break;
    case '>':
      escaped += QStringLiteral("&gt;");
      break;
    case '"':
      escaped += QStringLiteral("&quot;");
      break;
    case '\t':
      // Written as references, because a reader turns a literal tab or line feed in an attribute
      // into a space.
      escaped += QStringLiteral("&#9;");
      break;
    case '\n':
      escaped += QStringLiteral("&#10;");
      break;
    default:
      if (c.unicode() >= 0x20)
        escaped += c; // other control characters cannot be carried and are dropped
    }
  }
  return escaped.toUtf8();
}

// Writes the contents first and the root around them by hand, because the start tag carries the
// CRC of the contents and so can only be made once they are complete.
QByteArray EncodeXml(const QString& header, const TTaggedSection& root)
{
  QByteArray inner;
  {
    QBuffer buffer(&inner);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    WriteXmlSection(xml, root);
  }
  // The line breaks belong to the summed bytes, so they must be in place before the CRC is taken.
  // An empty tree leaves a single line feed, which serves as both.
  inner.prepend('\n');
  if (!inner.endsWith('\n'))
    inner.append('\n');
  const QByteArray crc =
      QByteArray::number(Crc32(inner.constData(), inner.size()), 16).rightJustified(8, '0').toUpper();
  QByteArray rootName;
  QByteArray startTag;
  if (IsXmlName(header)) {
    rootName = header.toUtf8();
    startTag = "<" + rootName + " crc=\"" + crc + "\">";
  } else {
    rootName = "TaggedStream";
    startTag = "<TaggedStream header=\"" + EscapedAttribute(header) + "\" crc=\"" + crc + "\">";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + startTag + inner + "</" + rootName + ">\n";
}

// The bytes between the root's start and end tags, as EncodeXml wrote them.
bool XmlInnerBytes(const QByteArray& bytes, QByteArray& inner)
{
  qsizetype at = 0;
  for (;;) {
    at = bytes.indexOf('<', at);
    if (at < 0 || at + 1 >= bytes.size())
      return false;
    // Skips the XML declaration, comments and the like in front of the root's start tag.
    if (bytes.at(at + 1) != '?' && bytes.at(at + 1) != '!')
      break;
    ++at;
  }
  // The first '>' ends the start tag, since EscapedAttribute writes one inside the header as a
  // reference. The last "</" in the bytes likewise opens the root's end tag.
  const qsizetype startEnd = bytes.indexOf('>', at);
  const qsizetype endTag = bytes.lastIndexOf("</");
  if (startEnd < 0 || endTag < startEnd)
    return false;
  inner = bytes.mid(startEnd + 1, endTag - startEnd - 1);
  return true;
}

bool ReadXmlText(QXmlStreamReader& xml, QString& text)
{
  // Has to come before readElementText, which moves the reader on to the end tag, where the
  // attributes are gone.
  const bool base64 = xml.attributes().value(QLatin1String("b64")) == QLatin1String("1");
  const QString raw = xml.readElementText();
  if (xml.hasError())
    return false;
  if (!base64) {
    text = raw;
    return true;
  }
  return FromUtf16Le(QByteArray::fromBase64(raw.toLatin1()), text);
}

// Reads one value and leaves the reader at its end tag. A list is appended to, so v must arrive
// empty. Text that does not parse answers false, which fails the whole decoding.
bool ReadXmlValue(QXmlStreamReader& xml, int type, TTaggedValue& v)
{
  v.type = TTaggedValue::EType(type);
  bool ok = true;
  if (type == TTaggedValue::kTextList) {
    while (xml.readNextStartElement()) {
      if (xml.name() != QLatin1String("e")) {
        // Unknown elements inside a list are passed over with all they contain.
        xml.skipCurrentElement();
        continue;
      }
      QString text;
      if (!ReadXmlText(xml, text))
        return false;
      v.list.append(text);
    }
    return !xml.hasError();
  }
  if (type == TTaggedValue::kText)
    return ReadXmlText(xml, v.text);
  if (type == TTaggedValue::kText8) {
    const bool base64 = xml.attributes().value(QLatin1String("b64")) == QLatin1String("1");
    const QString raw = xml.readElementText();
    v.bytes = base64 ? QByteArray::fromBase64(raw.toLatin1()) : raw.toUtf8();
    return !xml.hasError();
  }
  const QString raw = xml.readElementText();
  if (xml.hasError())
    return false;
  switch (type) {
  case TTaggedValue::kBool:
    v.integer = raw == QLatin1String("1") ? 1 : 0;
    // Only the exact texts "1" and "0" count; "true" or an empty element is an error.
    ok = raw == QLatin1String("1") || raw == QLatin1String("0");
    break;
  case TTaggedValue::kInt32:
    // Also fails outside the 32-bit range, as for 3000000000.
    v.integer = raw.toInt(&ok);
    break;
  case TTaggedValue::kInt64:
    v.integer = raw.toLongLong(&ok);
    break;
  case TTaggedValue::kFloat:
    v.single = raw.toFloat(&ok);
    break;
  case TTaggedValue::kDouble:
    v.real = raw.toDouble(&ok);
    break;
  case TTaggedValue::kBytes:
    v.bytes = QByteArray::fromBase64(raw.toLatin1());
    break;
  case TTaggedValue::kColor:
    v.integer = raw.toUInt(&ok, 16);
    break;
  }
  return ok;
}

// Reads children up to the section's own end tag. Unknown elements, and those without a numeric
// index, are skipped; a malformed value or too deep a nesting gives up altogether.
bool ReadXmlSection(QXmlStreamReader& xml, TTaggedSection& section, int depth)
{
  if (depth > kMaxDepth)
    return false;
  while (xml.readNextStartElement()) {
    // Kept as a copy, because reading the value or the subsection moves the reader past this
    // element before the tag is used.
    const QXmlStreamAttributes attributes = xml.attributes();
    bool indexOk = false;
    const int index = attributes.value(QLatin1String("i")).toInt(&indexOk);
    if (xml.name() == QLatin1String("s") && indexOk) {
      const QByteArray name = attributes.value(QLatin1String("n")).toUtf8();
      // As in TTreeBuilder, a section that appears twice under one name and index is merged into
      // the first.
      TTaggedSection* child = section.FindChild(ViewOf(name), index);
      if (!ReadXmlSection(xml, child ? *child : *section.AddChild(name, index), depth + 1))
        return false;
    } else if (xml.name() == QLatin1String("v") && indexOk) {
      const QString typeName = attributes.value(QLatin1String("y")).toString();
      int type = 0;
      for (int t = TTaggedValue::kBool; t <= TTaggedValue::kTextList; ++t)
        if (typeName == QLatin1String(kTypeNames[t]))
          type = t;
      // No table name matched, so the value is skipped, as WalkBinary does with type numbers
      // outside its range.
      if (!type) {
        xml.skipCurrentElement();
        continue;
      }
      TTaggedValue value;
      if (!ReadXmlValue(xml, type, value))
        return false;
      section.SetValue(attributes.value(QLatin1String("t")).toUtf8(), index, std::move(value));
    } else {
      xml.skipCurrentElement();
    }
  }
  return !xml.hasError();
}

bool DecodeXml(const QByteArray& bytes, TTaggedSection& root, TDecoded& result)
{
  QXmlStreamReader xml(bytes);
  if (!xml.readNextStartElement())
    return false;
  const QXmlStreamAttributes attributes = xml.attributes();
  // The attribute is present only when the header could not be an element name; otherwise the
  // root's name is the header.
  result.header = attributes.hasAttribute(QLatin1String("header"))
                      ? attributes.value(QLatin1String("header")).toString()
                      : xml.name().toString();
  QByteArray inner;
  bool crcOk = false;
  // A missing or non-hex crc leaves checksumOk false, yet the contents are still read.
  const quint32 storedCrc = attributes.value(QLatin1String("crc")).toUInt(&crcOk, 16);
  result.checksumOk =
      crcOk && XmlInnerBytes(bytes, inner) && storedCrc == Crc32(inner.constData(), inner.size());
  if (!ReadXmlSection(xml, root, 0))
    return false;
  // Nothing but comments or white space may follow the root.
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement)
      return false;
  return !xml.hasError();
}

} // namespace

QByteArray Encode(TTaggedStream::EStreamMode mode, const QString& header, const TTaggedSection& root)
{
  return mode == TTaggedStream::kXmlMode ? EncodeXml(header, root) : EncodeBinary(header, root);
}

TDecoded Decode(const QByteArray& bytes, TTaggedSection& root)
{
  TDecoded result;
  // Well-formed XML cannot begin with these bytes. Everything else, empty input included, is tried
  // as XML and fails there if it is not.
  if (bytes.startsWith(QByteArray(kMagic, 4))) {
    result.mode = TTaggedStream::kBinaryMode;
    result.ok = DecodeBinary(bytes, root, result);
  } else {
    result.mode = TTaggedStream::kXmlMode;
    result.ok = DecodeXml(bytes, root, result);
  }
  // A wrong checksum with readable contents sets no error, so callers that care must look at
  // checksumOk as well.
  if (!result.ok)
    result.error = QStringLiteral("malformed");
  return result;
}

} // namespace TaggedStreamCodec
