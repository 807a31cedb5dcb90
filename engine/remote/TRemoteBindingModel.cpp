/*
 * Lays the manager's parameters out as a three-level Qt tree and answers a view's questions from
 * it. BuildNodes flattens the tree into m_nodes, and an index's internal id is the node's position
 * there, so index, parent and rowCount are plain lookups. The binding cells are not stored: data
 * goes through BindingData to FindBoundControl on each call, so a changed binding needs only
 * RefreshParameterRow unless the assigned-only filter is on. Whatever replaces the nodes has to
 * sit between beginResetModel and endResetModel, because views keep indexes whose ids die with the
 * old nodes.
 */
#include "engine/remote/TRemoteBindingModel.h"

#include "engine/remote/ConditionNames.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/TTranslator.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Texts are looked up with the manager's name as their context, not this class's; a text without
// an entry there comes back untranslated.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TRemoteControlManager", text);
}

// The direction is the program's, not the control's: what a control sends is input here, and what
// it receives is output. A control that does neither gives an empty text.
QString IoText(const TMidiControl& control)
{
  if (control.Sends() && control.Receives())
    return Tr("In/Out");
  return control.Receives() ? Tr("Out") : control.Sends() ? Tr("In") : QString();
}

} // namespace

TRemoteBindingModel::TRemoteBindingModel(TRemoteControlManager& manager, QObject* parent)
    : QAbstractItemModel(parent), m_manager(manager)
{
  BuildNodes();
}

TRemoteBindingModel::~TRemoteBindingModel() = default;

// A full reset is needed because the number of columns changes with the device, and under the
// filter the rows do too. The device is not owned here, and null is allowed: it leaves the first
// column alone.
void TRemoteBindingModel::SetEditedDevice(TMidiControlDevice* device)
{
  beginResetModel();
  m_editedDevice = device;
  BuildNodes();
  endResetModel();
}

void TRemoteBindingModel::ShowAssignedParametersOnly(bool on)
{
  beginResetModel();
  m_assignedOnly = on;
  BuildNodes();
  endResetModel();
}

void TRemoteBindingModel::Rebuild()
{
  beginResetModel();
  BuildNodes();
  endResetModel();
}

QString TRemoteBindingModel::ContextTitle(const QString& context)
{
  if (context == Remote::kGlobalContext)
    return Tr("Global");
  if (context == Remote::kMontageContext)
    return Tr("Audio Montage");
  if (context == Remote::kWaveContext)
    return Tr("Audio File");
  if (context == Remote::kWaveOrMontageContext)
    return Tr("Audio File and Montage");
  if (context == Remote::kStudioEqContext)
    return Tr("Studio EQ");
  return QString();
}

QString TRemoteBindingModel::ContextIconName(const QString& context)
{
  if (context == Remote::kGlobalContext)
    return QStringLiteral("Sonmira 16");
  if (context == Remote::kMontageContext)
    return QStringLiteral("montage 16");
  if (context == Remote::kWaveContext)
    return QStringLiteral("wave 16");
  if (context == Remote::kWaveOrMontageContext)
    return QStringLiteral("wave_montage 16");
  if (context == Remote::kStudioEqContext)
    return QStringLiteral("plugin 16");
  return QString();
}

// The index counts from 0 and the shown number from 1, so index 2 ends in 3. Index 0 gets no
// number, except for the two names tested here, whose first row ends in 1.
QString TRemoteBindingModel::ParameterTitle(const TControllableParameter& parameter)
{
  // The key names in the titles ("$ShiftKey$") read as the keyboard's.
  QString title = TTranslator::ReplaceTokenVariables(Tr(parameter.Title().toUtf8().constData()));
  // Members of a family are told apart by their number, and the families
  // that start at one member are numbered too so that their rows line up.
  if (parameter.Index() > 0 || parameter.Name() == QLatin1String("MasterSectionFader") ||
      parameter.Name() == QLatin1String("TrackGain"))
    title += QStringLiteral(" %1").arg(parameter.Index() + 1);
  return title;
}

