// The montage view's own look: the dark strips behind the scroll bars and
// their small buttons, the buttons' icons tinted for them, and the corner
// above the track headers in the ruler's colour.
#include "framework/appkit/ModernStyleData.h"
#include "gui/montage/TMontageView.h"
#include "gui/waveview/WaveViewIcons.h"

#include <QBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QToolButton>
#include <QVariant>

void TMontageView::ApplyStripStyle()
{
  QPalette palette = m_corner->palette();
  palette.setColor(QPalette::All, QPalette::Window,
                   ModernStyleData::Color(ModernStyleData::kRulerBackground));
  m_corner->setPalette(palette);
  // Light on the dark strips; black under the pointer, where the raised
  // button is light.
  const QColor tint = ModernStyleData::Palette().color(QPalette::Window);
  for (QToolButton* button : std::as_const(m_smallButtons)) {
    // The untinted image stays with the button, so a new style tints the
    // original again rather than the tinted copy.
    if (!button->property("_montage_PlainIcon").isValid())
      button->setProperty("_montage_PlainIcon", button->icon());
    const QIcon plain = button->property("_montage_PlainIcon").value<QIcon>();
    if (!plain.isNull()) {
      button->setIcon(WaveViewTintedIcon(plain, tint, true));
    } else {
      // A button without its image shows a short glyph, in the same colour.
      QPalette glyph = button->palette();
      glyph.setColor(QPalette::Active, QPalette::ButtonText, tint);
      glyph.setColor(QPalette::Inactive, QPalette::ButtonText, tint);
      button->setPalette(glyph);
    }
    button->setProperty("_zid_GroupColor", 1);
  }
}

void TMontageView::paintEvent(QPaintEvent* event)
{
  TAudioObjectWidget::paintEvent(event);
  QPainter painter(this);
  const QBrush dark = ModernStyleData::Palette().brush(QPalette::Dark);
  for (const QLayout* strip :
       {static_cast<QLayout*>(m_verticalStrip), static_cast<QLayout*>(m_horizontalStrip)})
    painter.fillRect(strip->geometry(), dark);
}

void TMontageView::changeEvent(QEvent* event)
{
  TAudioObjectWidget::changeEvent(event);
  if (event->type() == QEvent::StyleChange)
    ApplyStripStyle();
}
