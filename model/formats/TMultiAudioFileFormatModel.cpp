/*
 * Presents the format list as an editable Qt table and turns cell edits into changes of the
 * entries. The class is both the table model and the list, so the inherited entries are the rows
 * themselves and no second copy has to be kept in step. Views read through data and write through
 * setData, while AddEntry, RemoveEntry and SetPreset change the set of rows. Those three must
 * announce the change to Qt around the modification, or attached views would work with stale
 * indexes.
 */
#include "model/formats/TMultiAudioFileFormatModel.h"

#include "foundation/core/TFileName.h"
#include "model/formats/MultiFormatSubfolder.h"

#include <QColor>
#include <QCoreApplication>

namespace {
// DisplayedPresetName cuts this many characters without looking at them, so it has to match the
// length of the extension, dot included.
constexpr int kPresetFileExtensionLength = 4; // ".dat"
constexpr QRgb kFactoryTextColor = 0x808080;

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMultiAudioFileFormatModel", text);
}

// The section numbers here and in HeaderHelp are the values of EColumn, so a new or moved column
// has to be changed in all of these places.
QString HeaderText(int section)
{
  switch (section) {
  case 0:
    return Tr("Preset");
  case 1:
    return Tr("Subfolder");
  case 2:
    return Tr("Suffix");
  default:
    return QString();
  }
}

QString HeaderHelp(int section)
{
  switch (section) {
  case 0:
    return Tr("Preset name of audio file format");
  case 1:
    return Tr(
        "In the Subfolder column, you can specify a subfolder for rendering the audio file (optional).");
  case 2:
    return Tr(
        "In the Suffix column, you can specify a suffix that is added to the file name (optional). This "
        "avoids name conflicts in the output folder.");
  default:
    return QString();
  }
}
} // namespace

TMultiAudioFileFormatModel::TMultiAudioFileFormatModel(QObject* parent,
                                                       const TMultiAudioFileFormatConfig& preset)
    : TTableModel(parent), TMultiAudioFileFormatConfig(preset)
{
}

// A valid parent means a cell, and the cells of a flat table have no children, so both counts are
// 0 for it.
int TMultiAudioFileFormatModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : int(entries.size());
}

int TMultiAudioFileFormatModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : kColumnCount;
}

// With the factory token in front, "/Wave/Master.dat" becomes "Wave/Master": the token goes first,
// then one slash of either kind, then the extension. The subfolder stays visible. A name shorter
// than the extension ends up empty.
QString TMultiAudioFileFormatModel::DisplayedPresetName(const QString& presetName)
{
  QString name = presetName;
  const QString factory = TAbstractPreset::kFactoryToken;
  if (name.startsWith(factory)) {
    name = name.mid(factory.size());
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
      name = name.mid(1);
  }
  name.chop(kPresetFileExtensionLength);
  return name;
}