// With the filter on and no edited device nothing passes, so the tree is empty.
bool TRemoteBindingModel::IsParameterShown(const TControllableParameter& parameter) const
{
  return !m_assignedOnly || (m_editedDevice && FindBoundControl(parameter, m_editedDevice));
}

TMidiControl* TRemoteBindingModel::FindBoundControl(const TControllableParameter& parameter,
                                                    const TMidiControlDevice* device) const
{
  if (!device)
    return nullptr;
  // Ids the manager does not find are passed over, and so are controls of other devices: a
  // parameter may be bound on several at once.
  for (int id : parameter.BoundControls())
    if (TMidiControl* control = m_manager.FindControl(id); control && control->Device() == device)
      return control;
  return nullptr;
}

EControlRequirement TRemoteBindingModel::EffectiveValueKind(const TMidiControl& control,
                                                            const TControllableParameter& parameter)
{
  return control.SendsRelativeValues() ? EControlRequirement::kRelativeValues : parameter.ValueKind();
}

// The new node's row is the parent's child count before it is added, so a third child gets row 2,
// and its id is its position in m_nodes. The parent is looked up again after push_back, since
// growing the vector can move the nodes and would leave a reference dangling.
int TRemoteBindingModel::AddNode(int parent, TNode node)
{
  node.parent = parent;
  node.row = int(m_nodes[size_t(parent)].children.size());
  m_nodes.push_back(std::move(node));
  const int id = int(m_nodes.size()) - 1;
  m_nodes[size_t(parent)].children.push_back(id);
  return id;
}

void TRemoteBindingModel::BuildNodes()
{
  m_nodes.clear();
  // The root has to come first: index and rowCount take id 0 for the invalid index, so real rows
  // start at 1.
  m_nodes.push_back({});
  QHash<QString, int> contexts;
  QHash<QString, int> groups;
  for (const auto& parameter : m_manager.Parameters()) {
    // Filtering before a row is made keeps contexts and groups without a shown parameter out of
    // the tree.
    if (!IsParameterShown(*parameter))
      continue;
    int context = contexts.value(parameter->Context(), -1);
    if (context < 0) {
      TNode node;
      node.text = ContextTitle(parameter->Context());
      node.context = parameter->Context();
      context = AddNode(0, node);
      contexts.insert(parameter->Context(), context);
    }
    // The context is part of the key so that a group name used in two contexts gets a row under
    // each.
    const QString groupKey = parameter->Context() + '/' + parameter->Group();
    int group = groups.value(groupKey, -1);
    if (group < 0) {
      TNode node;
      node.text = Tr(parameter->Group().toUtf8().constData());
      group = AddNode(context, node);
      groups.insert(groupKey, group);
    }
    TNode node;
    node.text = ParameterTitle(*parameter);
    node.parameter = parameter.get();
    AddNode(group, node);
  }
}

const TRemoteBindingModel::TNode* TRemoteBindingModel::NodeOf(const QModelIndex& index) const
{
  if (!index.isValid() || index.model() != this || index.internalId() >= m_nodes.size())
    return nullptr;
  return &m_nodes[index.internalId()];
}

TControllableParameter* TRemoteBindingModel::ParameterOf(const QModelIndex& index) const
{
  const TNode* node = NodeOf(index);
  return node ? node->parameter : nullptr;
}

// Walks the nodes one by one, and gives an invalid index for a parameter the filter hides.
QModelIndex TRemoteBindingModel::IndexOf(const TControllableParameter& parameter, int column) const
{
  for (size_t id = 1; id < m_nodes.size(); ++id)
    if (m_nodes[id].parameter == &parameter)
      return createIndex(m_nodes[id].row, column, quintptr(id));
  return QModelIndex();
}

