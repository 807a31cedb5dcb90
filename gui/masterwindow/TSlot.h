#pragma once

#include "engine/master/MasterSectionSlots.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QMimeData;
class QToolButton;

namespace MasterSection {

// One row of the master section's plug-in area, standing for one slot:
// the name of its plug-in, the add/options button that opens the slot's
// plug-in menu, solo and bypass switches. A plug-in is dragged onto
// another row of the same kind to move it, or out of the window to remove
// it. The resampling row shows the resampling state instead. The row
// keeps no plug-in state: it reads the master section and asks it for
// every change. It builds its widgets when it is given its object name,
// whose prefix gives its kind.
class TSlot : public QWidget
{
  Q_OBJECT

public:
  enum EKind
  {
    kUnknownRow = 0,
    kEffectRow = 1,
    kResamplingRow = 2,
    kFinalRow = 3,
    kPlaybackRow = 4
  };
  enum ERowState
  {
    kNormalRow = 0,
    kAddRow = 2
  };

  explicit TSlot(QWidget* parent = nullptr);

  void SetSlotIndex(slotIndex_t slot);
  slotIndex_t SlotIndex() const { return m_slot; }
  EKind Kind() const { return m_kind; }
  int MenuKind() const { return m_menuKind; }
  void SetRowState(int state);
  int RowState() const { return m_rowState; }
  void SetExternalBypassButton(QAbstractButton* button);
  void SetFocused(bool on);
  bool IsFocused() const;
  void SetWindowWasVisible(bool visible) { m_windowWasVisible = visible; }
  // Follows the master section's changes once it exists.
  void AttachToMaster();
  // The resampling row's rate; below 1 the last chosen one.
  void SetSampleRate(int rate);

  void ShowPluginMenu(const QRect& place = QRect());
  void ShowPresetMenu(const QRect& place = QRect());
  void RemovePlugin();
  void ToggleWindowShading();
  // 0 empty, 1 holds a plug-in, 2 its plug-in is shown, 3 the master
  // section is off: the look the row paints.
  int ImageIndex() const;

  QLabel* NameLabel() const { return m_label; }
  QToolButton* AddButton() const { return m_addButton; }
  QToolButton* SoloButton() const { return m_soloButton; }
  QToolButton* BypassButton() const { return m_bypassButton; }
  QToolButton* PreferredRateButton() const { return m_preferredRateButton; }
  QComboBox* RateCombo() const { return m_rateCombo; }

  // The drag format of a slot index; only drags of this program count.
  static const QString& DragFormat();

signals:
  void SignalShowTab(slotIndex_t slot);
  void SignalFocusedSlot(slotIndex_t slot);

public slots:
  void _UpdateControls();
  void _Bypass(bool on);
  void _Solo(bool on);
  void _Monitor(bool on);
  void _Lock(bool on);
  void _Activate(bool on);
  void _Show();
  void _ToggleVisibility();
  void _OnOff(bool on);
  // Moves the plug-in of the slot the data names to this row's slot.
  void _Drop(const QMimeData* data);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QSize minimumSizeHint() const override;

private:
  // The frame drawn over the focused row; the mouse goes through it.
  class TSlotFocus : public QWidget
  {
  public:
    explicit TSlotFocus(QWidget* row);

  protected:
    void paintEvent(QPaintEvent* event) override;
  };

  void Build();
  void SetHoverButtonsVisible(bool visible);
  void UpdateLabelText();
  void SetAddButtonIcon(bool addRow);
  bool HasPlugin() const;
  bool IsShown() const;
  void StartDrag();
  bool AcceptsDrop(const QDropEvent* event) const;

  EKind m_kind = kUnknownRow;
  int m_menuKind = 1;
  slotIndex_t m_slot = kNoSlot;
  int m_rowState = kNormalRow;
  TSlotFocus* m_focus = nullptr;
  bool m_masterOn = true;
  bool m_windowWasVisible = false;
  bool m_built = false;
  bool m_attached = false;
  QString m_pluginName;
  QPoint m_pressPosition;
  bool m_pressed = false;
  QLabel* m_label = nullptr;
  QToolButton* m_presetButton = nullptr;
  QToolButton* m_addButton = nullptr;
  QToolButton* m_soloButton = nullptr;
  QToolButton* m_bypassButton = nullptr;
  QToolButton* m_preferredRateButton = nullptr;
  QComboBox* m_rateCombo = nullptr;
  QPointer<QAbstractButton> m_externalBypass;
  // What the add button's icon was last made for.
  struct TAddButtonLook
  {
    bool addRow = false;
    QSize iconSize;
    QRgb normal = 0;
    QRgb disabled = 0;
    bool operator==(const TAddButtonLook& other) const
    {
      return addRow == other.addRow && iconSize == other.iconSize && normal == other.normal &&
             disabled == other.disabled;
    }
  };
  std::optional<TAddButtonLook> m_addButtonLook;
};

} // namespace MasterSection
