/*
 * Builds the main browser window and routes its events. FormCreate makes the skin bitmaps, then
 * the panes laid out by AlignLayout, the status bar with its preview and scroll buttons, and the
 * layout and window menus. It then loads the stored settings and applies placement, layout and
 * colours. Several child widgets are painted or handled by the window's event filter instead of
 * their own handlers. Settings are written once at close by FormClose, guarded by closed_. The
 * BrowsingController is attached later through SetBrowsingController, and every use of it here
 * checks for null.
 */
#include "shell/main_window.h"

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
#include "shell/align_layout.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/colour_setting.h"
#include "shell/custom_window_style.h"
#include "shell/layout_menu.h"
#include "shell/pane_splitter.h"
#include "shell/settings/load_settings.h"
#include "shell/settings/save_settings.h"
#include "shell/settings/settings_access.h"
#include "shell/settings/settings_defaults.h"
#include "shell/settings/thumbnail_zoom.h"
#include "shell/settings_environment.h"
#include "shell/skinned_status_bar.h"
#include "shell/start/long_path.h"
#include "skins/load_skin_picture.h"
#include "skins/program_cursors.h"

namespace orvane {
namespace {

using Side = AlignLayout::Side;

constexpr int kFolderPaneWidth = 250;
constexpr int kLeftBorderWidth = 12;

QFrame* NewPane(const char* objectName, QWidget* parent) {
  // Background filling is on so that a colour set by Fill on the Window role shows.
  auto* pane = new QFrame(parent);
  pane->setObjectName(QString::fromLatin1(objectName));
  pane->setAutoFillBackground(true);
  return pane;
}

// A placeholder of the design whose area the form paints itself.
QWidget* NewShape(const char* objectName, QWidget* parent) {
  // Mouse events pass through to FormClient, whose filter handles the top band.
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
  // With up set, the tip sits at y 3.5 and both ends at y 8.5, so the chevron points upward in the
  // 12 by 12 pixmap. Down swaps the two values.
  const double tip = up ? 3.5 : 8.5, base = up ? 8.5 : 3.5;
  painter.drawPolyline(QPolygonF({{2.5, base}, {6, tip}, {9.5, base}}));
  return QIcon(glyph);
}

QToolButton* NewButton(const char* objectName, QWidget* parent, const QRect& place) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setGeometry(place);
  button->setAutoRaise(true);
  // Clicking these buttons never moves keyboard focus to them.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

TAPPWindowMain::TAPPWindowMain(SettingsStore& store, const StartRequest& start,
                               DefaultMediaKindsHook defaultMediaKinds, QWidget* parent)
    : QMainWindow(parent), store_(store), crashGuard_(store) {
  // The constructor does no work of its own; all building and loading happens in FormCreate.
  FormCreate(start, defaultMediaKinds);
}

TAPPWindowMain::~TAPPWindowMain() = default;

void TAPPWindowMain::FormCreate(const StartRequest& start, const DefaultMediaKindsHook& defaultMediaKinds) {
  setObjectName(QStringLiteral("APPWindowMain"));
  setWindowTitle(QStringLiteral("Orvane10"));
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
  setMinimumSize(600, 250);

  // A skin that does not load leaves its bitmap blank.
  const QColor blank = palette().color(QPalette::Window);
  // The skins come first because the status bar and the layout menu are built from skinTopBar_.
  skinTopBar_ = MakeSkinBitmap(kSkinTopBar, QSize(top_bar::kSkinWidth, top_bar::kSkinHeight), blank);
  skinPanel_ = MakeSkinBitmap(kSkinMediaPanel, QSize(media_panel::kWidth, media_panel::kSkinHeight), blank);

  windowStyle_ = new CustomWindowStyle(this);
  CreatePanes();
  CreateStatusBar();
  CreateMenus();
  // The tool bar is sized from FormClient's width, so it needs CreatePanes to have run.
  toolBar_ = std::make_unique<TPanelToolBarControl>(FormClient->width());

  // The start file is kept in PendingFile_ until SelectPendingFile hands it to the browsing
  // controller.
  if (start.file) PendingFile_.set(*start.file);
  programFolder_ = ProgramFolder();

  SettingsStore::Batch batch(store_);  // a first start writes its defaults once
  // Applying needs the panes built above, because it places the window, restores the layout and
  // fills pane colours.
  LoadSettings(true);
  mediaKindLines_ = ReadMediaKindLines(store_, defaultMediaKinds);
  startLocation_ = ReadStartLocation(store_, DocumentsFolder());
  const bool customStyle =
      ReadSettingInteger(store_, kSectionAppLayout, "BE_OS", setting_defaults::kBeOs) != 0;
  // The stored custom style is turned on only while the window is not visible.
  if (customStyle && !isVisible()) SetCustomWindowStyle(true);
  // The start option overrides the stored setting, and SaveSettings writes that value back at
  // close.
  if (start.videoSurfaceOff) settings_.VideoMixingRenderer = false;
}

void TAPPWindowMain::CreatePanes() {
  FormClient = new QWidget(this);
  FormClient->setObjectName(QStringLiteral("FormClient"));
  // Mouse tracking delivers MouseMove without a pressed button, so the tool bar in the top band
  // can track hovering.
  FormClient->setMouseTracking(true);
  FormClient->installEventFilter(this);
  formLayout_ = new AlignLayout(FormClient);

  // The order of addWidget calls decides which widget takes an edge first, as the thumbnail panel
  // below relies on.
  TopBarImage = NewShape("TopBarImage", FormClient);
  formLayout_->addWidget(TopBarImage, Side::Top, top_bar::kHeight);
  FormBorderLeft = NewShape("FormBorderLeft", FormClient);
  formLayout_->addWidget(FormBorderLeft, Side::Left, kLeftBorderWidth);

  NAV = NewPane("NAV", FormClient);
  // NAV paints itself. The filter only adds the foot painting and does not consume the event.
  NAV->setAutoFillBackground(false);
  NAV->installEventFilter(this);
  formLayout_->addWidget(NAV, Side::Left, kFolderPaneWidth);
  Splitter1 = new PaneSplitter(*formLayout_, NAV, FormClient);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->installEventFilter(this);
  Splitter1->setLimits([this] {
    // NAV can shrink to 1 pixel and grow until the base panel has 1 pixel left. With NAV at 250
    // and the base at 500, the upper limit is 749.
    return std::pair{1, formLayout_->extent(NAV) + Panel_Base->width() - 1};
  });
  formLayout_->addWidget(Splitter1, Side::Left, kSplitter1Width);

  Panel_Base = new QWidget(FormClient);
  Panel_Base->setObjectName(QStringLiteral("Panel_Base"));
  Panel_Base->installEventFilter(this);
  formLayout_->addWidget(Panel_Base, Side::Client);
  baseLayout_ = new AlignLayout(Panel_Base);
  // The thumbnail panel first: it keeps the base panel's edge, its splitter
  // lies next to it and the preview takes the rest.
  Pan_Thumbs = NewPane("Pan_Thumbs", Panel_Base);
  // The thumbnail pane starts with no height.
  baseLayout_->addWidget(Pan_Thumbs, Side::Bottom, 0);
  Splitter2 = new PaneSplitter(*baseLayout_, Pan_Thumbs, Panel_Base);
  Splitter2->setObjectName(QStringLiteral("Splitter2"));
  Splitter2->setLimits([this] { return ThumbnailExtentLimits(); });
  baseLayout_->addWidget(Splitter2, Side::Bottom, kSplitter2Width);
  DS_WinVideo = NewPane("DS_WinVideo", Panel_Base);
  baseLayout_->addWidget(DS_WinVideo, Side::Client);

  Panel_MediaControl = new QWidget(FormClient);
  Panel_MediaControl->setObjectName(QStringLiteral("Panel_MediaControl"));
  Panel_MediaControl->resize(media_panel::kWidth, media_panel::kHeight);
  // The mask clips painting and clicks to the panel's outline. The panel is not added to
  // formLayout_.
  Panel_MediaControl->setMask(QRegion(QPolygon(QList<QPoint>(media_panel::kOutline.begin(), media_panel::kOutline.end()))));
  Panel_MediaControl->installEventFilter(this);

  Lbl_Search = new QLabel(FormClient);
  Lbl_Search->setObjectName(QStringLiteral("Lbl_Search"));
  Lbl_Search->setText(QStringLiteral("Search:  "));
  Lbl_Search->installEventFilter(this);

  Shape1 = new QWidget(FormClient);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(top_bar::kLayoutMenuSpot);
  Shape1->setCursor(LoadProgramCursor(ProgramCursor::PopupMenu));
  Shape1->setToolTip(QStringLiteral("Layout"));
  Shape1->installEventFilter(this);
  Shape2 = new QWidget(FormClient);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setGeometry(top_bar::kHistorySpot);
  Shape2->setCursor(Qt::PointingHandCursor);
  Shape2->setToolTip(QStringLiteral("Recent folders"));
  Shape2->installEventFilter(this);

  Pan_Search = NewPane("Pan_Search", FormClient);
  Pan_Search->move(471, top_bar::kHeight);
  // The search pane sits just below the top band and starts hidden.
  Pan_Search->hide();

  setCentralWidget(FormClient);
}

void TAPPWindowMain::CreateStatusBar() {
  StatusBar1 = new SkinnedStatusBar(skinTopBar_, this);
  setStatusBar(StatusBar1);
  const auto& widths = SkinnedStatusBar::kPanelWidths;
  const int top = 4, height = SkinnedStatusBar::kHeight - 5;

  Pan_Preview = new QWidget(StatusBar1);
  Pan_Preview->setObjectName(QStringLiteral("Pan_Preview"));
  // The preview panel starts 1 pixel past status panels 0 and 1 and is inset by 1 pixel on each
  // side of panel 2.
  Pan_Preview->setGeometry(widths[0] + widths[1] + 1, top, widths[2] - 2, height);
  Btn_ImgEnhance = NewButton("Btn_ImgEnhance", Pan_Preview, Pan_Preview->rect());
  Btn_ImgEnhance->setText(QStringLiteral("Enhance..."));

  // The scroll buttons sit left of "Enhance...", clear of the texts' boxes.
  Pan_Scroll = new QWidget(StatusBar1);
  Pan_Scroll->setObjectName(QStringLiteral("Pan_Scroll"));
  // The scroll panel is widths[5]-4 wide and ends 4 pixels left of Pan_Preview: its x plus its
  // width equals Pan_Preview's x minus 4.
  Pan_Scroll->setGeometry(Pan_Preview->x() - 4 - (widths[5] - 4), top, widths[5] - 4, height);
  // The two 26-pixel buttons sit at x 1 and x 29, with 2 pixels between them.
  Btn_ScrollDN = NewButton("Btn_ScrollDN", Pan_Scroll, QRect(1, 0, 26, 18));
  Btn_ScrollDN->setIcon(ArrowGlyph(false, palette().color(QPalette::ButtonText)));
  Btn_ScrollDN->setToolTip(QStringLiteral("Automatically scroll the thumbnails DOWN"));
  Btn_ScrollDN->setCheckable(true);
  Btn_ScrollUP = NewButton("Btn_ScrollUP", Pan_Scroll, QRect(29, 0, 26, 18));
  Btn_ScrollUP->setIcon(ArrowGlyph(true, palette().color(QPalette::ButtonText)));
  Btn_ScrollUP->setToolTip(QStringLiteral("Automatically scroll the thumbnails UP"));
  Btn_ScrollUP->setCheckable(true);
  // geometry().right()+1 is the first column past Pan_Preview, so the left text box starts 8
  // pixels beyond it.
  StatusBar1->setLeftBoxStart(Pan_Preview->geometry().right() + 1 + 8);
}

void TAPPWindowMain::CreateMenus() {
  PopupMenu_Layout = new LayoutMenu(skinTopBar_, this);
  for (QAction* item : {PopupMenu_Layout->menuLayout_ShowFolder, PopupMenu_Layout->menuLayout_ShowPreview,
                        PopupMenu_Layout->menuLayout_ShowThumbnails}) {
    // Each action passes itself, so one handler serves all three pane toggles, and the two layout
    // choices below work the same way.
    connect(item, &QAction::triggered, this, [this, item] { menuLayout_SelectObject(item); });
  }
  for (QAction* item : {PopupMenu_Layout->menuLayout_ShowHorizontal, PopupMenu_Layout->menuLayout_ShowVertical}) {
    connect(item, &QAction::triggered, this, [this, item] { menuLayout_SelectLayout(item); });
  }

  // The desktop gives the window no menu of ours: its entries live in the
  // context menu of the top band and of the custom style's tab.
  windowMenu_ = new QMenu(this);
  windowMenu_->setObjectName(QStringLiteral("WindowMenu"));
  QAction* refresh = windowMenu_->addAction(QStringLiteral("&Refresh"));
  // Refresh only re-emits a signal; the window refreshes nothing itself.
  connect(refresh, &QAction::triggered, this, &TAPPWindowMain::refreshRequested);
  windowMenu_->addSeparator();
  mCustomWindowStyle_ = windowMenu_->addAction(QStringLiteral("Custom &Window Style"));
  mCustomWindowStyle_->setCheckable(true);
  // triggered carries the new check state, which becomes the style setting.
  connect(mCustomWindowStyle_, &QAction::triggered, this, [this](bool on) { SetCustomWindowStyle(on); });
  connect(windowStyle_, &CustomWindowStyle::windowMenuRequested, this,
          [this](QPoint global) { windowMenu_->popup(global); });
}

void TAPPWindowMain::SetCustomWindowStyle(bool on) {
  // The flag, the menu check mark and the style object are kept in step here. The flag is what
  // SaveSettings stores.
  customWindowStyle_ = on;
  mCustomWindowStyle_->setChecked(on);
  windowStyle_->SetOn(on);
}

void TAPPWindowMain::LoadSettings(bool apply) {
  // Without apply, only settings_ is refreshed. With apply, placement, layout, histories, filter
  // state and colours are restored too.
  settings_ = orvane::LoadSettings(store_, SettingsEnvironmentFor(*this));
  if (apply) {
    ApplyWindowInfo(ReadWindowInfo(store_));
    const StoredDesktopInfo desktop = ReadDesktopInfo(store_, settings_.Geometry);
    // When the stored desktop layout fell back to defaults, the layout is forced horizontal.
    if (desktop.usedDefaults) settings_.VerticalLayout = false;
    ApplyStoredLayout(desktop.info);
    folderHistory_ = ReadFolderHistory(store_);
    filterHistory_ = ReadFilterHistory(store_);
    filterPanel_ = ReadFilterPanelState(store_, settings_.FilterDateMode, settings_.FilterSizeMode,
                                        settings_.FilterSize1, settings_.FilterSize2);
    ApplyAppearance();
  }
}

void TAPPWindowMain::ReloadAppearance() {
  // The layout is the window's own while it runs; the stored flag only
  // changes at close.
  const bool vertical = settings_.VerticalLayout;
  // Reloading overwrites VerticalLayout from the store, which is why the running value is saved
  // before and put back after.
  LoadSettings(false);
  settings_.VerticalLayout = vertical;
  ApplyAppearance();
  ApplyLayout(LayoutComponent::Form);
  emit appearanceReloaded();
}

void TAPPWindowMain::ZoomThumbnails(bool larger) {
  // The zoom is written to the store, and ReloadAppearance reads it back and lays the form out
  // again.
  orvane::ZoomThumbnails(store_, settings_.Geometry, larger);
  ReloadAppearance();
}

void TAPPWindowMain::ApplyAppearance() {
  const QPalette& palette = this->palette();
  Fill(DS_WinVideo, ColourFromSetting(settings_.ColorPreview, palette));
  QPalette thumbs = Pan_Thumbs->palette();
  thumbs.setColor(QPalette::Window, ColourFromSetting(settings_.Geometry.BackColour, palette));
  thumbs.setColor(QPalette::WindowText, ColourFromSetting(settings_.Geometry.TextColour, palette));
  Pan_Thumbs->setPalette(thumbs);
}

void TAPPWindowMain::ApplyWindowInfo(const WindowInfo& info) {
  // Without a primary screen, the window is placed within an 800 by 600 area at the origin.
  ScreenArea area{0, 0, 800, 600};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    area = {g.x(), g.y(), g.width(), g.height()};
  }
  const WindowPlacement placement = PlaceWindow(info, area);
  // An Unchanged placement leaves both the geometry and the window state untouched.
  if (placement.kind == WindowPlacement::Unchanged) return;
  const ScreenArea& b = placement.bounds;
  setGeometry(b.left, b.top, b.width, b.height);
  setWindowState(placement.kind == WindowPlacement::Maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

WindowInfo TAPPWindowMain::TakeWindowInfo() const {
  WindowInfo info;
  // Minimised is tested first, so a minimised window that was maximised is recorded as Minimised.
  info.state = isMinimized() ? WindowInfo::Minimised : isMaximized() ? WindowInfo::Maximised : WindowInfo::Normal;
  const QRect g = geometry();
  info.left = g.x();
  info.top = g.y();
  // Right and bottom are exclusive edges: left 100 and width 800 give right 900, one more than
  // QRect::right().
  info.right = g.x() + g.width();
  info.bottom = g.y() + g.height();
  return info;
}

void TAPPWindowMain::SaveSettings() {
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
  // Without a controller, no last folder or file is put in the snapshot.
  if (browsing_) {
    snapshot.lastFolder = browsing_->shownFolder();
    snapshot.lastFile = browsing_->currentFileName();
  }
  orvane::SaveSettings(store_, snapshot);
}

void TAPPWindowMain::OpenHandedOverFile(const QString& path) {
  const std::string native =
      std::filesystem::path(ExpandLongPath(QFile::encodeName(path).toStdString())).lexically_normal().string();
  // A path that is missing or is not a regular file is ignored without any message.
  if (!IsExistingRegularFile(native)) return;
  PendingFile_.set(native);
  SelectPendingFile();
  // Only the minimised bit is cleared, so a maximised window stays maximised.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void TAPPWindowMain::SetBrowsingController(std::unique_ptr<BrowsingController> controller) {
  browsing_ = std::move(controller);
}

void TAPPWindowMain::SelectPendingFile() {
  // Without a controller, PendingFile_ keeps its path.
  if (browsing_) browsing_->SelectPendingFile();
}

void TAPPWindowMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TAPPWindowMain::FormClose() {
  // closed_ makes a second close do nothing, so settings are saved only once.
  if (closed_) return;
  closed_ = true;
  if (browsing_) browsing_->Close();
  SettingsStore::Batch batch(store_);
  SaveSettings();
  // The clean-close mark is set only after the settings have been written in the batch.
  crashGuard_.CleanClose();
  clearMask();
}

bool TAPPWindowMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The pointer went from the top band onto a control lying on it or below.
  if (type == QEvent::Enter && watched != FormClient && hoveredButton_ >= 0) ToolBarLeave();
  if (watched == FormClient) {
    switch (type) {
      // FormClient's paint is consumed because the window draws the whole form itself.
      case QEvent::Paint: FormPaint(); return true;
      case QEvent::Resize: FormClientResize(); break;
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      // Mouse events on the form go to the tool bar and are consumed.
      case QEvent::MouseButtonRelease: ToolBarMouse(static_cast<QMouseEvent*>(event)); return true;
      case QEvent::Leave: ToolBarLeave(); break;
      case QEvent::ContextMenu: {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // A context menu opens only in the top band; below it the event is still consumed, so no
        // menu appears.
        if (menu->pos().y() < top_bar::kHeight) windowMenu_->popup(menu->globalPos());
        return true;
      }
      default: break;
    }
  } else if (watched == Panel_Base && type == QEvent::Resize) {
    // The base panel has its new size; its panes are placed right after.
    ApplyLayout(LayoutComponent::Form);
    // The base layout is activated at once, so the panes are placed in this resize instead of a
    // later pass.
    baseLayout_->activate();
  } else if (watched == NAV) {
    // NAV's paint and resize fall through to QMainWindow::eventFilter, so NAV's own handling still
    // runs.
    if (type == QEvent::Paint) PaintFolderPaneFoot();
    if (type == QEvent::Resize) NAVResize();
  } else if (watched == Panel_MediaControl && type == QEvent::Paint) {
    PaintMediaControlPanel();
    return true;
  } else if (watched == Lbl_Search && type == QEvent::Paint) {
    PaintSearchLabel();
    return true;
  } else if (watched == Shape1 && type == QEvent::MouseButtonRelease) {
    // The layout menu opens 1 pixel below Shape1's bottom-left corner.
    PopupLayoutMenu(Shape1->geometry().bottomLeft() + QPoint(0, 1));
    return true;
  } else if (watched == Shape2 && type == QEvent::MouseButtonRelease) {
    // The recent-folders list is left to whoever handles this signal.
    emit folderHistoryRequested();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace orvane
