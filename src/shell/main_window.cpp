#include "shell/main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/program_folders.h"
#include "shell/colour_setting.h"
#include "shell/settings/load_settings.h"
#include "shell/settings/save_settings.h"
#include "shell/settings/settings_access.h"
#include "shell/settings/settings_defaults.h"
#include "shell/settings/thumbnail_zoom.h"
#include "shell/settings_environment.h"
#include "shell/start/long_path.h"

namespace orvane {
namespace {

QFrame* NewPane(const char* objectName, QWidget* parent) {
  auto* pane = new QFrame(parent);
  pane->setObjectName(QString::fromLatin1(objectName));
  pane->setFrameShape(QFrame::StyledPanel);
  pane->setAutoFillBackground(true);
  return pane;
}

void Fill(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
}

}  // namespace

TAPPWindowMain::TAPPWindowMain(SettingsStore& store, const StartRequest& start,
                               DefaultMediaKindsHook defaultMediaKinds, QWidget* parent)
    : QMainWindow(parent), store_(store), crashGuard_(store) {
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
  CreatePanes();

  if (start.file) PendingFile_.set(*start.file);
  programFolder_ = ProgramFolder();

  SettingsStore::Batch batch(store_);  // a first start writes its defaults once
  LoadSettings(true);
  mediaKindLines_ = ReadMediaKindLines(store_, defaultMediaKinds);
  startLocation_ = ReadStartLocation(store_, DocumentsFolder());
  customWindowStyle_ =
      ReadSettingInteger(store_, kSectionAppLayout, "BE_OS", setting_defaults::kBeOs) != 0;
  if (start.videoSurfaceOff) settings_.VideoMixingRenderer = false;
}

void TAPPWindowMain::CreatePanes() {
  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(8);
  Splitter1->setChildrenCollapsible(false);

  NAV = NewPane("NAV", Splitter1);
  NAV->resize(250, NAV->height());

  Panel_Base = new QWidget(Splitter1);
  Panel_Base->setObjectName(QStringLiteral("Panel_Base"));
  auto* baseLayout = new QVBoxLayout(Panel_Base);
  baseLayout->setContentsMargins(0, 0, 0, 0);
  Splitter2 = new QSplitter(Qt::Horizontal, Panel_Base);
  Splitter2->setObjectName(QStringLiteral("Splitter2"));
  Splitter2->setHandleWidth(9);
  Splitter2->setChildrenCollapsible(false);
  Splitter2->installEventFilter(this);
  baseLayout->addWidget(Splitter2);

  DS_WinVideo = NewPane("DS_WinVideo", Splitter2);
  Pan_Thumbs = NewPane("Pan_Thumbs", Splitter2);
  // Dragging the splitter sets the extent the panel keeps through resizes.
  connect(Splitter2, &QSplitter::splitterMoved, this, [this] {
    if (const std::optional<int> extent = CurrentThumbnailExtent()) thumbnailExtent_ = *extent;
  });

  // The folder pane and the thumbnail panel keep their size when the window
  // changes size; the preview takes the rest.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter2->setStretchFactor(0, 1);
  Splitter2->setStretchFactor(1, 0);
  Splitter1->setSizes({250, 536});

  setCentralWidget(Splitter1);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(22);
  setStatusBar(StatusBar1);
}

void TAPPWindowMain::LoadSettings(bool apply) {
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

void TAPPWindowMain::ReloadAppearance() {
  // The layout is the window's own while it runs; the stored flag only
  // changes at close.
  const bool vertical = settings_.VerticalLayout;
  LoadSettings(false);
  settings_.VerticalLayout = vertical;
  ApplyAppearance();
}

void TAPPWindowMain::ZoomThumbnails(bool larger) {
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
  // The splitter beside the thumbnail panel stops one cell and the scroll bar
  // short of hiding it.
  const int minimum = settings_.Geometry.CellWidth + kThumbScrollBarWidth;
  Pan_Thumbs->setMinimumSize(settings_.VerticalLayout ? minimum : 0, settings_.VerticalLayout ? 0 : minimum);
}

void TAPPWindowMain::ApplyWindowInfo(const WindowInfo& info) {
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

WindowInfo TAPPWindowMain::TakeWindowInfo() const {
  WindowInfo info;
  info.state = isMinimized() ? WindowInfo::Minimised : isMaximized() ? WindowInfo::Maximised : WindowInfo::Normal;
  const QRect g = geometry();
  info.left = g.x();
  info.top = g.y();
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
  orvane::SaveSettings(store_, snapshot);
}

void TAPPWindowMain::OpenHandedOverFile(const QString& path) {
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

void TAPPWindowMain::SelectPendingFile() {}

void TAPPWindowMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TAPPWindowMain::FormClose() {
  if (closed_) return;
  closed_ = true;
  SettingsStore::Batch batch(store_);
  SaveSettings();
  crashGuard_.CleanClose();
}

bool TAPPWindowMain::eventFilter(QObject* watched, QEvent* event) {
  // The splitter has its new size here and lays its panes out right after.
  if (watched == Splitter2 && event->type() == QEvent::Resize) Panel_BaseResize();
  return QMainWindow::eventFilter(watched, event);
}

void TAPPWindowMain::Panel_BaseResize() { ApplyThumbnailExtent(); }

}  // namespace orvane
