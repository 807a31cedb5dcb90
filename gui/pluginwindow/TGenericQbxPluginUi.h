#pragma once

#include "gui/pluginwindow/TQbxPluginUi.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

// The editor made of standard controls for a plug-in of the standard that
// brings no editor of its own, or whose user settings ask for this one: a
// framed row per parameter with its name, its value as the plug-in writes
// it, its unit and a control. A version 2 effect gets a slider per
// parameter; a version 3 plug-in's stepped parameters become a check box,
// a pair of radio buttons, a list box or a stepped slider. A change goes
// straight to the plug-in, which the running element processes with.
class TGenericQbxPluginUi : public TQbxPluginUi
{
  Q_OBJECT

public:
  static constexpr int kSliderRange = 1000;

  static constexpr int kMostListedSteps = 25;

  TGenericQbxPluginUi(const TPluginRef& ref, const QString& pluginFile, TRefOpcodes* existingSet,
                      int context);
  // A version 3 plug-in, held by its element (not owned).
  TGenericQbxPluginUi(const TPluginRef& ref, TQbx3Plugin* plugin, int context);

  int RowCount() const { return int(m_rows.size()); }
  QSlider* Slider(int row) const { return m_rows.value(row).slider; }
  QCheckBox* CheckBox(int row) const { return m_rows.value(row).checkBox; }
  QComboBox* ListBox(int row) const { return m_rows.value(row).listBox; }
  QRadioButton* OnButton(int row) const { return m_rows.value(row).onButton; }
  QString NameOf(int row) const { return m_rows.value(row).name; }
  QString ValueTextOf(int row) const;
  // Reads every value back from the effect (after a program was loaded).
  void ReadAllValues();

  // TPluginEditorHost
  bool PrepareView(int* resizeMode, bool* embedNative) override { return true; }
  void BuildPluginView(void* parent, QSize* size, void** nativeView, void** handler, bool embedNative,
                       const QPoint& screenPos) override;
  void DestroyPluginView() override;
  QSize GetViewSize() override;
  QSize FilterViewSize(const QSize& size) override { return size; }
  void OnWindowPaint() override {}
  void OnWindowMousePress(int, int) override {}
  void OnWindowChange(QWidget*, QEvent*) override {}
  bool ExecPresetMenu(int slotIndex, QWidget* parent, const QRect* buttonRect) override;
  void RestoreState(TRefOpcodes* parameters) override;
  void OnUpdatedParameter(int index, double value) override;

public slots:
  void _ValueChanged(int row) override;

private:
  // One row per parameter the plug-in's controller shows.
  void AddQbx3Rows(TQbx3Plugin& plugin);

  struct TRow
  {
    int index = 0;
    QByteArray id; // version 3: the parameter's id
    int steps = 0; // version 3: 0 continuous
    double value = 0.0;
    QString name;
    QString unit;
    QLabel* valueLabel = nullptr;
    QSlider* slider = nullptr;
    QCheckBox* checkBox = nullptr;
    QRadioButton* offButton = nullptr;
    QRadioButton* onButton = nullptr;
    QComboBox* listBox = nullptr;
  };
  void Display(int row, bool updateControls);
  QString Qbx3Text(const TRow& row, double normalized, const QString& fallback) const;
  // Builds the row's control into its frame's box.
  void AddControl(int r, QFrame* frame, QHBoxLayout* box);

  QVector<TRow> m_rows;
};