QVariant TMultiAudioFileFormatModel::data(const QModelIndex& index, int role) const
{
  // The row is checked against the current list because an index may be older than the last
  // removal.
  if (!index.isValid() || index.row() >= int(entries.size()))
    return QVariant();
  const TMultiFormatEntry& entry = *entries[size_t(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    switch (index.column()) {
    case kPresetColumn:
      return DisplayedPresetName(entry.presetName);
    case kSubfolderColumn:
      return entry.subfolder;
    case kSuffixColumn:
      return entry.suffix;
    default:
      return QVariant();
    }
  // Cells show the help of their column, the same text the header gives.
  case Qt::ToolTipRole:
  case Qt::WhatsThisRole:
    return HeaderHelp(index.column());
  case Qt::ForegroundRole:
    // Factory presets are told apart from the user's own by their colour.
    if (index.column() == kPresetColumn && entry.IsFactoryPreset())
      return QColor(kFactoryTextColor);
    return QVariant();
  case Qt::CheckStateRole:
    if (index.column() == kPresetColumn)
      return entry.active ? Qt::Checked : Qt::Unchecked;
    return QVariant();
  default:
    return QVariant();
  }
}

// Returns true only when the entry was changed or removed; a refused subfolder, an unknown column
// or another role leaves the list as it was.
bool TMultiAudioFileFormatModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!index.isValid() || index.row() >= int(entries.size()))
    return false;
  TMultiFormatEntry& entry = *entries[size_t(index.row())];
  if (role == Qt::EditRole) {
    const QString text = value.toString();
    switch (index.column()) {
    case kSuffixColumn:
      // An empty suffix is stored directly and skips the file name cleaning, so the user can
      // remove a suffix again.
      entry.suffix = text.isEmpty() ? QString() : TFileName::MakeGoodElementFormat(text, QLatin1Char('-'));
      break;
    case kSubfolderColumn:
      // A subfolder outside the destination folder is refused.
      if (!IsSafeMultiFormatSubfolder(text))
        return false;
      entry.subfolder = SafeMultiFormatSubfolder(text);
      break;
    case kPresetColumn:
      entry.presetName = text;
      break;
    default:
      return false;
    }
    // Reached only by the accepted edits, since the refusals above have returned already.
    emit dataChanged(index, index);
    return true;
  }
  if (role == Qt::CheckStateRole && index.column() == kPresetColumn) {
    entry.active = value.toInt() == Qt::Checked;
    emit dataChanged(index, index);
    return true;
  }
  if (role == kDeleteRole) {
    // The removal destroys the object that the local reference entry refers to, so nothing may use
    // it after this call.
    RemoveEntry(index.row());
    return true;
  }
  return false;
}

QVariant TMultiAudioFileFormatModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && section >= 0 && section < kColumnCount) {
    switch (role) {
    case Qt::DisplayRole:
      return HeaderText(section);
    case Qt::ToolTipRole:
    case Qt::WhatsThisRole:
      return HeaderHelp(section);
    case Qt::TextAlignmentRole:
      // The cast stores a plain integer in the variant, the form in which Qt passes alignments.
      return int(Qt::AlignHCenter | Qt::AlignVCenter);
    default:
      break;
    }
  }
  return TTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TMultiAudioFileFormatModel::flags(const QModelIndex& index) const
{
  if (!index.isValid() || index.row() >= int(entries.size()))
    return Qt::NoItemFlags;
  // The preset cell offers a check box but no text editor, so a view cannot start typing there;
  // setData still accepts a new preset name from code.
  if (index.column() == kPresetColumn)
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QModelIndex TMultiAudioFileFormatModel::AddEntry(const TMultiFormatEntry& entry)
{
  const int row = int(entries.size());
  // Qt wants the new row number before the list grows, so it is taken from the old size.
  beginInsertRows(QModelIndex(), row, row);
  entries.push_back(std::make_unique<TMultiFormatEntry>(entry));
  endInsertRows();
  NotifyAllDataChanged();
  return index(row, 0);
}

QModelIndex TMultiAudioFileFormatModel::RemoveEntry(int row)
{
  if (row < 0 || row >= int(entries.size()))
    return QModelIndex();
  beginRemoveRows(QModelIndex(), row, row);
  entries.erase(entries.begin() + row);
  endRemoveRows();
  NotifyAllDataChanged();
  if (entries.empty())
    return QModelIndex();
  // The row that moved up is chosen, or the new last one: of three rows, removing row 0 gives 0
  // and removing row 2 gives min(2, 1) = 1.
  return index(std::min(row, int(entries.size()) - 1), 0);
}

void TMultiAudioFileFormatModel::SetPreset(const TMultiAudioFileFormatConfig& preset)
{
  BeginResetModel();
  // The qualified call replaces just the list part; the table part with its parent and connections
  // stays.
  TMultiAudioFileFormatConfig::operator=(preset);
  EndResetModel();
}
