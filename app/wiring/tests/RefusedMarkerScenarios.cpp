// A marker that may not stand where the user asks, as the user meets it in
// the marker dialog of either kind of document: the Insert tab's button puts
// a marker at the cursor, its panel's option button opens "Create Marker",
// and "Create" asks for a second marker of the same type there. The stop box
// says why, and the document keeps its one marker and its undo history.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TShownBoxes.h"
#include "gui/documentdialogs/TMarkerCreationDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace TRunningProgram;

namespace {

struct TMarkedDocument
{
  const char* kind;
  // Opens the document and answers it with its cursor inside; null when it
  // does not open.
  std::function<TAudioObject*(const QString& folder)> open;
  // What stands for its undo history's last step.
  std::function<qint64(TAudioObject&)> steps;
  std::function<void()> close;
};

TWave* AudioFileWithCursor(const QString& folder)
{
  const QString path = folder + "/take.wav";
  if (!MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0))
    return nullptr;
  TWave* wave = OpenFiles({path});
  if (wave)
    wave->SetCursor(-1, 30000, false, true);
  return wave;
}

TAudioObject* MontageWithCursor(const QString& folder)
{
  TWave* wave = AudioFileWithCursor(folder);
  TMontage* montage = wave ? NewMontage() : nullptr;
  if (!montage || !AddWholeFile(*montage, *wave, 0))
    return nullptr;
  montage->SetCursor(30000, false, true);
  return montage;
}

} // namespace

TEST(RefusedMarkers, TheMarkerDialogSaysWhyASecondMarkerOfTheTypeCannotStandAtTheCursor)
{
  ShowMainWindowAt(QSize(1400, 900));
  const TMarkedDocument documents[] = {
      {"audio file", [](const QString& folder) -> TAudioObject* { return AudioFileWithCursor(folder); },
       [](TAudioObject& document) { return qint64(quintptr(document.AsAudioFile()->GetLastUndoMemento())); },
       [] { CloseAllDocuments(); }},
      {"montage", &MontageWithCursor,
       [](TAudioObject& document) { return qint64(document.AsMontage()->GetNumUndoableOperations()); },
       [] { CloseMontageWithoutSaving(); }},
  };
  for (const TMarkedDocument& kind : documents) {
    SCOPED_TRACE(kind.kind);
    const QString name = QStringLiteral("refused-marker-") + QString(kind.kind).replace(' ', '-');
    TAudioObject* document = kind.open(NewFolder(name));
    ASSERT_TRUE(document);
    ShowRibbonTab("Insert");
    QAbstractButton* insert = RibbonButton("ActInsertGenericMarker", EButtonPlace::kOnScreenOrFolded);
    ASSERT_TRUE(insert);
    QTest::mouseClick(insert, Qt::LeftButton);
    TMarkerSequence& markers = *document->GetMarkerSequence();
    ASSERT_TRUE(RunUntil([&] { return markers.Count() == 1; })) << "the ribbon inserts a marker";
    const frame_t position = markers.At(0)->GetPosition();

    QAbstractButton* options = RibbonButton("ActInsertGenericMarkerEx", EButtonPlace::kOnScreenOrFolded);
    ASSERT_TRUE(options);
    QTest::mouseClick(options, Qt::LeftButton);
    QPointer<TMarkerCreationDialog> dialog;
    ASSERT_TRUE(RunUntil([&] {
      dialog = MainWindow().findChild<TMarkerCreationDialog*>();
      return dialog && dialog->isVisible();
    })) << "the option button opens the marker dialog";
    auto* type = dialog->findChild<QComboBox*>("m_markerType");
    auto* create = dialog->findChild<QPushButton*>("m_create");
    ASSERT_TRUE(type && create);
    type->setCurrentIndex(type->findData(kMarkerGeneric));
    ASSERT_EQ(type->currentData().toInt(), kMarkerGeneric);

    const qint64 steps = kind.steps(*document);
    TShownBoxes boxes(name);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return !boxes.texts.isEmpty(); })) << "the refusal is shown";
    EXPECT_EQ(boxes.texts, QStringList{"A Generic marker cannot be placed where a Generic marker stands."});
    EXPECT_EQ(boxes.icons.value(0), QMessageBox::Critical) << "a stop box";
    EXPECT_EQ(markers.Count(), 1) << "no second marker";
    EXPECT_EQ(markers.At(0)->GetPosition(), position);
    EXPECT_EQ(kind.steps(*document), steps) << "a refused marker records no step";
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another try";

    // Another type may share the position: the same button makes it.
    type->setCurrentIndex(type->findData(kMarkerRegionStart));
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return markers.Count() == 2; })) << "a region start beside the marker";
    EXPECT_EQ(boxes.texts.size(), 1) << "a made marker shows nothing";
    dialog->close();
    ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->isVisible(); })) << "the dialog closes";
    kind.close();
  }
}
