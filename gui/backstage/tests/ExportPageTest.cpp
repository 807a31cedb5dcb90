// The Export page: what each of its entries offers while the rendering
// engine is still to come, and the upload entry that works for audio files.
#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TFileTitleControl.h"
#include "framework/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

class TUploadCommand : public QObject
{
  Q_OBJECT
public slots:
  void _ActUploadToSoundCloud(const TActionRegistry* r)
  {
    if (!r || r->IsExecuteContext(true))
      ++uploads;
  }

public:
  int uploads = 0;
};

class TCoveredWindow : public IBackstageMainWindow
{
public:
  TActionRegistry* GetActionRegistry() const override { return &registry; }
  TDocument* ActiveDocumentOfKind(const QByteArray& kind) const override
  {
    return kind == "Wave" ? wave : nullptr;
  }
  mutable TActionRegistry registry{"Main"};
  TDocument* wave = nullptr;
};

class ExportPage : public BackstageFixture
{
protected:
  ExportPage()
  {
    m_covered.registry.CreateAction("ActUploadToSoundCloud");
    m_covered.registry.AddToActionMap(&m_upload, {"ActUploadToSoundCloud"});
    m_window.resize(1200, 800);
    m_window.show();
  }
  TBackstageExportPage* Page() const { return m_view.ExportPage(); }
  QAction* SoundCloud() const { return Page()->Navigator()->StableAction("SoundCloud"); }

  TRecordingFactory m_waves{"Wave", kDocTypeWave, "w", false};
  TDocument m_wave{&m_waves};
  TUploadCommand m_upload;
  TCoveredWindow m_covered;
  QWidget m_window;
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr, &m_covered};
};

} // namespace

TEST_F(ExportPage, RenderOpensFirstAndSaysItIsNotAvailableYet)
{
  m_view.OpenPage(kBackstageExport, 0);
  ASSERT_EQ(m_view.CurrentPage(), Page());
  EXPECT_EQ(Page()->Navigator()->ActiveFolderId(), "Render");
  EXPECT_EQ(Page()->m_subPages->currentIndex(), int(TBackstageExportPage::kRenderSubPage));
  EXPECT_TRUE(Page()->m_renderNotice->isVisible());
  EXPECT_TRUE(Page()->m_renderNotice->text().contains("not available yet"));
  // Nothing renders, with or without an audio file.
  for (TDocument* active : {static_cast<TDocument*>(nullptr), &m_wave}) {
    m_covered.wave = active;
    Page()->ConfigureForDocument(active);
    for (QWidget* widget : {static_cast<QWidget*>(Page()->m_parts), static_cast<QWidget*>(Page()->m_start),
                            static_cast<QWidget*>(Page()->m_optionsGroupBox),
                            static_cast<QWidget*>(Page()->m_renderNamedFileGroup)})
      EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
  }
  m_covered.wave = nullptr;
  m_view.OpenPage(kBackstageExport, kSubPageRender);
  EXPECT_EQ(Page()->Navigator()->ActiveFolderId(), "Render");
}

TEST_F(ExportPage, SoundCloudIsOfferedForAnAudioFileAndUploadsIt)
{
  m_view.OpenPage(kBackstageExport, 0);
  Page()->ConfigureForDocType(0);
  EXPECT_FALSE(SoundCloud()->isEnabled()) << "no document";
  Page()->ConfigureForDocType(kDocTypeAudioMontage);
  EXPECT_FALSE(SoundCloud()->isEnabled()) << "a montage";
  Page()->ConfigureForDocType(kDocTypeWave);
  ASSERT_TRUE(SoundCloud()->isEnabled());
  SoundCloud()->trigger();
  EXPECT_EQ(m_upload.uploads, 1);
}

TEST_F(ExportPage, AFileGroupsNamesAreNotExportedYetAndNothingClaimsTheyWere)
{
  m_view.OpenPage(kBackstageExport, kSubPageFileGroup);
  EXPECT_EQ(Page()->m_subPages->currentIndex(), int(TBackstageExportPage::kFileSubPage));
  EXPECT_TRUE(Page()->m_fileNotice->text().contains("not available yet"));
  EXPECT_FALSE(Page()->m_fileTitle1->isEnabled());
  Page()->_ExportNow();
  EXPECT_TRUE(m_view.isVisible()) << "no export happened, so the view stays";
  m_view._Hide();
  m_view.OpenPage(kBackstageExport, 0);
  EXPECT_EQ(Page()->m_subPages->currentIndex(), int(TBackstageExportPage::kRenderSubPage));
}

#include "ExportPageTest.moc"
