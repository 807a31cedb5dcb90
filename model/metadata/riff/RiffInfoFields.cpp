/*
 * Serves the ids, display names and descriptions of the INFO fields from one constant table. The
 * id list is copied from it in table order, while names and descriptions each become a hash by id,
 * translated through QCoreApplication. Each result is built on the first call of its function and
 * kept until the program ends. A translator therefore has to be installed before the first text is
 * asked for, and a later change of language does not reach a table already built.
 */
#include "model/metadata/riff/RiffInfoFields.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// One row of the table. The two texts are untranslated source strings that also serve as lookup
// keys for the translation, so rewording one here detaches it from its existing translations until
// those are updated.
struct TInfoField
{
  const char* id;
  const char* name;
  const char* description;
};

// In the editing order.
const TInfoField kInfoFields[] = {
    {"INAM", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Name"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Stores the title of the project.")},
    {"ISBJ", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Subject"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Describes the contents of the file.")},
    {"IENG", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Engineer"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog",
                       "Stores the name of the engineer who worked on the file. If multiple engineers were "
                       "involved, separate their names by a semicolon and a space.")},
    {"ICOP", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Copyright"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Stores the copyright information for the file.")},
    {"IGNR", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Genre"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Describes the genre, such as Blues, Classical, etc.")},
    {"IART", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Artist"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Lists the artist of the original subject of the file.")},
    {"IKEY", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Keywords"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog",
                       "Provides a list of keywords that refer to the file or subject of the file. Separate "
                       "multiple keywords with a semicolon and a space.")},
    {"ISFT", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Originator software"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog",
                       "Identifies the name of the software that was used to create the file, such as "
                       "\"$APP_NAME$\".")},
    {"ICRD", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Date"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Specifies the date the subject of the file was created.")},
    {"ISRF", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Original media"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog",
                       "Identifies the original form of the material that was digitized, e.g. CD.")},
    {"ITCH", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Technician"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Identifies the technician who digitized the file.")},
    {"ICMT", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Comments"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Allows you to add a comment.")},
    {"IARL", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Archival location"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Indicates where the subject of the file is archived.")},
    {"ICMS", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Commissioned"),
     QT_TRANSLATE_NOOP(
         "TRiffMetaDataDialog",
         "Lists the name of the person or organization that commissioned the subject of the file.")},
    {"ICRP", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Cropped"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Indicates whether a file has been cropped and in which way.")},
    {"IPRD", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Product"),
     QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Specifies the product that the file was intended for.")},
    {"ISRC", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Source"),
     QT_TRANSLATE_NOOP(
         "TRiffMetaDataDialog",
         "Identifies the name of the person or organization who supplied the original subject of "
         "the file.")},
    {"IMED", QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Dimension"),
     QT_TRANSLATE_NOOP(
         "TRiffMetaDataDialog",
         "Describes the original medium of the file (e.g. \"media presentation\", \"album\").")},
};

// One column of the table, translated, by id.
QHash<QByteArray, QString> TranslatedColumn(const char* TInfoField::*column)
{
  // An insert replaces an earlier entry of the same key: if two rows shared an id, the later text
  // would win here, while RiffInfoFieldOrder would list the id twice.
  QHash<QByteArray, QString> table;
  // QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it unchanged; the lookup
  // happens in this loop. Its context has to equal the one in the marks, otherwise no translation
  // is found and the English text comes back.
  for (const TInfoField& field : kInfoFields)
    table.insert(field.id, QCoreApplication::translate("TRiffMetaDataDialog", field.*column));
  return table;
}

} // namespace

QList<QByteArray> RiffInfoFieldOrder()
{
  // The lambda runs once, when the static is initialised; the list follows the rows, so it begins
  // INAM, ISBJ, IENG.
  static const QList<QByteArray> order = [] {
    QList<QByteArray> ids;
    for (const TInfoField& field : kInfoFields)
      ids.append(field.id);
    return ids;
  }();
  // The returned copy shares its data until it is modified, so a caller can reorder its own list
  // without changing what others get.
  return order;
}

// The texts are translated when first asked for, and kept.
QString RiffInfoFieldName(const QByteArray& id)
{
  // The member pointer picks the column: for "INAM" this hash holds the translation of "Name".
  static const QHash<QByteArray, QString> names = TranslatedColumn(&TInfoField::name);
  return names.value(id);
}

// Keeps a hash of its own, so asking for names alone translates no descriptions. The "$APP_NAME$"
// in the text of "ISFT" is not replaced here.
QString RiffInfoFieldDescription(const QByteArray& id)
{
  static const QHash<QByteArray, QString> descriptions = TranslatedColumn(&TInfoField::description);
  return descriptions.value(id);
}
