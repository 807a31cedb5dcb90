#include "gui/appkit/TBackstageView.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TRibbon.h"
#include "gui/appkit/TView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegion>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {

// The stack of pages, as large as the page shown and no larger, so that the
// scroll area around it scrolls only when that page needs more room than
// the window gives.
class TPageStack : public QStackedWidget
{
public:
  using QStackedWidget::QStackedWidget;

  QSize sizeHint() const override
  {
    const QWidget* page = currentWidget();
    return page ? page->sizeHint() : QStackedWidget::sizeHint();
  }
  QSize minimumSizeHint() const override
  {
    const QWidget* page = currentWidget();
    return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QStackedWidget::minimumSizeHint();
  }
};

} // namespace

TBackstageView::TBackstageView(QWidget* parent, QWidget* covered, TRibbon* ribbon)
    : QWidget(parent), m_covered(covered), m_ribbon(ribbon), m_column(new QWidget(this)),
      m_entries(new QVBoxLayout(m_column)), m_caption(new QLabel(this)), m_thumbnail(new QLabel(this)),
      m_pages(new TPageStack(this)), m_pageScroll(new QScrollArea(this))
{
  setObjectName("BackstageView");
  setAutoFillBackground(true);
  hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_column->setObjectName("BackstagePageList");
  m_column->setAutoFillBackground(true);
  m_column->setBackgroundRole(QPalette::Dark);
  m_column->setMinimumWidth(150);
  m_entries->setContentsMargins(6, 6, 6, 6);
  m_entries->setSpacing(2);
  auto* back = new QToolButton(m_column);
  back->setObjectName("BackstageBack");
  back->setArrowType(Qt::LeftArrow);
  back->setAutoRaise(true);
  back->setToolTip(tr("Back to the documents"));
  connect(back, &QToolButton::clicked, this, &TBackstageView::_Hide);
  m_entries->addWidget(back);
  m_entries->addStretch(1);
  layout->addWidget(m_column);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(12, 8, 8, 8);
  QFont font = m_caption->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  m_caption->setFont(font);
  m_thumbnail->setObjectName("BackstageThumbnail");
  m_thumbnail->setFrameShape(QFrame::Box);
  m_thumbnail->hide();
  auto* captionRow = new QHBoxLayout;
  captionRow->addWidget(m_caption, 1);
  captionRow->addWidget(m_thumbnail);
  right->addLayout(captionRow);
  // A page larger than the room left beside the docks and the ribbon
  // scrolls instead of being cut off.
  m_pageScroll->setObjectName("BackstagePageScroll");
  m_pageScroll->setFrameShape(QFrame::NoFrame);
  m_pageScroll->setWidgetResizable(true);
  m_pageScroll->setWidget(m_pages);
  m_pages->installEventFilter(this);
  // A scroll bar that comes or goes changes the room the page has.
  m_pageScroll->viewport()->installEventFilter(this);
  connect(m_pages, &QStackedWidget::currentChanged, this, [this] { FollowPageSize(); });
  right->addWidget(m_pageScroll, 1);
  layout->addLayout(right, 1);
  for (QWidget* followed : {m_covered.data(), m_ribbon.data()})
    if (followed)
      followed->installEventFilter(this);
}

TBackstageView::~TBackstageView()
{
  for (QWidget* followed : {m_covered.data(), m_ribbon.data()})
    if (followed)
      followed->removeEventFilter(this);
}

void TBackstageView::AddSeparator()
{
  auto* line = new QFrame(m_column);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  m_entries->insertWidget(m_entries->count() - 1, line);
}

QWidgetAction* TBackstageView::AddPage(TBackstagePage* page, const TGroupSpec& look)
{
  auto* action = new QWidgetAction(this);
  action->setDefaultWidget(page); // the action deletes the page if it goes first
  action->setText(page->windowTitle());
  action->setIcon(page->PageIcon());
  action->setCheckable(true);
  m_pages->addWidget(page); // the page is shown in the stack, not in a menu
  auto* button = new QToolButton(m_column);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMinimumHeight(34);
  button->setProperty("_zid_GroupColor", look.color);
  button->setProperty("_zid_GroupPosition", look.position);
  m_entries->insertWidget(m_entries->count() - 1, button);
  m_actions.append(action);
  m_buttons.append(button);
  connect(action, &QAction::triggered, this, [this, page] { SwitchToPage(page, true); });
  return action;
}

