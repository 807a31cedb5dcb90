#pragma once

class QToolButton;
class QVBoxLayout;
class QWidget;
class TMontage;
class TScrollBar;

// One of the montage view's small buttons beside the scroll bars: its icon,
// or the fallback text where there is none, and its tool tip.
QToolButton* MontageSmallButton(QWidget* parent, const char* name, const char* image, const char* fallback,
                                const char* tooltip);

// The six buttons beside the vertical scroll bar that choose how many and
// which tracks the view shows; each is enabled only where it would change
// what is shown. The view connects their clicks.
struct TTrackButtons
{
  QToolButton* zoomIn = nullptr; // fewer tracks
  QToolButton* zoomOut = nullptr;
  QToolButton* up = nullptr;
  QToolButton* upDown = nullptr;
  QToolButton* down = nullptr;
  QToolButton* only = nullptr;

  // Made into the strip, in their order.
  void Build(QWidget& parent, QVBoxLayout& strip);
  // From the shown tracks (the scroll bar's page and position) and the focused one.
  void Update(const TMontage& montage, const TScrollBar& vertical);
};
