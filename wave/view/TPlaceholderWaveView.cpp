/*
 * Shows a wave document's title, channel count, sample rate and length as centred text.
 * Construction and each document update go through UpdateCaption, which refreshes the base class
 * caption and the text together.
 */
#include "wave/view/TPlaceholderWaveView.h"

#include "wave/TWave.h"

#include <QLabel>
#include <QVBoxLayout>

TPlaceholderWaveView::TPlaceholderWaveView(TWave* document, QWidget* parent)
    : TView(document, parent), m_text(new QLabel(this))
{
  setObjectName(QStringLiteral("PlaceholderWaveView"));
  m_text->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text);
  UpdateCaption();
}

void TPlaceholderWaveView::OnUpdate(int code, qint64 first, qint64 last, bool flag)
{
  UpdateCaption();
  TView::OnUpdate(code, first, last, flag);
}

void TPlaceholderWaveView::UpdateCaption()
{
  TView::UpdateCaption();
  const auto* wave = qobject_cast<const TWave*>(GetDocument());
  // GetDocument() may give null or a document of another type; the label then keeps the text it
  // had.
  if (!wave)
    return;
  m_text->setText(tr("%1\n%2 channels, %3 Hz, %4 samples")
                      .arg(wave->GetTitle())
                      .arg(wave->GetChannelCount())
                      .arg(wave->GetSampleRate())
                      .arg(wave->GetLength()));
}
