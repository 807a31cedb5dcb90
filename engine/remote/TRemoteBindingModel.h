#pragma once

#include "engine/remote/RemoteControlTypes.h"

#include <QAbstractItemModel>

#include <vector>

class TControllableParameter;
class TMidiControl;
class TMidiControlDevice;
class TRemoteControlManager;

// The tree of every controllable parameter (contexts, their groups, the
// parameters) with, for the device being edited, the control bound to each
// parameter: its name, direction, message and two conditions. Without an
// edited device only the parameters show; with the assigned-only filter
// only the parameters the device drives. The tree is rebuilt on every
// reset, as the filter follows the bindings.
class TRemoteBindingModel : public QAbstractItemModel
{
  Q_OBJECT
public:
  enum EColumn
  {
    kActionColumn = 0,
    kControlNameColumn,
    kIoColumn,
    kMessageColumn,
    kCondition1Column,
    kCondition2Column,
    kColumnCount,
  };
  // The icon a context row shows, by name; the views turn it into a picture.
  static constexpr int kIconNameRole = Qt::UserRole + 1;

  explicit TRemoteBindingModel(TRemoteControlManager& manager, QObject* parent = nullptr);
  ~TRemoteBindingModel() override;

  TMidiControlDevice* EditedDevice() const { return m_editedDevice; }
  void SetEditedDevice(TMidiControlDevice* device);
  bool ShowsAssignedParametersOnly() const { return m_assignedOnly; }
  void ShowAssignedParametersOnly(bool on);
  // Rebuilds the tree after bindings changed under the filter.
  void Rebuild();

  TControllableParameter* ParameterOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const TControllableParameter& parameter, int column = 0) const;
  void RefreshParameterRow(const QModelIndex& index);

  bool IsParameterShown(const TControllableParameter& parameter) const;
  // The first control of the device, in the order of the parameter's bound
  // controls, that the manager knows.
  TMidiControl* FindBoundControl(const TControllableParameter& parameter,
                                 const TMidiControlDevice* device) const;
  // Relative values when the control sends them, else the parameter's own.
  static EControlRequirement EffectiveValueKind(const TMidiControl& control,
                                                const TControllableParameter& parameter);

  static QString ContextTitle(const QString& context);
  static QString ContextIconName(const QString& context);
  // The row text of a parameter: its title, numbered for families.
  static QString ParameterTitle(const TControllableParameter& parameter);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  struct TNode
  {
    QString text;
    QString context; // set on context rows, for their icon
    TControllableParameter* parameter = nullptr;
    int parent = -1;
    int row = 0;
    std::vector<int> children;
  };

  void BuildNodes();
  int AddNode(int parent, TNode node);
  const TNode* NodeOf(const QModelIndex& index) const;
  QVariant BindingData(const TControllableParameter& parameter, int column) const;

  TRemoteControlManager& m_manager;
  TMidiControlDevice* m_editedDevice = nullptr;
  bool m_assignedOnly = false;
  // Node 0 is the invisible root.
  std::vector<TNode> m_nodes;
};
