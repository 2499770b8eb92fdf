/*
 * Builds the main window's widget tree on top of the shared run state. Panes are placed by two
 * AlignLayouts, one for the form and one inside the base panel, and each has a splitter that sits
 * next to the pane it is given. Construction runs CreatePanes, CreateStatusBar and CreateMenus in
 * turn. It then applies the stored placement, the colours and the custom window style inside one
 * settings batch. On close the settings snapshot is saved once, guarded by closed_, and the same
 * flag makes any later file hand-off be ignored.
 */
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
#include "media/media_panel_widget.h"
#include "media/panel_tool_bar_control.h"
#include "platform/program_folders.h"
#include "shell/window/align_layout.h"
#include "shell/window/colour_setting.h"
#include "shell/window/custom_window_style.h"
#include "shell/window/frame_parts.h"
#include "shell/window/layout_menu.h"
#include "shell/window/pane_splitter.h"
#include "settings/save_settings.h"
#include "settings/settings_access.h"
#include "settings/settings_defaults.h"
#include "settings/thumbnail_zoom.h"
#include "shell/window/skinned_status_bar.h"
#include "shell/window/top_band.h"
#include "shell/start/run_state.h"
#include "shell/start/long_path.h"
#include "skins/load_skin_picture.h"
#include "skins/program_cursors.h"

