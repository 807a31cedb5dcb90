#pragma once

#include "engine/meters/IMeterPane.h"

#include "gui/meters/TPixmapCache.h"

#include <QByteArray>
#include <QWidget>

#include <atomic>

class TAbstractAudioMeter;

// The drawing widget of a meter: it paints only while its engine follows a
// source, under the engine's analysis lock; it keeps its background in a
// cache, computes its layout lazily and turns between horizontal (0) and
// vertical (1). In a floating window it remembers the window's geometry per
// channel-group count. Orientation 2 means "the native one" when given at
// construction and is ignored when asked for later.
class TMeterPane : public QWidget, public IMeterPane
{
  Q_OBJECT
public:
  TMeterPane(QWidget* parent, int nativeOrientation, TAbstractAudioMeter* meter, int orientation);
  ~TMeterPane() override;

  TAbstractAudioMeter* Meter() const { return m_meter; }
  int Orientation() const { return m_orientation; }
  int NativeOrientation() const { return m_nativeOrientation; }
  virtual void SetOrientation(int orientation);

  // IMeterPane
  void RequestRepaint() override { update(); }
  void ThreadSafeUpdate() override;
  bool IsReady() const override { return m_ready; }
  void SetLayoutDirty() override { m_layoutDirty.store(true); }
  void TrackFloatingGeometry(bool& formatChanged) override;

  void GetSettings(QByteArray* out, int count) const;
  void SetSettings(const QByteArray* in, int count);

public slots:
  void _AutoSetOrientation();

protected:
  virtual void UpdateSizePolicy() = 0;
  virtual void UpdateLayout() = 0;
  virtual void OnSizeChanged(const QSize&) {}
  virtual bool UsesBackgroundCache() const { return true; }
  virtual void PaintBackground(QPainter& painter) = 0;
  virtual void PaintContent(QPainter& painter) = 0;

  void SetReady(bool ready) { m_ready = ready; }
  void SetBackgroundDirty() { m_backgroundCache.SetDirty(); }
  // Free for a subclass's own pixmap.
  TPixmapCache& SecondCache() { return m_secondCache; }
  // Whether the long axis runs across the widget's height.
  bool IsRotated() const { return m_orientation != m_nativeOrientation; }
  // Turns the painter so that the native frame is drawn rotated.
  void RotatePainter(QPainter& painter) const;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Sizes the background cache to the widget and has PaintBackground draw
  // into it when it must be drawn again.
  void PrepareBackgroundCache();

  TAbstractAudioMeter* m_meter;
  QByteArray m_geometry[2];
  bool m_ready = false;
  TPixmapCache m_backgroundCache;
  TPixmapCache m_secondCache;
  int m_nativeOrientation;
  int m_orientation;
  std::atomic<bool> m_layoutDirty{false};
};
