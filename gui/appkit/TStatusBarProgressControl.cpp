/*
 * Creates a progress bar on demand and switches it between indeterminate and measured. Init must
 * come before the first busy Reset, or no bar is made.
 */
#include "gui/appkit/TStatusBarProgressControl.h"

#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

void TStatusBarProgressControl::Init(QStatusBar* statusBar)
{
  m_statusBar = statusBar;
}

void TStatusBarProgressControl::Reset(bool busy, int editingType)
{
  m_busy = busy;
  m_editingType = editingType;
  // Most views never run a long operation: the bar is made when one starts.
  if (busy && !m_bar && m_statusBar) {
    m_bar = new QProgressBar(m_statusBar);
    m_bar->setMaximumWidth(120);
    m_bar->setMaximumHeight(12);
    m_bar->setTextVisible(false);
    m_statusBar->addWidget(m_bar);
  }
  if (!m_bar)
    return;
  // An empty range makes the bar indeterminate and wipes the progress of an earlier run.
  m_bar->setRange(0, 0);
  m_bar->setVisible(busy);
}

void TStatusBarProgressControl::SetProgress(double fraction)
{
  if (!m_bar || !m_busy)
    return;
  m_bar->setRange(0, 1000);
  // The fraction counts in thousandths: 0.25 gives 250, and 1.7 is clamped to 1000.
  m_bar->setValue(int(std::clamp(fraction, 0.0, 1.0) * 1000));
}
