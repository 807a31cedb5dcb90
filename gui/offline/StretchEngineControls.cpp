/*
 * Builds and fills the widgets that choose a stretch engine, its mode and quality, and shows or
 * hides the rhythm controls to match. The choices travel as item data, not as text or index, so
 * the titles can be translated freely. Combos are filled with their signals blocked, so filling
 * triggers no change handlers. The fill functions append without clearing, so a combo that is
 * filled again must be emptied first.
 */
#include "gui/offline/StretchEngineControls.h"

#include "gui/appkit/TDecimalNumberEditControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Audio", text);
}

// True only for a current entry whose data is 0. The count is tested first because an empty combo
// has no data, and an invalid variant also converts to 0. The one entry FillStretchEngineCombo
// adds carries 1, so with it the answer is false.
bool IsEngineZero(const QComboBox& engine)
{
  return engine.count() > 0 && engine.currentData().toInt() == 0;
}

} // namespace

// Either combo may be null and is then skipped, which lets a caller refill the quality alone.
void FillStretchModeCombos(QComboBox* mode, QComboBox* quality)
{
  if (mode) {
    const QSignalBlocker blocker(mode);
    const char* const titles[] = {"Auto/Preview",
                                  "Time Localization ++ (Instruments, Voices)",
                                  "Time Localization +",
                                  "Average Time/Frequency Localization",
                                  "Frequency Localization +",
                                  "Frequency Localization ++ (Complex Mixes)"};
    const char* const helps[] = {
        "The automatic trade-off for real-time or preview use: the fastest, not always the best.",
        "Full time localization, good for single instruments and solo voices.",
        "Emphasis on time localization: try it when the previous mode gives echo artifacts.",
        "Halfway between time and frequency: the best setting for general-purpose signals.",
        "Emphasis on frequency localization, good for classical music.",
        "The highest frequency localization: it may fail on material with many sharp attack transients, "
        "but can do well on less percussive material."};
    QString help;
    for (int i = 0; i < 6; ++i) {
      // The item data runs from 200 for the first title to 205 for the last, so the order of the
      // titles decides the value each one stands for. Titles and helps are paired by index and
      // must stay in step.
      mode->addItem(Tr(titles[i]), 200 + i);
      help += QStringLiteral("<p><b>%1</b>: %2</p>").arg(Tr(titles[i]).toHtmlEscaped(), Tr(helps[i]));
    }
    mode->setWhatsThis(help);
  }
  if (quality) {
    const QSignalBlocker blocker(quality);
    quality->addItem(Tr("Quick Process"), 0);
    quality->addItem(Tr("Standard Quality"), 1);
    quality->setWhatsThis(
        Tr("Select whether you want to favour speed of processing or quality of processing."));
  }
}

// The parent owns the widgets; the returned struct only points to them. Engine, mode and envelope
// box start hidden, and the mode combo is left empty for the caller to fill. The rhythm controls
// are not hidden here; that depends on the engine and is settled by the two functions at the end.
TStretchEngineWidgets AddStretchEngineControls(QWidget* parent, QLayout* layout, const QString& envelopeText)
{
  TStretchEngineWidgets w;
  w.engine = new QComboBox(parent);
  w.engine->setObjectName(QStringLiteral("m_engine"));
  FillStretchEngineCombo(w.engine);
  w.engine->hide();
  w.engineMode = new QComboBox(parent);
  w.engineMode->setObjectName(QStringLiteral("m_engineMode"));
  w.engineMode->hide();
  w.labelRhythmAccuracy = new QLabel(Tr("Rhythm Accuracy"), parent);
  w.labelRhythmAccuracy->setObjectName(QStringLiteral("m_labelRhythmAccuracy"));
  w.rhythmAccuracy = new TDecimalNumberEditControl(parent);
  w.rhythmAccuracy->setObjectName(QStringLiteral("m_rhythmAccuracy"));
  w.rhythmAccuracy->SetMinMax(-5, 5);
  w.quantizeStretch = new QCheckBox(Tr("Audio Quantize"), parent);
  w.quantizeStretch->setObjectName(QStringLiteral("m_quantizeStretch"));
  w.useEnvelope = new QCheckBox(envelopeText, parent);
  w.useEnvelope->setObjectName(QStringLiteral("m_useEnvelope"));
  w.useEnvelope->setIcon(QIcon(QStringLiteral(":/icons/envelope_gain 16.png")));
  w.useEnvelope->hide();
  // The casts give the list one element type, without which the loop could not deduce it. The
  // order here is the order in the layout.
  for (QWidget* widget :
       {static_cast<QWidget*>(w.engine), static_cast<QWidget*>(w.engineMode),
        static_cast<QWidget*>(w.labelRhythmAccuracy), static_cast<QWidget*>(w.rhythmAccuracy),
        static_cast<QWidget*>(w.quantizeStretch), static_cast<QWidget*>(w.useEnvelope)})
    layout->addWidget(widget);
  return w;
}

void FillStretchEngineCombo(QComboBox* engine)
{
  const QSignalBlocker blocker(engine);
  engine->addItem(QStringLiteral("ZTX processor"), 1);
}

void NewSelectedStretchEngine(const QComboBox& engine, QComboBox& quality, QLabel& rhythmLabel,
                              QWidget& rhythmAccuracy, QCheckBox& quantize)
{
  // Kept before the clear, which resets the current index.
  const int index = quality.currentIndex();
  {
    const QSignalBlocker blocker(&quality);
    quality.clear();
  }
  FillStretchModeCombos(nullptr, &quality);
  {
    const QSignalBlocker blocker(&quality);
    // The old choice is restored within the new entries: with two of them, index 1 stays 1, while
    // -1 from an empty combo becomes 0.
    quality.setCurrentIndex(qBound(0, index, quality.count() - 1));
  }
  const bool zero = IsEngineZero(engine);
  rhythmLabel.setVisible(zero);
  rhythmAccuracy.setVisible(zero);
  quantize.setVisible(zero);
}

void EnableStretchRhythmAccuracy(const QComboBox& engine, const QComboBox& quality, QLabel& rhythmLabel,
                                 QWidget& rhythmAccuracy)
{
  const bool zero = IsEngineZero(engine);
  rhythmLabel.setVisible(zero);
  rhythmAccuracy.setVisible(zero);
  // Visibility follows the engine, but enabling follows the quality: "Quick Process" has data 0
  // and greys the field out, "Standard Quality" has 1 and enables it.
  rhythmAccuracy.setEnabled(quality.currentData().toInt() != 0);
}
