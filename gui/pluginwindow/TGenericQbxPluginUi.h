#pragma once

#include "gui/pluginwindow/TQbxPluginUi.h"

#include <QString>
#include <QVector>

class QLabel;
class QSlider;

// The editor made of standard controls for a version 2 effect that brings
// no editor of its own, or whose user settings ask for this one: a framed
// row per parameter with its name, its value as the effect writes it, its
// unit and a slider. A slider move goes straight to the shared instance,
// which the running element processes with.
class TGenericQbxPluginUi : public TQbxPluginUi
{
  Q_OBJECT

public:
  static constexpr int kSliderRange = 1000;

  TGenericQbxPluginUi(const TPluginRef& ref, const QString& pluginFile, TRefOpcodes* existingSet,
                      int context);

  int RowCount() const { return int(m_rows.size()); }
  QSlider* Slider(int row) const { return m_rows.value(row).slider; }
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
  struct TRow
  {
    int index = 0;
    float value = 0.0f;
    QString name;
    QString unit;
    QLabel* valueLabel = nullptr;
    QSlider* slider = nullptr;
  };
  void Display(int row, bool updateControls);

  QVector<TRow> m_rows;
};
