/*
 * Presents a tree of TPluginItem nodes to Qt views and filters it through a proxy. Each index
 * carries a raw pointer to its node, so nodes may be replaced just between BeginRebuild and
 * EndRebuild. Check boxes and categories are not cached here: data and flags fetch the user
 * settings by plug-in key on every call, and setData writes them back and then signals the change.
 * Shortcuts, file display and edits for a whole selection go out through the model's function
 * hooks.
 */
#include "engine/plugins/organize/TPluginTreeModel.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "foundation/core/TFileName.h"

#include <QCoreApplication>

namespace {

// The plug-in type for which a missing file path is shown as an empty cell and not as "Built-in".
constexpr int kTypeDirectX = 4;

QString Text(const char* text)
{
  // The context has to equal the one in the QT_TRANSLATE_NOOP marks of headerData, or the
  // translations are not found.
  return QCoreApplication::translate("PluginSettings", text);
}

bool IsPluginItem(const TPluginItem* item)
{
  return item && item->GetKind() == EPluginItemKind::kPlugin;
}

} // namespace

// The source model is also the QObject parent, so it deletes the proxy.
TPluginProxyModel::TPluginProxyModel(TPluginTreeModel* source)
    : QSortFilterProxyModel(source), m_source(source)
{
  setSourceModel(source);
  setFilterCaseSensitivity(Qt::CaseInsensitive);
  // Qt's recursive filtering is not needed: filterAcceptsRow already decides for a group by
  // looking at the items below it.
  setRecursiveFilteringEnabled(false);
}

void TPluginProxyModel::SetOnlyNew(bool onlyNew)
{
  m_onlyNew = onlyNew;
  // The flag is unknown to the base class, so the rows have to be filtered again explicitly.
  invalidateFilter();
}

bool TPluginProxyModel::IsFiltering() const
{
  return m_onlyNew || !filterRegularExpression().pattern().isEmpty();
}

// Both filters must let a row pass. Searching "lim" keeps a vendor group that holds "Limiter X",
// while its other plug-ins are tested on their own and dropped if their names do not match.
bool TPluginProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
  const QModelIndex index = m_source->index(sourceRow, 0, sourceParent);
  const TPluginItem* item = m_source->ItemOf(index);
  if (!item)
    return false;
  if (m_onlyNew && !IsNewPluginItem(*item))
    return false;
  const QRegularExpression expression = filterRegularExpression();
  return expression.pattern().isEmpty() || item->MatchesFilter(expression);
}

// The proxy is made in the body because m_proxy is declared before m_root: in the initializer list
// it would be connected to a model whose root does not exist yet.
TPluginTreeModel::TPluginTreeModel(QObject* parent)
    : QAbstractItemModel(parent), m_proxy(nullptr),
      m_root(nullptr, QString(), TPluginRef(), QIcon(), EPluginItemKind::kRoot), m_selection(this)
{
  m_proxy = new TPluginProxyModel(this);
}

TPluginTreeModel::~TPluginTreeModel() = default;

TPluginItem* TPluginTreeModel::ItemOf(const QModelIndex& index) const
{
  // An index of another model, such as the proxy, has a different internal pointer, and the cast
  // below would misread it. Callers have to map proxy indexes to the source first; otherwise they
  // get null.
  if (!index.isValid() || index.model() != this)
    return nullptr;
  return static_cast<TPluginItem*>(index.internalPointer());
}

// The row is looked up in the parent at each call. The root and items without a parent give the
// invalid index, which is how Qt names the top level.
QModelIndex TPluginTreeModel::IndexOf(const TPluginItem* item, int column) const
{
  if (!item || item == &m_root || !item->GetParent())
    return QModelIndex();
  return createIndex(item->IndexInParent(), column, const_cast<TPluginItem*>(item));
}

// The reset is announced before the items go, since indexes held by views point at them. The
// caller then fills Root() and calls EndRebuild; item pointers obtained earlier are dead.
void TPluginTreeModel::BeginRebuild()
{
  beginResetModel();
  m_root.DeleteChildren();
}

void TPluginTreeModel::EndRebuild()
{
  endResetModel();
}

QModelIndex TPluginTreeModel::index(int row, int column, const QModelIndex& parent) const
{
  // hasIndex checks against rowCount and columnCount, so negative positions and children of a
  // column other than the first end here.
  if (!hasIndex(row, column, parent) || column >= kColumnCount)
    return QModelIndex();
  const TPluginItem* parentItem = parent.isValid() ? ItemOf(parent) : &m_root;
  TPluginItem* child = parentItem ? parentItem->Child(row) : nullptr;
  return child ? createIndex(row, column, child) : QModelIndex();
}