QList<TBackstagePage*> TBackstageView::Pages() const
{
  QList<TBackstagePage*> pages;
  for (QWidgetAction* action : m_actions)
    pages.append(static_cast<TBackstagePage*>(action->defaultWidget()));
  return pages;
}

QWidgetAction* TBackstageView::PageAction(const TBackstagePage* page) const
{
  for (QWidgetAction* action : m_actions)
    if (action->defaultWidget() == page)
      return action;
  return nullptr;
}

QToolButton* TBackstageView::PageButton(const TBackstagePage* page) const
{
  const int at = m_actions.indexOf(PageAction(page));
  return at < 0 ? nullptr : m_buttons.at(at);
}

TBackstagePage* TBackstageView::CurrentPage() const
{
  return qobject_cast<TBackstagePage*>(m_pages->currentWidget());
}

void TBackstageView::SwitchToPage(TBackstagePage* page, bool canAutoSwitchSubPage)
{
  QWidgetAction* action = PageAction(page);
  if (!action)
    return;
  for (QWidgetAction* other : m_actions)
    other->setChecked(other == action);
  if (m_pages->currentWidget() != page)
    m_pages->setCurrentWidget(page);
  if (canAutoSwitchSubPage) {
    TDocument* document = TDocManager::Instance().ActiveDoc();
    page->SmartSwitchSubPage(document ? (document->GetFactory() ? document->GetFactory()->DocType() : 0) : 0);
  }
}

TRibbon* TBackstageView::Ribbon() const
{
  return qobject_cast<TRibbon*>(m_ribbon.data());
}

bool TBackstageView::IsVisibleAndCovering() const
{
  return isVisible();
}

void TBackstageView::UpdateCaption()
{
  TDocument* document = TDocManager::Instance().ActiveDoc();
  m_caption->setText(document ? document->GetTitle() : QString());
  m_thumbnailView = TView::Of(TDocManager::Instance().ActiveView());
  _RefreshThumbnail();
}

void TBackstageView::_RefreshThumbnail()
{
  constexpr int kThumbnailWidth = 160, kThumbnailHeight = 90;
  if (!m_thumbnailView || m_thumbnailView->size().isEmpty()) {
    m_thumbnail->clear();
    m_thumbnail->hide();
    return;
  }
  m_thumbnail->setPixmap(m_thumbnailView->grab().scaled(kThumbnailWidth, kThumbnailHeight,
                                                        Qt::KeepAspectRatio, Qt::SmoothTransformation));
  m_thumbnail->show();
}

void TBackstageView::RefreshEntries()
{
  TDocument* document = TDocManager::Instance().ActiveDoc();
  for (QWidgetAction* action : m_actions) {
    auto* page = static_cast<TBackstagePage*>(action->defaultWidget());
    action->setVisible(page->IsPageAvailable());
    action->setEnabled(page->IsAlwaysEnabled() || page->IsEnabledForContext(document));
  }
}

void TBackstageView::ConfigureForDocument2(TDocument* document)
{
  for (TBackstagePage* page : Pages())
    page->ConfigureForDocument(document);
}

void TBackstageView::ConfigureForDocumentType2(int docType)
{
  for (TBackstagePage* page : Pages())
    page->ConfigureForDocType(docType);
}

