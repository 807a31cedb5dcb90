/*
 * Holds the fixed knowledge about ID3v2 frame ids as constant arrays and serves it as Qt
 * containers for lookup. The display names, the order and the handled ids are built together in
 * one static object, while the ID3v2.2 mapping is a separate static with its own first use. The
 * accessors return references to these objects, and the small lookup functions at the end go
 * through the accessors.
 */
#include "model/metadata/tags/Id3FrameTables.h"

#include <QCoreApplication>

namespace {

// These three are filled in one go because `handled` is derived from the keys of `displayNames`.
struct TId3FrameTables
{
  QMap<QByteArray, QString> displayNames;
  QList<QByteArray> order;
  QSet<QByteArray> handled;
};

// An empty `name` marks a frame that is listed but has no fixed display name.
struct TNamedId
{
  const char* id;
  const char* name;
};

// Kept in the source so that the translation tools find every name.
const TNamedId kDisplayNames[] = {
    {"COMM", QT_TRANSLATE_NOOP("Audio", "Comments")},
    {"IPLS", QT_TRANSLATE_NOOP("Audio", "Involved people")},
    {"POPM", QT_TRANSLATE_NOOP("Audio", "Rating")},
    {"TALB", QT_TRANSLATE_NOOP("Audio", "Album")},
    {"TBPM", QT_TRANSLATE_NOOP("Audio", "Beats per minute")},
    {"TCOM", QT_TRANSLATE_NOOP("Audio", "Composer")},
    {"TCON", QT_TRANSLATE_NOOP("Audio", "Genre")},
    {"TCOP", QT_TRANSLATE_NOOP("Audio", "Copyright")},
    {"TDAT", QT_TRANSLATE_NOOP("Audio", "Date")},
    {"TDLY", QT_TRANSLATE_NOOP("Audio", "Playlist delay")},
    {"TENC", QT_TRANSLATE_NOOP("Audio", "Encoded by")},
    {"TEXT", QT_TRANSLATE_NOOP("Audio", "Text writer")},
    {"TFLT", QT_TRANSLATE_NOOP("Audio", "File type")},
    {"TIME", QT_TRANSLATE_NOOP("Audio", "Time")},
    {"TIT1", QT_TRANSLATE_NOOP("Audio", "Content description")},
    {"TIT2", QT_TRANSLATE_NOOP("Audio", "Title")},
    {"TIT3", QT_TRANSLATE_NOOP("Audio", "Subtitle")},
    {"TKEY", QT_TRANSLATE_NOOP("Audio", "Initial key")},
    {"TLAN", QT_TRANSLATE_NOOP("Audio", "Language")},
    {"TMED", QT_TRANSLATE_NOOP("Audio", "Media type")},
    {"TOAL", QT_TRANSLATE_NOOP("Audio", "Original album")},
    {"TOFN", QT_TRANSLATE_NOOP("Audio", "Original filename")},
    {"TOLY", QT_TRANSLATE_NOOP("Audio", "Original lyricist/text writer")},
    {"TOPE", QT_TRANSLATE_NOOP("Audio", "Original artist/performer")},
    {"TORY", QT_TRANSLATE_NOOP("Audio", "Original release year")},
    {"TOWN", QT_TRANSLATE_NOOP("Audio", "File owner/licensee")},
    {"TPE1", QT_TRANSLATE_NOOP("Audio", "Lead performer")},
    {"TPE2", QT_TRANSLATE_NOOP("Audio", "Band/Orchestra")},
    {"TPE3", QT_TRANSLATE_NOOP("Audio", "Conductor")},
    {"TPE4", QT_TRANSLATE_NOOP("Audio", "Remixed by")},
    {"TPOS", QT_TRANSLATE_NOOP("Audio", "Disc number")},
    {"TPUB", QT_TRANSLATE_NOOP("Audio", "Publisher")},
    {"TRCK", QT_TRANSLATE_NOOP("Audio", "Track number")},
    {"TRDA", QT_TRANSLATE_NOOP("Audio", "Recording date")},
    {"TRSN", QT_TRANSLATE_NOOP("Audio", "Internet radio station name")},
    {"TRSO", QT_TRANSLATE_NOOP("Audio", "Internet radio station owner")},
    {"TSRC", QT_TRANSLATE_NOOP("Audio", "ISRC")},
    {"TSSE", QT_TRANSLATE_NOOP("Audio", "Software and settings used for encoding")},
    {"TXXX", ""},
    {"TYER", QT_TRANSLATE_NOOP("Audio", "Year")},
    {"WCOM", QT_TRANSLATE_NOOP("Audio", "Commercial information webpage")},
    {"WCOP", QT_TRANSLATE_NOOP("Audio", "Legal information webpage")},
    {"WOAF", QT_TRANSLATE_NOOP("Audio", "Official audio file webpage")},
    {"WOAR", QT_TRANSLATE_NOOP("Audio", "Official artist/performer webpage")},
    {"WOAS", QT_TRANSLATE_NOOP("Audio", "Official audio source webpage")},
    {"WORS", QT_TRANSLATE_NOOP("Audio", "Official internet radio station webpage")},
    {"WPUB", QT_TRANSLATE_NOOP("Audio", "Publishers official webpage")},
    {"WXXX", ""},
};

// The position in this array is the sort rank used by Id3FrameOrderLess. A listed frame need not
// appear here: "COMM" and "TXXX" do not, so they sort behind these.
const char* const kFrameOrder[] = {"TIT2", "TIT3", "TALB", "TCOM", "TCON", "TPE1", "TPE2",
                                   "TPE3", "TPE4", "TEXT", "TYER", "TPOS", "TRCK", "TSRC",
                                   "TIT1", "IPLS", "TDAT", "TIME", "TCOP", "POPM"};

// The ids cannot be derived by adding a letter: "TOT" is "TOAL" but "TOA" is "TOPE", and "TRC" is
// "TSRC" but "TRK" is "TRCK". Only ids are mapped; payloads whose layout differs between the
// versions, as for "PIC" and "APIC", are not converted by this table.
const char* const kV22Pairs[][2] = {
    {"COM", "COMM"}, {"IPL", "IPLS"}, {"PIC", "APIC"}, {"POP", "POPM"}, {"TAL", "TALB"}, {"TBP", "TBPM"},
    {"TCM", "TCOM"}, {"TCO", "TCON"}, {"TCR", "TCOP"}, {"TDA", "TDAT"}, {"TDY", "TDLY"}, {"TEN", "TENC"},
    {"TFT", "TFLT"}, {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"}, {"TMT", "TMED"}, {"TOA", "TOPE"},
    {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"}, {"TOT", "TOAL"}, {"TP1", "TPE1"}, {"TP2", "TPE2"},
    {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TPA", "TPOS"}, {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"},
    {"TRK", "TRCK"}, {"TSS", "TSSE"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"},
    {"TXX", "TXXX"}, {"TYE", "TYER"}, {"ULT", "USLT"}, {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"},
    {"WCM", "WCOM"}, {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"},
};

// A function-local static is built exactly once, also when two threads come
// first at the same moment.
const TId3FrameTables& Tables()
{
  // The lambda fills a local object that then becomes constant, so no caller can see a half-built
  // table.
  static const TId3FrameTables tables = [] {
    TId3FrameTables t;
    for (const char* id : kFrameOrder)
      t.order.append(id);
    // Names are translated here once and stored, so a translator installed later does not change
    // them. An empty name skips the translation and is stored as an empty string.
    for (const TNamedId& entry : kDisplayNames)
      t.displayNames.insert(entry.id,
                            *entry.name ? QCoreApplication::translate("Audio", entry.name) : QString());
    // Must run after the names are filled in, since it copies their keys. A frame added to
    // kDisplayNames thus becomes handled without a second entry.
    for (auto it = t.displayNames.cbegin(); it != t.displayNames.cend(); ++it)
      t.handled.insert(it.key());
    // These two are handled but not listed: IsId3ListedFrame gives false for them, and they have
    // no display name. With the 48 listed ids the set holds 50.
    t.handled.insert("USLT");
    t.handled.insert("APIC");
    return t;
  }();
  return tables;
}

} // namespace

// Calling this early fixes the moment at which the names are translated, so the translator must be
// installed before. The ID3v2.2 mapping is not built here.
void InitId3FrameTables()
{
  Tables();
}

// The reference stays valid until the statics are destroyed at program exit, so callers need no
// copy.
const QMap<QByteArray, QString>& Id3FrameDisplayNames()
{
  return Tables().displayNames;
}

const QList<QByteArray>& Id3FrameOrder()
{
  return Tables().order;
}

const QSet<QByteArray>& Id3HandledFrameIds()
{
  return Tables().handled;
}

const QMap<QByteArray, QByteArray>& Id3v22FrameIds()
{
  // Kept apart from Tables() because it needs no translation; a lookup here does not trigger the
  // building of the display names.
  static const QMap<QByteArray, QByteArray> ids = [] {
    QMap<QByteArray, QByteArray> map;
    for (const auto& pair : kV22Pairs)
      map.insert(pair[0], pair[1]);
    return map;
  }();
  return ids;
}

// An empty result does not prove that the id is unlisted, because "TXXX" and "WXXX" have empty
// names too; IsId3ListedFrame tells them apart.
QString Id3FrameDisplayName(const QByteArray& id)
{
  return Id3FrameDisplayNames().value(id);
}

// Tests the key and not the name, so that frames with an empty name count.
bool IsId3ListedFrame(const QByteArray& id)
{
  return Id3FrameDisplayNames().contains(id);
}

// The lookup does not add missing keys. An id that already has four letters, such as "TIT2", is
// not a key either and gives an empty result, so callers must check for that.
QByteArray MapId3v22FrameId(const QByteArray& id)
{
  return Id3v22FrameIds().value(id);
}