// A parent index is given in column 0, matching rowCount, where just that column has children.
// Top-level items answer the invalid index, not one for the hidden root.
QModelIndex TPluginTreeModel::parent(const QModelIndex& index) const
{
  const TPluginItem* item = ItemOf(index);
  if (!item || !item->GetParent() || item->GetParent() == &m_root)
    return QModelIndex();
  return IndexOf(item->GetParent(), 0);
}

int TPluginTreeModel::rowCount(const QModelIndex& parent) const
{
  if (!parent.isValid())
    return m_root.ChildCount();
  // Only the first column has children (what a tree view asks).
  if (parent.column() != 0)
    return 0;
  const TPluginItem* item = ItemOf(parent);
  return item ? item->ChildCount() : 0;
}

int TPluginTreeModel::columnCount(const QModelIndex& parent) const
{
  return !parent.isValid() || parent.column() == 0 ? kColumnCount : 0;
}

QString TPluginTreeModel::FileText(const TPluginItem& item) const
{
  TAudioEngine* engine = GetAudioEngine();
  TPluginInfo entry;
  // The registry is asked at display time, so a plug-in it does not know, or a missing engine,
  // leaves the cell empty.
  if (!engine || !engine->GetRegistry().Lookup(item.GetPlugin().GetKey(), entry))
    return QString();
  if (!entry.FilePath.isEmpty())
    return TFileName(entry.FilePath).GetAsTitleExThenPath();
  if (entry.Ref.GetType() != kTypeDirectX)
    return Text("Built-in");
  return QString();
}

QVariant TPluginTreeModel::data(const QModelIndex& index, int role) const
{
  const TPluginItem* item = ItemOf(index);
  if (!item || item == &m_root)
    return QVariant();
  const int column = index.column();
  const bool plugin = IsPluginItem(item);
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    if (column == kColumnName)
      return item->GetName();
    // Groups have a name and an icon; their other cells stay empty.
    if (!plugin)
      return QVariant();
    if (column == kColumnShortcut)
      return shortcutText ? shortcutText(item->GetPlugin().GetKey()) : QString();
    if (column == kColumnCategory) {
      const QString category = GetPluginUserSettings(item->GetPlugin().GetKey()).category;
      return category.isEmpty() ? QVariant() : QVariant(category);
    }
    if (column == kColumnFile)
      return FileText(*item);
    return QVariant();
  case Qt::DecorationRole:
    if (column == kColumnName && !item->GetIcon().isNull())
      return item->GetIcon();
    return QVariant();
  case Qt::CheckStateRole: {
    // An empty answer, unlike Unchecked, makes the view draw no box at all, as for groups.
    if (!plugin || column < kColumnEffect || column > kColumnFavourite)
      return QVariant();
    const TPluginUserSettings settings = GetPluginUserSettings(item->GetPlugin().GetKey());
    bool checked = false;
    // A favourite in no menu shows unticked although its stored flag stays set. With favourite
    // true and enabled, final and playback false the box is empty; ticking "Effect" brings the
    // tick back.
    if (column == kColumnEffect)
      checked = settings.enabled;
    else if (column == kColumnFinal)
      checked = settings.final;
    else
      checked = settings.favourite && settings.IsInAnyMenu();
    return checked ? Qt::Checked : Qt::Unchecked;
  }
  case kClickActionRole:
    return column == kColumnShortcut || column == kColumnFile ? QVariant(true) : QVariant();
  case kSelectionWideRole:
    return column >= kColumnEffect && column <= kColumnFavourite ? QVariant(true)
           : column == kColumnCategory                           ? QVariant(true)
                                                                 : QVariant();
  default:
    return QVariant();
  }
}

bool TPluginTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  TPluginItem* item = ItemOf(index);
  if (!item || item == &m_root || !IsPluginItem(item))
    return false;
  const int column = index.column();
  const QByteArray key = item->GetPlugin().GetKey();
  // The value is ignored: writing this role triggers the cell's action. The result is that of the
  // hook, or false when the hook is unset.
  if (role == kClickActionRole) {
    if (column == kColumnFile) {
      TAudioEngine* engine = GetAudioEngine();
      TPluginInfo entry;
      if (!engine || !engine->GetRegistry().Lookup(key, entry) || entry.FilePath.isEmpty())
        return false;
      return revealFile ? revealFile(entry.FilePath) : false;
    }
    if (column == kColumnShortcut)
      return editShortcut ? editShortcut(index) : false;
    return false;
  }
  if (role == Qt::CheckStateRole) {
    if (column < kColumnEffect || column > kColumnFavourite)
      return false;
    // Qt::Checked is 2, so callers must pass the Qt state: a plain true converts to 1 and would
    // untick the box.
    const bool checked = value.toInt() == Qt::Checked;
    // The whole record is read, changed in one field and written back, which keeps the other
    // settings of the plug-in.
    TPluginUserSettings settings = GetPluginUserSettings(key);
    if (column == kColumnFavourite)
      settings.favourite = checked;
    else if (column == kColumnFinal)
      settings.final = checked;
    else
      settings.enabled = checked;
    SetPluginUserSettings(key, settings);
    // "Effect" and "Final" decide IsInAnyMenu, on which the favourite tick and the flags of the
    // later columns depend, so the whole row is signalled.
    if (column == kColumnFavourite)
      emit dataChanged(index, index);
    else // the flags of the other cells follow the two
      emit dataChanged(this->index(index.row(), 0, index.parent()),
                       this->index(index.row(), kColumnCount - 1, index.parent()));
    return true;
  }
  if (role == Qt::EditRole && column == kColumnCategory) {
    // A category edit normally goes to the hook, which then has to store it. A hook that calls
    // setData for each row must set the applying flag first, or the call would come straight back
    // to it.
    if (m_applying || !applyToSelection) {
      TPluginUserSettings settings = GetPluginUserSettings(key);
      settings.category = value.toString();
      SetPluginUserSettings(key, settings);
      emit dataChanged(index, index);
    } else {
      applyToSelection(column, value.toString());
    }
    return true;
  }
  return false;
}

