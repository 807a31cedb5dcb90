#pragma once

#include <QFrame>
#include <QString>

class QHBoxLayout;
class QToolButton;
class TActionRegistry;
class TLabelWithPixmapBackground;
class TPresetBox;
class TTransportToolButton;

// The controls of the transport bar in their order: the preset box, the
// extension (skip, pre-roll, post-roll; play range, play from anchor, play
// until anchor), the extension toggle, the playback buttons and the time
// display. All behaviour belongs to the bar, which wires the controls.
class Ui_TransportBar : public QFrame
{
  Q_OBJECT
public:
  explicit Ui_TransportBar(QWidget* parent);

  // Builds the form; the registry gives the commands' help texts and the
  // extension command.
  void Setup(TActionRegistry* registry);

  TTransportToolButton* CreateTransportButton(const QString& icon, int colorGroup);
  void SetUpTimeDisplay(QWidget* parent);
  void UpdateExtensionToggleIcon();
  // Wide enough for any time text; also the preset box's width.
  static int GetTimeDisplayWidth();

  // Shows or hides the preset box and both extension groups together.
  void SetExtensionVisible(bool visible);
  // The width the shown extension adds before the toggle; 0 while it is hidden.
  int ExtensionWidth() const;

  TPresetBox* m_presetBox = nullptr;
  TLabelWithPixmapBackground* m_timeDisplay = nullptr;
  QHBoxLayout* m_mainLayout = nullptr;
  QWidget* m_firstExtensionGroup = nullptr;
  QWidget* m_secondExtensionGroup = nullptr;
  TTransportToolButton* m_extendButton = nullptr;
  TTransportToolButton* m_toStartButton = nullptr;
  TTransportToolButton* m_toEndButton = nullptr;
  TTransportToolButton* m_previousAnchorButton = nullptr;
  TTransportToolButton* m_nextAnchorButton = nullptr;
  TTransportToolButton* m_loopButton = nullptr;
  TTransportToolButton* m_stopButton = nullptr;
  TTransportToolButton* m_playButton = nullptr;
  TTransportToolButton* m_recordButton = nullptr;
  TTransportToolButton* m_skipButton = nullptr;
  TTransportToolButton* m_preRollButton = nullptr;
  TTransportToolButton* m_postRollButton = nullptr;
  TTransportToolButton* m_playTillAnchorButton = nullptr;
  TTransportToolButton* m_playFromAnchorButton = nullptr;
  TTransportToolButton* m_playRangeButton = nullptr;
  QString m_loopIconName;
  QString m_playIconName;
  QString m_nextAnchorIconName;
  const int m_loopPopupMode;
  const int m_controlHeight;
  const int m_buttonWidth;
  const int m_narrowButtonWidth;
  const int m_iconSize;
  const int m_groupSpacing;

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // Tool tip, what's-this and status text of the command.
  void SetCommandHelp(QToolButton* button, const char* command) const;

  TActionRegistry* m_registry = nullptr;
};
