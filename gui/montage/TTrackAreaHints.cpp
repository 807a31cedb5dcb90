/*
 * Puts text on the view's information line and remembers the last one, so that a repeat is not
 * sent again. The zone, position, length and range hints build their texts and pass them to
 * ShowHint, which renders them. A text that starts with "{I}" can go stale when the montage
 * changes, so RefreshAfterChange posts one deferred refresh, which replaces it with the hint for
 * the zone under the pointer.
 */
#include "gui/montage/TTrackAreaHints.h"

#include "gui/appkit/TMouseObserver.h"
#include "gui/montage/HintLine.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

void TTrackAreaHints::ShowZoneHint(const TMouseZone& zone, Qt::KeyboardModifiers keys)
{
  TMontageView* view = m_area.GetView();
  if (!InfoLineShown()) {
    if (view)
      view->ShowStatusMessage(QString());
    return;
  }
  ShowHint(ZoneLegend(zone, keys, m_area.GetMontage()->HasSelection()));
}

void TTrackAreaHints::ShowHint(const QString& text)
{
  TMontageView* view = m_area.GetView();
  if (!InfoLineShown() || !view || text == m_lastHint)
    return;
  m_lastHint = text;
  view->ShowStatusMessage(RenderLegend(text));
}

void TTrackAreaHints::RefreshInformationHint()
{
  // Dropped before the early returns, or one refresh with nothing to do would block later ones.
  m_refreshPosted = false;
  TMontageView* view = m_area.GetView();
  if (!view || m_area.MouseObserver()->HasAction() || !m_lastHint.startsWith(QLatin1String("{I}")))
    return;
  const QPoint pointer = m_area.mapFromGlobal(QCursor::pos());
  if (!m_area.rect().contains(pointer) || !m_area.GetLayout() || !m_area.GetMontage()) {
    // Forgotten together with the message, or ShowHint would take the same text for a repeat and
    // leave the line empty.
    m_lastHint.clear();
    view->ShowStatusMessage(QString());
    return;
  }
  const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
  ShowZoneHint(m_area.GetMouseZone(pointer, false, keys), keys);
}

void TTrackAreaHints::ShowPositionHint(const QString& label, frame_t position)
{
  if (InfoLineShown())
    ShowHint(QStringLiteral("{I}  %1 %2")
                 .arg(label, m_area.GetMontage()->GetRulerFormat().FormatPosition(position, true)));
}

void TTrackAreaHints::ShowLengthHint(const QString& label, frame_t length)
{
  if (InfoLineShown())
    ShowHint(
        QStringLiteral("{I}  %1 %2").arg(label, m_area.GetMontage()->GetRulerFormat().FormatLength(length)));
}

void TTrackAreaHints::ShowRangeHint(const QString& label, const QString& label2, frame_t start,
                                    frame_t length)
{
  if (!InfoLineShown())
    return;
  const TTimeFormat& format = m_area.GetMontage()->GetRulerFormat();
  // The end is computed: start 100 and length 50 show positions 100 and 150, then the length 50.
  ShowHint(QStringLiteral("{I}  %1 %2 %3%4%5%6)")
               .arg(label, format.FormatPosition(start, true), label2,
                    format.FormatPosition(start + length, true),
                    QCoreApplication::translate("AudioMontage", " (Length: "), format.FormatLength(length)));
}

void TTrackAreaHints::RefreshAfterChange()
{
  TMontageView* view = m_area.GetView();
  if (!m_refreshPosted && !m_area.MouseObserver()->HasAction() && view &&
      m_lastHint.startsWith(QLatin1String("{I}"))) {
    // Several changes in a row post one refresh. The zero timer runs it from the event loop, and
    // with the area as context it is dropped if the area is destroyed first.
    m_refreshPosted = true;
    QTimer::singleShot(0, &m_area, [this] { RefreshInformationHint(); });
  }
}