void TRemoteBindingModel::RefreshParameterRow(const QModelIndex& index)
{
  if (!index.isValid())
    return;
  emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
}

QModelIndex TRemoteBindingModel::index(int row, int column, const QModelIndex& parent) const
{
  const size_t parentId = parent.isValid() ? parent.internalId() : 0;
  if (parentId >= m_nodes.size() || row < 0 || column < 0 || column >= columnCount())
    return QModelIndex();
  const std::vector<int>& children = m_nodes[parentId].children;
  if (size_t(row) >= children.size())
    return QModelIndex();
  return createIndex(row, column, quintptr(children[size_t(row)]));
}

QModelIndex TRemoteBindingModel::parent(const QModelIndex& child) const
{
  const TNode* node = NodeOf(child);
  // A context row's parent is the root, id 0, which views know only as the invalid index.
  if (!node || node->parent <= 0)
    return QModelIndex();
  return createIndex(m_nodes[size_t(node->parent)].row, 0, quintptr(node->parent));
}

int TRemoteBindingModel::rowCount(const QModelIndex& parent) const
{
  // By Qt's convention only the first column has children.
  if (parent.isValid() && parent.column() != 0)
    return 0;
  const size_t id = parent.isValid() ? parent.internalId() : 0;
  return id < m_nodes.size() ? int(m_nodes[id].children.size()) : 0;
}

int TRemoteBindingModel::columnCount(const QModelIndex&) const
{
  return m_editedDevice ? kColumnCount : 1;
}

QVariant TRemoteBindingModel::data(const QModelIndex& index, int role) const
{
  const TNode* node = NodeOf(index);
  if (!node)
    return QVariant();
  if (index.column() == kActionColumn) {
    if (role == Qt::DisplayRole)
      return node->text;
    if (role == kIconNameRole && !node->context.isEmpty())
      return ContextIconName(node->context);
    return QVariant();
  }
  if (!node->parameter || role != Qt::DisplayRole)
    return QVariant();
  return BindingData(*node->parameter, index.column());
}

QVariant TRemoteBindingModel::BindingData(const TControllableParameter& parameter, int column) const
{
  // A control is found only when there is an edited device, so the device can be used below
  // without a check of its own.
  const TMidiControl* control = FindBoundControl(parameter, m_editedDevice);
  if (!control)
    return QVariant();
  // The actions at the mouse need a port that lets a controller point.
  if (parameter.HasFlag(Remote::kEditAtMouse) && !m_editedDevice->AllowsEditingAtMouse())
    return QVariant();
  switch (column) {
  case kControlNameColumn:
    return control->Name();
  case kIoColumn:
    return control->Name().isEmpty() ? QVariant() : QVariant(IoText(*control));
  case kMessageColumn:
    return control->Describe();
  // The two condition columns ask for condition 0 and condition 1.
  case kCondition1Column:
  case kCondition2Column:
    return ConditionNames::ConditionText(m_manager, *control, column - kCondition1Column, false).text;
  default:
    return QVariant();
  }
}

QVariant TRemoteBindingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
    return QVariant();
  switch (section) {
  case kActionColumn:
    return TTranslator::ReplaceTokenVariables(Tr("$APP_NAME$ Action"));
  case kControlNameColumn:
    return Tr("Control Name");
  case kIoColumn:
    return Tr("I/O");
  case kMessageColumn:
    return Tr("Message");
  case kCondition1Column:
    return Tr("Cond.1");
  default:
    return Tr("Cond.2");
  }
}

Qt::ItemFlags TRemoteBindingModel::flags(const QModelIndex& index) const
{
  const TNode* node = NodeOf(index);
  if (!node)
    return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Without an edited device these rows are disabled too.
  if (node->parameter && node->parameter->HasFlag(Remote::kEditAtMouse) &&
      !(m_editedDevice && m_editedDevice->AllowsEditingAtMouse()))
    flags &= ~Qt::ItemIsEnabled;
  return flags;
}
