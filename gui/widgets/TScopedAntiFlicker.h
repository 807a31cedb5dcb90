#pragma once

#include <QPointer>
#include <QWidget>

// Holds back the painting of a widget while its content is replaced (one
// child deleted, another made), so that the user sees no empty frame in
// between; the widget paints once when the guard ends.
class TScopedAntiFlicker
{
public:
  explicit TScopedAntiFlicker(QWidget* widget) : m_widget(widget)
  {
    if (m_widget && m_widget->updatesEnabled())
      m_widget->setUpdatesEnabled(false);
    else
      m_widget = nullptr; // an outer guard holds it already
  }
  ~TScopedAntiFlicker()
  {
    if (m_widget) {
      m_widget->setUpdatesEnabled(true);
      m_widget->update();
    }
  }
  TScopedAntiFlicker(const TScopedAntiFlicker&) = delete;
  TScopedAntiFlicker& operator=(const TScopedAntiFlicker&) = delete;

private:
  QPointer<QWidget> m_widget;
};
