#pragma once

#include "framework/appkit/TDisplayNotifier.h"
#include "model/montage/EMontageChange.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QLabel;
class QToolButton;
class TMontage;
class TMontageView;
class TTrackLayout;

// The column left of the track area with one header per visible track row:
// fold, mute and solo buttons, the track number (which opens the track
// menu), an effects button and a level meter; tracks that hold no audio
// show their kind instead. A click on a header focuses its track, a right
// click opens the track menu, a double click renames the track. The headers
// follow the track layout they share with the track area and the montage's
// changes. While the montage plays, the meters show the peaks of what each
// track plays now and fall back when it stops. Main thread.
class TTrackHeaders : public QWidget, public IDisplaySubscriber
{
  Q_OBJECT
public:
  // The buttons of one header.
  enum EButton
  {
    kFold = 0,
    kMute = 1,
    kSolo = 2,
    kNumber = 3,
    kEffects = 5
  };
  static constexpr int kButtonWidth = 14;
  static constexpr int kMeterWidth = 10;
  static constexpr int kMinimumWidth = 53;

  explicit TTrackHeaders(QWidget* parent);
  ~TTrackHeaders() override;

  void Attach(TTrackLayout* layout, TMontage* montage, TMontageView* view);
  // The buttons made again from the layout's rows.
  void Rebuild();
  // The header control of a track (none: the track has no such button or row).
  QAbstractButton* FindButton(int track, EButton button) const;
  QLabel* KindLabel(int track) const;
  // The header rectangle of a row, in this widget.
  QRect HeaderRect(int row) const;
  void OpenTrackMenu(int track);
  // The meter level of a track (0 to 1), which decays at every paint.
  void SetMeterLevel(int track, double level);
  double MeterLevel(int track) const;

  // A change of one track shows in its header; any change of the montage
  // or a clip gesture repaints the headers.
  void FollowTrackChange(EMontageChange change, int track);
  // IDisplaySubscriber: the meters are redrawn while they move.
  void OnDisplayNotification(int rate) override;
  // The display's ticks are taken while the montage plays or a meter still
  // shows a level (a playback started, a level was set).
  void WatchMeters();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  struct THeader
  {
    int track;
    QRect rect;
    QPointer<QAbstractButton> buttons[6];
    QPointer<QLabel> kind;
  };
  // The row under y (the first takes what is above it, the last what is below).
  int RowAt(int y) const;
  int OffsetToArea() const;
  // What the buttons are built from; a change rebuilds them.
  std::vector<int> LayoutSignature() const;
  QToolButton* MakeButton(const QRect& rect, const QString& text, bool checkable);
  void BuildHeader(THeader& header);
  // Raises the meters to the peaks the playback has reached.
  void FeedMetersFromPlayback();

  TTrackLayout* m_layout = nullptr;
  TMontage* m_montage = nullptr;
  QPointer<TMontageView> m_view;
  std::vector<THeader> m_headers;
  std::vector<int> m_signature;
  std::vector<double> m_levels;
  bool m_metersMoving = false;
};