QVariant TPluginTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal)
    return QAbstractItemModel::headerData(section, orientation, role);
  // Both tables are indexed by EColumn, so a new column needs an entry at the same place in each.
  // A null entry means no text: the favourite column has a tip but no title.
  static const char* const kHeaders[kColumnCount] = {QT_TRANSLATE_NOOP("PluginSettings", "Plug-in Name"),
                                                     QT_TRANSLATE_NOOP("PluginSettings", "Effect"),
                                                     QT_TRANSLATE_NOOP("PluginSettings", "Final"),
                                                     nullptr,
                                                     QT_TRANSLATE_NOOP("PluginSettings", "Shortcut"),
                                                     QT_TRANSLATE_NOOP("PluginSettings", "Custom Category"),
                                                     QT_TRANSLATE_NOOP("PluginSettings", "File Name")};
  static const char* const kTips[kColumnCount] = {
      nullptr,
      QT_TRANSLATE_NOOP(
          "PluginSettings",
          "Include in/Exclude from plug-in selection menus (except Final Effect / Dithering menu)"),
      QT_TRANSLATE_NOOP("PluginSettings", "Place the plug-in in the Final Effect / Dithering slot menu."),
      QT_TRANSLATE_NOOP("PluginSettings", "Include the plug-in in the <b>Favorite</b> submenu."),
      QT_TRANSLATE_NOOP("PluginSettings",
                        "Double-click to assign a shortcut that opens the plug-in in the Master Section."),
      QT_TRANSLATE_NOOP(
          "PluginSettings",
          "Click on a cell to assign a custom category to the plug-in.<p>$TIP$ $CtrlKey$-click to "
          "edit the name directly.<p>$TIP$ $AltKey$-click to remove the category.<p>$TIP$ Use the "
          "character '|' to create subcategories, for instance \"Folder-1|Folder-2\"."),
      QT_TRANSLATE_NOOP("PluginSettings", "File containing this plug-in.")};
  // Has to precede the table accesses below.
  if (section < 0 || section >= kColumnCount)
    return QVariant();
  switch (role) {
  case Qt::DisplayRole:
    return kHeaders[section] ? Text(kHeaders[section]) : QVariant();
  case Qt::ToolTipRole:
  case Qt::WhatsThisRole:
    return kTips[section] ? Text(kTips[section]) : QVariant();
  case Qt::TextAlignmentRole:
    return section >= 1 && section <= 4 ? QVariant(int(Qt::AlignHCenter | Qt::AlignVCenter)) : QVariant();
  default:
    return QVariant();
  }
}

Qt::ItemFlags TPluginTreeModel::flags(const QModelIndex& index) const
{
  const TPluginItem* item = ItemOf(index);
  if (!item)
    return Qt::NoItemFlags;
  // Groups can be opened but not selected, so a selection made by the user holds plug-ins.
  if (item->IsGroup())
    return Qt::ItemIsEnabled;
  // "Effect" and "Final" stay usable without a menu, since ticking one is how a plug-in gets back
  // into one. The cells from favourite on are disabled until then.
  const bool inMenu = GetPluginUserSettings(item->GetPlugin().GetKey()).IsInAnyMenu();
  const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  switch (index.column()) {
  case kColumnName:
    return base;
  case kColumnEffect:
  case kColumnFinal:
    return base | Qt::ItemIsUserCheckable;
  case kColumnFavourite:
    return inMenu ? base | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
  case kColumnShortcut:
  case kColumnFile:
    return inMenu ? base : Qt::NoItemFlags;
  case kColumnCategory:
    return inMenu ? base | Qt::ItemIsEditable : Qt::NoItemFlags;
  default:
    return Qt::NoItemFlags;
  }
}
