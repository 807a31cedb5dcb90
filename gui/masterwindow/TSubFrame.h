#pragma once

#include <QFrame>
#include <QToolButton>

namespace MasterSection {

// The header of a pane: a full-width button with the pane's title that
// folds and unfolds it, coloured after the pane's state, with room for a
// small side button (a bypass or on/off switch) at its right end.
class TSubFrameHeader : public QToolButton
{
public:
  explicit TSubFrameHeader(QWidget* parent = nullptr);

  // Null only clears it.
  void AttachSideButton(QWidget* button);
  QWidget* SideButton() const { return m_sideButton; }
  // The pane's state code: 0 nothing to show, 1 active, 2 and 3 the
  // resampler's states, 4 all present bypassed.
  void SetState(int code);
  int State() const { return m_state; }
  // The group colour of a state code; -1 for codes above 4.
  static int GroupColourOf(int code);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  static constexpr int kHeight = 22;
  QWidget* m_sideButton = nullptr;
  int m_state = 0;
};

// A pane of the master-section frame: a header and a content that folds.
// The pane is also shown or hidden as a whole, or hidden for good.
class TSubFrame : public QFrame
{
  Q_OBJECT

public:
  explicit TSubFrame(QWidget* parent = nullptr);

  void SetParts(TSubFrameHeader* header, QWidget* content);
  TSubFrameHeader* Header() const { return m_header; }
  QWidget* Content() const { return m_content; }
  void SetExpanded(bool expanded);
  bool IsExpanded() const { return m_expanded; }
  void SetPaneVisible(bool visible);
  bool IsPaneVisible() const { return m_visible; }
  void HideForGood();
  bool IsHiddenForGood() const { return m_hiddenForGood; }

signals:
  void SignalVisible(bool state);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_expanded = true;
  TSubFrameHeader* m_header = nullptr;
  QWidget* m_content = nullptr;
  bool m_hiddenForGood = false;
  bool m_visible = false;
};

// The colour a state group colour is drawn in.
QColor GroupColour(int groupColour);

} // namespace MasterSection