namespace orvane {
namespace {

using Side = AlignLayout::Side;

constexpr int kFolderPaneWidth = 250;
constexpr int kLeftBorderWidth = 12;

// Panes fill their background with the palette's Window colour, which Fill and ApplyAppearance
// set.
QFrame* NewPane(const char* objectName, QWidget* parent) {
  auto* pane = new QFrame(parent);
  pane->setObjectName(QString::fromLatin1(objectName));
  pane->setAutoFillBackground(true);
  return pane;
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
  // The chevron's tip is at the top for up and at the bottom for down.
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

MainWindow::MainWindow(RunState& run, QWidget* parent) : QMainWindow(parent), run_(run) { Initialise(); }

MainWindow::~MainWindow() = default;

void MainWindow::Initialise() {
  setObjectName(QStringLiteral("APPWindowMain"));
  setWindowTitle(QStringLiteral("Orvane10"));
  setFont(ProgramFont());
  setMinimumSize(600, 250);

  // Created before CreateMenus, which connects to its window-menu signal.
  windowStyle_ = new CustomWindowStyle(this);
  CreatePanes();
  CreateStatusBar();
  CreateMenus();

  SettingsStore::Batch batch(run_.store);  // a first start writes its defaults once
  ApplyStoredPlacement();
  const bool customStyle =
      ReadSettingInteger(run_.store, kSectionAppLayout, "BE_OS", setting_defaults::kBeOs) != 0;
  // Applied only while the window is hidden, so the frameless flag is already set at the first
  // show.
  if (customStyle && !isVisible()) SetCustomWindowStyle(true);
}

void MainWindow::CreatePanes() {
  const QImage& skin = run_.skins.topBar;
  clientArea_ = new QWidget(this);
  clientArea_->setObjectName(QStringLiteral("clientArea"));
  formLayout_ = new AlignLayout(clientArea_);

  topBand_ = new TopBand(skin, clientArea_);
  // Order matters, because AlignLayout places the left entries in the order they were added: the
  // border first, then the folder pane, then its splitter, with the base panel as the client.
  formLayout_->addWidget(topBand_, Side::Top, top_bar::kHeight);
  connect(topBand_, &TopBand::buttonReleased, this, &MainWindow::RunToolBarButton);
  connect(topBand_, &TopBand::windowMenuRequested, this, [this](QPoint global) { windowMenu_->popup(global); });
  leftBorder_ = new LeftBorder(skin, clientArea_);
  formLayout_->addWidget(leftBorder_, Side::Left, kLeftBorderWidth);

  folderPane_ = new FolderPane(skin, clientArea_);
  formLayout_->addWidget(folderPane_, Side::Left, kFolderPaneWidth);
  folderSplitter_ = new PaneSplitter(*formLayout_, folderPane_, clientArea_);
  folderSplitter_->setObjectName(QStringLiteral("folderSplitter"));
  // The limits run from 1 to the folder extent plus the base panel's width less 1; for example,
  // 250 and 500 give 1 and 749. The lambda reads basePanel_, which is only set further down.
  folderSplitter_->setLimits([this] {
    return std::pair{1, formLayout_->extent(folderPane_) + basePanel_->width() - 1};
  });
  formLayout_->addWidget(folderSplitter_, Side::Left, kFolderSplitterWidth);

  basePanel_ = new BasePanel(clientArea_);
  basePanel_->setObjectName(QStringLiteral("basePanel"));
  formLayout_->addWidget(basePanel_, Side::Client);
  baseLayout_ = new AlignLayout(basePanel_);
  connect(basePanel_, &BasePanel::resized, this, [this] {
    // The base panel has its new size; its panes are placed right after.
    ApplyLayout(LayoutComponent::Form);
    // activate makes the base layout place its panes at once instead of waiting for a later event.
    baseLayout_->activate();
  });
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

  // The media panel and the search label are children of the top band and are handed to it through
  // its setters.
  mediaControlPanel_ = new MediaPanelWidget(run_.skins.panel, topBand_);
  topBand_->SetMediaControlPanel(mediaControlPanel_);
  searchLabel_ = new SearchLabel(topBand_);
  topBand_->SetSearchLabel(searchLabel_);

  layoutMenuSpot_ = new ClickSpot(topBand_);
  layoutMenuSpot_->setObjectName(QStringLiteral("layoutMenuSpot"));
  layoutMenuSpot_->setGeometry(top_bar::kLayoutMenuSpot);
  layoutMenuSpot_->setCursor(LoadProgramCursor(ProgramCursor::PopupMenu));
  layoutMenuSpot_->setToolTip(QStringLiteral("Layout"));
  connect(layoutMenuSpot_, &ClickSpot::released, this,
          [this] { PopupLayoutMenu(layoutMenuSpot_->geometry().bottomLeft() + QPoint(0, 1)); });
  historySpot_ = new ClickSpot(topBand_);
  historySpot_->setObjectName(QStringLiteral("historySpot"));
  historySpot_->setGeometry(top_bar::kHistorySpot);
  historySpot_->setCursor(Qt::PointingHandCursor);
  historySpot_->setToolTip(QStringLiteral("Recent folders"));
  connect(historySpot_, &ClickSpot::released, this, &MainWindow::folderHistoryRequested);
  topBand_->SetHistorySpot(historySpot_);

  searchPanel_ = NewPane("searchPanel", clientArea_);
  // Starts hidden at a fixed spot just below the top band.
  searchPanel_->move(471, top_bar::kHeight);
  searchPanel_->hide();

  setCentralWidget(clientArea_);
}

void MainWindow::CreateStatusBar() {
  statusBar_ = new SkinnedStatusBar(run_.skins.topBar, this);
  setStatusBar(statusBar_);
  const auto& widths = SkinnedStatusBar::kPanelWidths;
  // The boxes start 4 pixels down and are 5 pixels shorter than the bar.
  const int top = 4, height = SkinnedStatusBar::kHeight - 5;

  enhanceBox_ = new QWidget(statusBar_);
  enhanceBox_->setObjectName(QStringLiteral("enhanceBox"));
  // The enhance box sits in the third panel, after the first two panel widths, one pixel in from
  // the left and two pixels narrower.
  enhanceBox_->setGeometry(widths[0] + widths[1] + 1, top, widths[2] - 2, height);
  enhanceButton_ = NewButton("enhanceButton", enhanceBox_, enhanceBox_->rect());
  enhanceButton_->setText(QStringLiteral("Enhance..."));
  // Nothing answers it until the enhancement panel is built.
  enhanceButton_->setEnabled(false);

  // The scroll buttons sit left of "Enhance...", clear of the texts' boxes.
  scrollButtonBox_ = new QWidget(statusBar_);
  scrollButtonBox_->setObjectName(QStringLiteral("scrollButtonBox"));
  // Placed 4 pixels left of the enhance box, with the sixth panel's width less 4. Example: an
  // enhance box at x 301 and a width of 64 give x 237 and width 60.
  scrollButtonBox_->setGeometry(enhanceBox_->x() - 4 - (widths[5] - 4), top, widths[5] - 4, height);
  scrollDownButton_ = NewButton("scrollDownButton", scrollButtonBox_, QRect(1, 0, 26, 18));
  scrollDownButton_->setIcon(ArrowGlyph(false, palette().color(QPalette::ButtonText)));
  scrollDownButton_->setToolTip(QStringLiteral("Automatically scroll the thumbnails DOWN"));
  scrollDownButton_->setCheckable(true);
  scrollUpButton_ = NewButton("scrollUpButton", scrollButtonBox_, QRect(29, 0, 26, 18));
  scrollUpButton_->setIcon(ArrowGlyph(true, palette().color(QPalette::ButtonText)));
  scrollUpButton_->setToolTip(QStringLiteral("Automatically scroll the thumbnails UP"));
  scrollUpButton_->setCheckable(true);
  // The status bar is given two edges: 8 pixels past the enhance box, and 4 pixels before the
  // scroll buttons.
  statusBar_->setLeftBoxStart(enhanceBox_->geometry().right() + 1 + 8);
  statusBar_->setLeadEnd(scrollButtonBox_->x() - 4);
}

void MainWindow::CreateMenus() {
  layoutMenu_ = new LayoutMenu(run_.skins.topBar, this);
  for (QAction* item : {layoutMenu_->showFolderAction, layoutMenu_->showPreviewAction,
                        layoutMenu_->showThumbnailsAction}) {
    // Each lambda captures its own action, so one handler serves all three checks.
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
  // triggered passes the new checked state, and SetCustomWindowStyle mirrors it back onto the
  // action.
  connect(mCustomWindowStyle_, &QAction::triggered, this, [this](bool on) { SetCustomWindowStyle(on); });
  connect(windowStyle_, &CustomWindowStyle::windowMenuRequested, this,
          [this](QPoint global) { windowMenu_->popup(global); });
}

void MainWindow::SetCustomWindowStyle(bool on) {
  customWindowStyle_ = on;
  // The flag feeds SaveSettings, and the check keeps the menu in step when this is called from
  // Initialise.
  mCustomWindowStyle_->setChecked(on);
  windowStyle_->SetOn(on);
}

void MainWindow::ApplyStoredPlacement() {
  ApplyWindowInfo(ReadWindowInfo(run_.store));
  const StoredDesktopInfo desktop = ReadDesktopInfo(run_.store, run_.settings.Geometry);
  // When the desktop layout comes from defaults, the horizontal layout is used.
  if (desktop.usedDefaults) run_.settings.VerticalLayout = false;
  ApplyStoredLayout(desktop.info);
  ApplyAppearance();
}

void MainWindow::ReloadAppearance() {
  run_.ReloadSettings();
  ApplyAppearance();
  ApplyLayout(LayoutComponent::Form);
  emit appearanceReloaded();
}

void MainWindow::ZoomThumbnails(bool larger) {
  orvane::ZoomThumbnails(run_.store, run_.settings.Geometry, larger);
  ReloadAppearance();
}

void MainWindow::ApplyAppearance() {
  const QPalette& palette = this->palette();
  Fill(previewPane_, ColourFromSetting(run_.settings.ColorPreview, palette));
  QPalette thumbs = thumbnailPane_->palette();
  thumbs.setColor(QPalette::Window, ColourFromSetting(run_.settings.Geometry.BackColour, palette));
  thumbs.setColor(QPalette::WindowText, ColourFromSetting(run_.settings.Geometry.TextColour, palette));
  thumbnailPane_->setPalette(thumbs);
}

void MainWindow::ApplyWindowInfo(const WindowInfo& info) {
  // With no primary screen, an area of 800 by 600 at the origin is used.
  ScreenArea area{0, 0, 800, 600};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    area = {g.x(), g.y(), g.width(), g.height()};
  }
  const WindowPlacement placement = PlaceWindow(info, area);
  if (placement.kind == WindowPlacement::Unchanged) return;
  const ScreenArea& b = placement.bounds;
  setGeometry(b.left, b.top, b.width, b.height);
  // Any placement other than Maximised restores the normal state.
  setWindowState(placement.kind == WindowPlacement::Maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

WindowInfo MainWindow::TakeWindowInfo() const {
  WindowInfo info;
  // Minimised is checked before maximised, so it takes precedence.
  info.state = isMinimized() ? WindowInfo::Minimised : isMaximized() ? WindowInfo::Maximised : WindowInfo::Normal;
  const QRect g = geometry();
  info.left = g.x();
  info.top = g.y();
  // right and bottom are the left or top edge plus the size, one past the last pixel.
  info.right = g.x() + g.width();
  info.bottom = g.y() + g.height();
  return info;
}

void MainWindow::SaveSettings() {
  SettingsSnapshot snapshot;
  snapshot.geometry = run_.settings.Geometry;
  snapshot.customWindowStyle = customWindowStyle_;
  snapshot.window = TakeWindowInfo();
  snapshot.desktop = TakeLayout();
  snapshot.verticalLayout = run_.settings.VerticalLayout;
  snapshot.folderHistory = run_.folderHistory;
  snapshot.filterHistory = run_.filterHistory;
  snapshot.filters = run_.filterPanel;
  snapshot.videoMixingRenderer = run_.settings.VideoMixingRenderer;
  snapshot.lastFolder = run_.lastFolder;
  snapshot.lastFile = run_.lastFile;
  orvane::SaveSettings(run_.store, snapshot);
}

void MainWindow::OpenHandedOverFile(const QString& path) {
  // A hand-off that arrives after the close would show the window again and
  // keep the program running with nothing to end it.
  if (closed_) return;
  const std::string native =
      std::filesystem::path(ExpandLongPath(QFile::encodeName(path).toStdString())).lexically_normal().string();
  if (!IsExistingRegularFile(native)) return;
  run_.pendingFile.set(native);
  emit pendingFileChanged();
  // Clearing the minimised bit restores the window before show, raise and activateWindow bring it
  // forward.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  SaveOnClose();
  event->accept();
}

void MainWindow::SaveOnClose() {
  // closed_ makes the save happen only once, however many times this is reached.
  if (closed_) return;
  closed_ = true;
  // Listeners run before SaveSettings reads the run state.
  emit closing();
  // One batch covers the whole save.
  SettingsStore::Batch batch(run_.store);
  SaveSettings();
  // The clean close is recorded only after the settings are written.
  run_.crashGuard.CleanClose();
  clearMask();
}

bool MainWindow::verticalLayout() const { return run_.settings.VerticalLayout; }
QFrame* MainWindow::folderPane() const { return folderPane_; }
QWidget* MainWindow::mediaControlPanel() const { return mediaControlPanel_; }
QLabel* MainWindow::searchLabel() const { return searchLabel_; }
ToolBarControl& MainWindow::toolBar() { return topBand_->toolBar(); }

}  // namespace orvane