void TBackstageView::FollowCoveredGeometry()
{
  if (!parentWidget())
    return;
  QRect area = parentWidget()->rect();
  if (m_covered && m_covered->parentWidget())
    area = QRect(m_covered->mapTo(parentWidget(), QPoint(0, 0)), m_covered->size());
  // From the ribbon's backstage top down: up over its panels when the
  // covered widget lies below them, down past its tab row when the covered
  // widget holds the ribbon.
  TRibbon* ribbon = Ribbon();
  int band = 0; // the height of the ribbon's tab row left in sight
  QRect tabRow;
  if (ribbon && parentWidget()->isAncestorOf(ribbon)) {
    const QPoint ribbonPlace = ribbon->mapTo(parentWidget(), QPoint(0, 0));
    const int top = ribbonPlace.y() + ribbon->BackstageViewTopPos();
    if (m_covered && m_covered->isAncestorOf(ribbon)) {
      // Tool windows docked beside the ribbon are covered from their top:
      // only the ribbon's own tab row stays in sight, cut out of the view.
      band = std::max(0, top - area.top());
      tabRow = QRect(ribbonPlace.x() - area.left(), 0, ribbon->width(), band);
    } else {
      area.setTop(qMin(area.top(), top));
    }
  }
  setGeometry(area);
  // The pages begin below the tab row.
  if (layout())
    layout()->setContentsMargins(0, band, 0, 0);
  if (band > 0)
    setMask(QRegion(rect()) - QRegion(tabRow));
  else
    clearMask();
}

void TBackstageView::FollowPageSize()
{
  m_pages->updateGeometry();
  QCoreApplication::postEvent(m_pageScroll, new QEvent(QEvent::LayoutRequest));
}

bool TBackstageView::eventFilter(QObject* watched, QEvent* event)
{
  // A page that grew or shrank (another dialog embedded) changes what
  // scrolls.
  if ((watched == m_pages && event->type() == QEvent::LayoutRequest) ||
      (watched == m_pageScroll->viewport() && event->type() == QEvent::Resize))
    FollowPageSize();
  // Later, from the event loop: the ribbon or the covered widget may be on
  // its way out (a resize during destruction), and several moves make one.
  if ((watched == m_covered || watched == m_ribbon) &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Move) && isVisible())
    QMetaObject::invokeMethod(
        this, [this] { FollowCoveredGeometry(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void TBackstageView::_Show()
{
  if (isVisible())
    return;
  TDocument* document = TDocManager::Instance().ActiveDoc();
  RefreshEntries();
  UpdateCaption();
  FollowCoveredGeometry();
  // The page shown last in the previous run, once; else the page shown
  // last, or the first one that can be shown.
  const QList<TBackstagePage*> pages = Pages();
  TBackstagePage* page =
      m_restoredPage >= 0 && m_restoredPage < pages.size() ? pages.at(m_restoredPage) : CurrentPage();
  m_restoredPage = -1;
  for (int i = 0; (!page || !page->IsPageAvailable()) && i < pages.size(); ++i)
    page = pages.at(i);
  if (page)
    SwitchToPage(page, false);
  show();
  raise();
  setFocus();
  ConfigureForDocumentType2(document ? (document->GetFactory() ? document->GetFactory()->DocType() : 0) : 0);
  ConfigureForDocument2(document);
  emit SignalShown();
}

void TBackstageView::_Hide()
{
  if (!isVisible())
    return;
  hide();
  emit SignalHidden();
}

void TBackstageView::_Toggle()
{
  if (isVisible())
    _Hide();
  else
    _Show();
}

void TBackstageView::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Escape) {
    _Hide();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && CurrentPage()) {
    CurrentPage()->TriggerDefaultAction();
    return;
  }
  QWidget::keyPressEvent(event);
}

int TBackstageView::CurrentPageIndex() const
{
  return int(Pages().indexOf(CurrentPage()));
}

void TBackstageView::WritePlatformState(TTaggedOutputStream& stream, int page)
{
  TTaggedSectionScope section(stream, "bas");
  stream.SetValue(page, "cur");
}

int TBackstageView::ReadPlatformState(TTaggedInputStream& stream)
{
  TTaggedSectionScope section(stream, "bas");
  return section.Exists() ? stream.GetValue(-1, "cur") : -1;
}

void TBackstageView::WriteState(TTaggedOutputStream& stream, long flags, const char* name, int index) const
{
  TTaggedSectionScope section(stream, name, index);
  WritePlatformState(stream, CurrentPageIndex());
}

bool TBackstageView::RestoreState(TTaggedInputStream& stream, long flags, const char* name, int index)
{
  TTaggedSectionScope section(stream, name, index);
  if (section.Exists())
    m_restoredPage = ReadPlatformState(stream);
  return section.Exists();
}
