/*
 * Serves the user variables and the automatic variables to Qt views as two flat tables. A user
 * cell is shown through data, edited without its "%" signs, and comes back through setData, which
 * puts the text into its stored form before it announces the change. The automatic table has no
 * setData and takes a new list as a whole. Each change of the rows runs between the begin and end
 * calls of the Qt model, which attached views need to keep their indexes valid. Both tables take
 * their column titles from one helper.
 */
#include "foundation/variables/TUserVariablesModel.h"

#include "foundation/variables/AutoTextVariables.h"

#include <QCoreApplication>

namespace {

// Row 0 of a table holds the translation context of each column and row 1 its source text. The
// columns argument keeps the lookup away from the null fourth slot of the user table. An empty
// QVariant tells headerData to ask the base class instead, as for a vertical header.
QVariant HeaderText(const char* const (&headers)[2][4], int columns, int section, Qt::Orientation orientation,
                    int role)
{
  if (orientation != Qt::Horizontal || section < 0 || section >= columns)
    return {};
  if (role == Qt::DisplayRole)
    return QCoreApplication::translate(headers[0][section], headers[1][section]);
  if (role == Qt::TextAlignmentRole)
    return int(Qt::AlignLeft);
  return {};
}

const char* const kUserHeaders[2][4] = {{"UI", "AudioMontage", "AudioMontage", nullptr},
                                        {QT_TRANSLATE_NOOP("UI", "Name"),
                                         QT_TRANSLATE_NOOP("AudioMontage", "Code"),
                                         QT_TRANSLATE_NOOP("AudioMontage", "Value"), nullptr}};
// "Name", "Code" and "Value" need no translation mark here, because kUserHeaders marks the same
// pairs of context and text.
const char* const kAutoHeaders[2][4] = {{"UI", "UI", "AudioMontage", "AudioMontage"},
                                        {QT_TRANSLATE_NOOP("UI", "Category"), "Name", "Code", "Value"}};

// Takes out every "%", not just the outer two: "%My%Code%" becomes "MyCode".
QString WithoutDelimiters(const QString& code)
{
  QString bare = code;
  bare.remove(kUserVariableDelimiter);
  return bare;
}

} // namespace

void TUserVariablesModel::SetVariables(const QList<TTextVariable>& variables)
{
  beginResetModel();
  m_variables = variables;
  endResetModel();
}

void TUserVariablesModel::InsertEmptyVariable()
{
  beginInsertRows(QModelIndex(), 0, 0);
  TTextVariable fresh;
  // A default entry is of kind kFresh, so the kind is set here. Its code stays empty until a name
  // or a code is typed.
  fresh.kind = ETextVariableKind::kUser;
  m_variables.prepend(fresh);
  endInsertRows();
}

void TUserVariablesModel::RemoveVariable(int row)
{
  if (row < 0 || row >= m_variables.size())
    return;
  beginRemoveRows(QModelIndex(), row, row);
  m_variables.removeAt(row);
  endRemoveRows();
}

int TUserVariablesModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : m_variables.size();
}

int TUserVariablesModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : 3;
}

QVariant TUserVariablesModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= m_variables.size())
    return {};
  const TTextVariable& variable = m_variables.at(index.row());
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
    case kNameColumn:
      return variable.name;
    case kCodeColumn:
      return variable.code;
    case kValueColumn:
      return variable.value;
    }
  } else if (role == Qt::EditRole) {
    // The editor opens on the bare code: "%Artist%" is edited as "Artist", and setData puts the
    // signs back.
    switch (index.column()) {
    case kNameColumn:
      return variable.name;
    case kCodeColumn:
      return WithoutDelimiters(variable.code);
    case kValueColumn:
      return variable.value;
    }
  }
  return {};
}

bool TUserVariablesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (role != Qt::EditRole || !index.isValid() || index.row() >= m_variables.size())
    return false;
  TTextVariable& variable = m_variables[index.row()];
  QString text = value.toString();
  switch (index.column()) {
  case kValueColumn:
    // A value never names its own variable.
    if (!variable.code.isEmpty())
      text.remove(variable.code);
    variable.value = text;
    break;
  case kCodeColumn:
    // Typing " My%Tag " stores "%MyTag%". Blank input clears the code instead of leaving a bare
    // "%%".
    text = WithoutDelimiters(text).trimmed();
    variable.code = text.isEmpty() ? QString() : kUserVariableDelimiter + text + kUserVariableDelimiter;
    break;
  case kNameColumn:
    variable.name = text;
    // A code is derived just for an entry that has none, so a later change of name keeps the code
    // that texts already use. "Track Artist" gives "%TrackArtist%". The code cell needs its own
    // dataChanged, since the one at the end covers the name cell alone.
    if (!text.isEmpty() && variable.code.isEmpty()) {
      QString derived = WithoutDelimiters(text);
      derived.remove(QLatin1Char(' '));
      variable.code = kUserVariableDelimiter + derived + kUserVariableDelimiter;
      const QModelIndex code = this->index(index.row(), kCodeColumn);
      emit dataChanged(code, code);
    }
    break;
  default:
    return false;
  }
  emit dataChanged(index, index);
  return true;
}

Qt::ItemFlags TUserVariablesModel::flags(const QModelIndex& index) const
{
  if (!index.isValid() || index.row() >= m_variables.size())
    return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QVariant TUserVariablesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  const QVariant header = HeaderText(kUserHeaders, 3, section, orientation, role);
  return header.isValid() ? header : QAbstractTableModel::headerData(section, orientation, role);
}

// Starts with the listed entries, so the table has rows before a context's values are set.
TAutoVariablesModel::TAutoVariablesModel(QObject* parent)
    : QAbstractTableModel(parent), m_variables(AutoVariableEntries())
{
}

void TAutoVariablesModel::SetVariables(const QList<TTextVariable>& variables)
{
  beginResetModel();
  m_variables = variables;
  endResetModel();
}

int TAutoVariablesModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : m_variables.size();
}

int TAutoVariablesModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : 4;
}

QVariant TAutoVariablesModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= m_variables.size())
    return {};
  const TTextVariable& entry = m_variables.at(index.row());
  if (role == kIconTypeRole)
    return entry.iconType;
  if (role != Qt::DisplayRole)
    return {};
  // The column order must match kAutoHeaders.
  switch (index.column()) {
  case 0:
    return entry.category;
  case 1:
    return entry.name;
  case 2:
    return entry.code;
  case 3:
    return entry.value;
  }
  return {};
}

Qt::ItemFlags TAutoVariablesModel::flags(const QModelIndex& index) const
{
  // Enabled but neither selectable nor editable.
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant TAutoVariablesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  const QVariant header = HeaderText(kAutoHeaders, 4, section, orientation, role);
  return header.isValid() ? header : QAbstractTableModel::headerData(section, orientation, role);
}
