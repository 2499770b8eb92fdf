#include "shell/window/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <filesystem>

#include "media/media_panel_skin_layout.h"
#include "media/panel_tool_bar_control.h"
#include "platform/program_folders.h"
#include "shell/window/align_layout.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/window/colour_setting.h"
#include "shell/window/custom_window_style.h"
#include "shell/window/layout_menu.h"
#include "shell/window/pane_splitter.h"
#include "settings/load_settings.h"
#include "settings/save_settings.h"
#include "settings/settings_access.h"
#include "settings/settings_defaults.h"
#include "settings/thumbnail_zoom.h"
#include "shell/start/settings_environment.h"
#include "shell/window/skinned_status_bar.h"
#include "shell/start/long_path.h"
#include "skins/load_skin_picture.h"
#include "skins/program_cursors.h"

namespace orvane {
namespace {

using Side = AlignLayout::Side;

constexpr int kFolderPaneWidth = 250;
constexpr int kLeftBorderWidth = 12;

QFrame* NewPane(const char* objectName, QWidget* parent) {
  auto* pane = new QFrame(parent);
  pane->setObjectName(QString::fromLatin1(objectName));
  pane->setAutoFillBackground(true);
  return pane;
}

// A placeholder of the design whose area the form paints itself.
QWidget* NewShape(const char* objectName, QWidget* parent) {
  auto* shape = new QWidget(parent);
  shape->setObjectName(QString::fromLatin1(objectName));
  shape->setAttribute(Qt::WA_TransparentForMouseEvents);
  return shape;
}

void Fill(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

// The small arrow of an auto-scroll button.
QIcon ArrowGlyph(bool up, const QColor& ink) {
  QPixmap glyph(12, 12);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const double tip = up ? 3.5 : 8.5, base = up ? 8.5 : 3.5;
  painter.drawPolyline(QPolygonF({{2.5, base}, {6, tip}, {9.5, base}}));
  return QIcon(glyph);
}

QToolButton* NewButton(const char* objectName, QWidget* parent, const QRect& place) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setGeometry(place);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

MainWindow::MainWindow(SettingsStore& store, const StartRequest& start,
                               DefaultMediaKindsHook defaultMediaKinds, QWidget* parent)
    : QMainWindow(parent), store_(store), crashGuard_(store) {
  Initialise(start, defaultMediaKinds);
}

MainWindow::~MainWindow() = default;

void MainWindow::Initialise(const StartRequest& start, const DefaultMediaKindsHook& defaultMediaKinds) {
  setObjectName(QStringLiteral("APPWindowMain"));
  setWindowTitle(QStringLiteral("Orvane10"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  setMinimumSize(600, 250);

  // A skin that does not load leaves its bitmap blank.
  const QColor blank = palette().color(QPalette::Window);
  skinTopBar_ = MakeSkinBitmap(kSkinTopBar, QSize(top_bar::kSkinWidth, top_bar::kSkinHeight), blank);
  skinPanel_ = MakeSkinBitmap(kSkinMediaPanel, QSize(media_panel::kWidth, media_panel::kSkinHeight), blank);

  windowStyle_ = new CustomWindowStyle(this);
  CreatePanes();
  CreateStatusBar();
  CreateMenus();
  toolBar_ = std::make_unique<ToolBarControl>(clientArea_->width());

  if (start.file) PendingFile_.set(*start.file);
  programFolder_ = ProgramFolder();

  SettingsStore::Batch batch(store_);  // a first start writes its defaults once
  LoadSettings(true);
  mediaKindLines_ = ReadMediaKindLines(store_, defaultMediaKinds);
  startLocation_ = ReadStartLocation(store_, DocumentsFolder());
  const bool customStyle =
      ReadSettingInteger(store_, kSectionAppLayout, "BE_OS", setting_defaults::kBeOs) != 0;
  if (customStyle && !isVisible()) SetCustomWindowStyle(true);
  if (start.videoSurfaceOff) settings_.VideoMixingRenderer = false;
}

void MainWindow::CreatePanes() {
  clientArea_ = new QWidget(this);
  clientArea_->setObjectName(QStringLiteral("clientArea"));
  clientArea_->setMouseTracking(true);
  clientArea_->installEventFilter(this);
  formLayout_ = new AlignLayout(clientArea_);

  topBand_ = NewShape("topBand", clientArea_);
  formLayout_->addWidget(topBand_, Side::Top, top_bar::kHeight);
  leftBorder_ = NewShape("leftBorder", clientArea_);
  formLayout_->addWidget(leftBorder_, Side::Left, kLeftBorderWidth);

  folderPane_ = NewPane("folderPane", clientArea_);
  folderPane_->setAutoFillBackground(false);
  folderPane_->installEventFilter(this);
  formLayout_->addWidget(folderPane_, Side::Left, kFolderPaneWidth);
  folderSplitter_ = new PaneSplitter(*formLayout_, folderPane_, clientArea_);
  folderSplitter_->setObjectName(QStringLiteral("folderSplitter"));
  folderSplitter_->installEventFilter(this);
  folderSplitter_->setLimits([this] {
    return std::pair{1, formLayout_->extent(folderPane_) + basePanel_->width() - 1};
  });
  formLayout_->addWidget(folderSplitter_, Side::Left, kFolderSplitterWidth);

  basePanel_ = new QWidget(clientArea_);
  basePanel_->setObjectName(QStringLiteral("basePanel"));
  basePanel_->installEventFilter(this);
  formLayout_->addWidget(basePanel_, Side::Client);
  baseLayout_ = new AlignLayout(basePanel_);
  // The thumbnail panel first: it keeps the base panel's edge, its splitter
  // lies next to it and the preview takes the rest.
  thumbnailPane_ = NewPane("thumbnailPane", basePanel_);
  baseLayout_->addWidget(thumbnailPane_, Side::Bottom, 0);
  thumbnailSplitter_ = new PaneSplitter(*baseLayout_, thumbnailPane_, basePanel_);
  thumbnailSplitter_->setObjectName(QStringLiteral("thumbnailSplitter"));
  thumbnailSplitter_->setLimits([this] { return ThumbnailExtentLimits(); });
  baseLayout_->addWidget(thumbnailSplitter_, Side::Bottom, kThumbnailSplitterWidth);
  previewPane_ = NewPane("previewPane", basePanel_);
  baseLayout_->addWidget(previewPane_, Side::Client);

  mediaControlPanel_ = new QWidget(clientArea_);
  mediaControlPanel_->setObjectName(QStringLiteral("mediaControlPanel"));
  mediaControlPanel_->resize(media_panel::kWidth, media_panel::kHeight);
  mediaControlPanel_->setMask(QRegion(QPolygon(QList<QPoint>(media_panel::kOutline.begin(), media_panel::kOutline.end()))));
  mediaControlPanel_->installEventFilter(this);

  searchLabel_ = new QLabel(clientArea_);
  searchLabel_->setObjectName(QStringLiteral("searchLabel"));
  searchLabel_->setText(QStringLiteral("Search:  "));
  searchLabel_->installEventFilter(this);

  layoutMenuSpot_ = new QWidget(clientArea_);
  layoutMenuSpot_->setObjectName(QStringLiteral("layoutMenuSpot"));
  layoutMenuSpot_->setGeometry(top_bar::kLayoutMenuSpot);
  layoutMenuSpot_->setCursor(LoadProgramCursor(ProgramCursor::PopupMenu));
  layoutMenuSpot_->setToolTip(QStringLiteral("Layout"));
  layoutMenuSpot_->installEventFilter(this);
  historySpot_ = new QWidget(clientArea_);
  historySpot_->setObjectName(QStringLiteral("historySpot"));
  historySpot_->setGeometry(top_bar::kHistorySpot);
  historySpot_->setCursor(Qt::PointingHandCursor);
  historySpot_->setToolTip(QStringLiteral("Recent folders"));
  historySpot_->installEventFilter(this);

  searchPanel_ = NewPane("searchPanel", clientArea_);
  searchPanel_->move(471, top_bar::kHeight);
  searchPanel_->hide();

  setCentralWidget(clientArea_);
}

void MainWindow::CreateStatusBar() {
  statusBar_ = new SkinnedStatusBar(skinTopBar_, this);
  setStatusBar(statusBar_);
  const auto& widths = SkinnedStatusBar::kPanelWidths;
  const int top = 4, height = SkinnedStatusBar::kHeight - 5;

  enhanceBox_ = new QWidget(statusBar_);
  enhanceBox_->setObjectName(QStringLiteral("enhanceBox"));
  enhanceBox_->setGeometry(widths[0] + widths[1] + 1, top, widths[2] - 2, height);
  enhanceButton_ = NewButton("enhanceButton", enhanceBox_, enhanceBox_->rect());
  enhanceButton_->setText(QStringLiteral("Enhance..."));

  // The scroll buttons sit left of "Enhance...", clear of the texts' boxes.
  scrollButtonBox_ = new QWidget(statusBar_);
  scrollButtonBox_->setObjectName(QStringLiteral("scrollButtonBox"));
  scrollButtonBox_->setGeometry(enhanceBox_->x() - 4 - (widths[5] - 4), top, widths[5] - 4, height);
  scrollDownButton_ = NewButton("scrollDownButton", scrollButtonBox_, QRect(1, 0, 26, 18));
  scrollDownButton_->setIcon(ArrowGlyph(false, palette().color(QPalette::ButtonText)));
  scrollDownButton_->setToolTip(QStringLiteral("Automatically scroll the thumbnails DOWN"));
  scrollDownButton_->setCheckable(true);
  scrollUpButton_ = NewButton("scrollUpButton", scrollButtonBox_, QRect(29, 0, 26, 18));
  scrollUpButton_->setIcon(ArrowGlyph(true, palette().color(QPalette::ButtonText)));
  scrollUpButton_->setToolTip(QStringLiteral("Automatically scroll the thumbnails UP"));
  scrollUpButton_->setCheckable(true);
  statusBar_->setLeftBoxStart(enhanceBox_->geometry().right() + 1 + 8);
}

void MainWindow::CreateMenus() {
  layoutMenu_ = new LayoutMenu(skinTopBar_, this);
  for (QAction* item : {layoutMenu_->showFolderAction, layoutMenu_->showPreviewAction,
                        layoutMenu_->showThumbnailsAction}) {
    connect(item, &QAction::triggered, this, [this, item] { OnPaneCheckChosen(item); });
  }
  for (QAction* item : {layoutMenu_->horizontalLayoutAction, layoutMenu_->verticalLayoutAction}) {
    connect(item, &QAction::triggered, this, [this, item] { OnLayoutChosen(item); });
  }

  // The desktop gives the window no menu of ours: its entries live in the
  // context menu of the top band and of the custom style's tab.
  windowMenu_ = new QMenu(this);
  windowMenu_->setObjectName(QStringLiteral("WindowMenu"));
  QAction* refresh = windowMenu_->addAction(QStringLiteral("&Refresh"));
  connect(refresh, &QAction::triggered, this, &MainWindow::refreshRequested);
  windowMenu_->addSeparator();
  mCustomWindowStyle_ = windowMenu_->addAction(QStringLiteral("Custom &Window Style"));
  mCustomWindowStyle_->setCheckable(true);
  connect(mCustomWindowStyle_, &QAction::triggered, this, [this](bool on) { SetCustomWindowStyle(on); });
  connect(windowStyle_, &CustomWindowStyle::windowMenuRequested, this,
          [this](QPoint global) { windowMenu_->popup(global); });
}

void MainWindow::SetCustomWindowStyle(bool on) {
  customWindowStyle_ = on;
  mCustomWindowStyle_->setChecked(on);
  windowStyle_->SetOn(on);
}

void MainWindow::LoadSettings(bool apply) {
  settings_ = orvane::LoadSettings(store_, SettingsEnvironmentFor(*this));
  if (apply) {
    ApplyWindowInfo(ReadWindowInfo(store_));
    const StoredDesktopInfo desktop = ReadDesktopInfo(store_, settings_.Geometry);
    if (desktop.usedDefaults) settings_.VerticalLayout = false;
    ApplyStoredLayout(desktop.info);
    folderHistory_ = ReadFolderHistory(store_);
    filterHistory_ = ReadFilterHistory(store_);
    filterPanel_ = ReadFilterPanelState(store_, settings_.FilterDateMode, settings_.FilterSizeMode,
                                        settings_.FilterSize1, settings_.FilterSize2);
    ApplyAppearance();
  }
}

void MainWindow::ReloadAppearance() {
  // The layout is the window's own while it runs; the stored flag only
  // changes at close.
  const bool vertical = settings_.VerticalLayout;
  LoadSettings(false);
  settings_.VerticalLayout = vertical;
  ApplyAppearance();
  ApplyLayout(LayoutComponent::Form);
  emit appearanceReloaded();
}

void MainWindow::ZoomThumbnails(bool larger) {
  orvane::ZoomThumbnails(store_, settings_.Geometry, larger);
  ReloadAppearance();
}

void MainWindow::ApplyAppearance() {
  const QPalette& palette = this->palette();
  Fill(previewPane_, ColourFromSetting(settings_.ColorPreview, palette));
  QPalette thumbs = thumbnailPane_->palette();
  thumbs.setColor(QPalette::Window, ColourFromSetting(settings_.Geometry.BackColour, palette));
  thumbs.setColor(QPalette::WindowText, ColourFromSetting(settings_.Geometry.TextColour, palette));
  thumbnailPane_->setPalette(thumbs);
}

void MainWindow::ApplyWindowInfo(const WindowInfo& info) {
  ScreenArea area{0, 0, 800, 600};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    area = {g.x(), g.y(), g.width(), g.height()};
  }
  const WindowPlacement placement = PlaceWindow(info, area);
  if (placement.kind == WindowPlacement::Unchanged) return;
  const ScreenArea& b = placement.bounds;
  setGeometry(b.left, b.top, b.width, b.height);
  setWindowState(placement.kind == WindowPlacement::Maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

WindowInfo MainWindow::TakeWindowInfo() const {
  WindowInfo info;
  info.state = isMinimized() ? WindowInfo::Minimised : isMaximized() ? WindowInfo::Maximised : WindowInfo::Normal;
  const QRect g = geometry();
  info.left = g.x();
  info.top = g.y();
  info.right = g.x() + g.width();
  info.bottom = g.y() + g.height();
  return info;
}

void MainWindow::SaveSettings() {
  SettingsSnapshot snapshot;
  snapshot.geometry = settings_.Geometry;
  snapshot.customWindowStyle = customWindowStyle_;
  snapshot.window = TakeWindowInfo();
  snapshot.desktop = TakeLayout();
  snapshot.verticalLayout = settings_.VerticalLayout;
  snapshot.folderHistory = folderHistory_;
  snapshot.filterHistory = filterHistory_;
  snapshot.filters = filterPanel_;
  snapshot.videoMixingRenderer = settings_.VideoMixingRenderer;
  if (browsing_) {
    snapshot.lastFolder = browsing_->shownFolder();
    snapshot.lastFile = browsing_->currentFileName();
  }
  orvane::SaveSettings(store_, snapshot);
}

void MainWindow::OpenHandedOverFile(const QString& path) {
  const std::string native =
      std::filesystem::path(ExpandLongPath(QFile::encodeName(path).toStdString())).lexically_normal().string();
  if (!IsExistingRegularFile(native)) return;
  PendingFile_.set(native);
  SelectPendingFile();
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void MainWindow::SetBrowsingController(std::unique_ptr<BrowsingController> controller) {
  browsing_ = std::move(controller);
}

void MainWindow::SelectPendingFile() {
  if (browsing_) browsing_->SelectPendingFile();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  SaveOnClose();
  event->accept();
}

void MainWindow::SaveOnClose() {
  if (closed_) return;
  closed_ = true;
  if (browsing_) browsing_->Close();
  SettingsStore::Batch batch(store_);
  SaveSettings();
  crashGuard_.CleanClose();
  clearMask();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The pointer went from the top band onto a control lying on it or below.
  if (type == QEvent::Enter && watched != clientArea_ && hoveredButton_ >= 0) ToolBarLeave();
  if (watched == clientArea_) {
    switch (type) {
      case QEvent::Paint: PaintFrame(); return true;
      case QEvent::Resize: OnClientResized(); break;
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: ToolBarMouse(static_cast<QMouseEvent*>(event)); return true;
      case QEvent::Leave: ToolBarLeave(); break;
      case QEvent::ContextMenu: {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->pos().y() < top_bar::kHeight) windowMenu_->popup(menu->globalPos());
        return true;
      }
      default: break;
    }
  } else if (watched == basePanel_ && type == QEvent::Resize) {
    // The base panel has its new size; its panes are placed right after.
    ApplyLayout(LayoutComponent::Form);
    baseLayout_->activate();
  } else if (watched == folderPane_) {
    if (type == QEvent::Paint) PaintFolderPaneFoot();
    if (type == QEvent::Resize) OnFolderPaneResized();
  } else if (watched == mediaControlPanel_ && type == QEvent::Paint) {
    PaintMediaControlPanel();
    return true;
  } else if (watched == searchLabel_ && type == QEvent::Paint) {
    PaintSearchLabel();
    return true;
  } else if (watched == layoutMenuSpot_ && type == QEvent::MouseButtonRelease) {
    PopupLayoutMenu(layoutMenuSpot_->geometry().bottomLeft() + QPoint(0, 1));
    return true;
  } else if (watched == historySpot_ && type == QEvent::MouseButtonRelease) {
    emit folderHistoryRequested();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace orvane
