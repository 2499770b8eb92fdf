/*
 * Lets the user pick a program to open a file with, from the desktop applications registered for
 * its MIME types or any executable chosen by hand. The choice becomes a LearnedProgram: a caption
 * and an argument list in which LearnedProgram::kFileMarker marks where the file goes.
 * DesktopProgramStarter later runs such argument lists or opens URLs.
 */
#include "shell/commands/open_with_dialog.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/desktop_apps/desktop_app_list.h"
#include "platform/desktop_apps/exec_line.h"
#include "platform/desktop_apps/program_launch.h"

namespace orvane {

std::optional<LearnedProgram> LearnDesktopApp(const QString& name, const QString& exec, const QString& icon,
                                              const QString& entryPath) {
  // The Exec line is expanded with the entry's name, icon and path. A line that cannot be expanded
  // yields nothing instead of a program.
  std::optional<QStringList> arguments =
      ExpandExecLine(exec, LearnedProgram::kFileMarker, name, icon, entryPath);
  if (!arguments) return std::nullopt;
  return LearnedProgram{FileMenu::LearnedCaption(name), *arguments};
}

LearnedProgram LearnExecutable(const QString& path) {
  // The argument list is the executable followed by the file marker, so the file is handed over as
  // its only argument.
  return LearnedProgram{FileMenu::LearnedCaption(QFileInfo(path).fileName()), {path, LearnedProgram::kFileMarker}};
}

std::optional<LearnedProgram> OpenWithDialogChooser::Choose(QWidget* owner, const QString& file) {
  // The list rows are built in the same order as apps, so a row number indexes apps directly.
  const std::vector<DesktopApp> apps = ApplicationsForMimeTypes(ApplicationFolders(), MimeTypesOfFile(file));
  QDialog dialog(owner);
  dialog.setWindowTitle(QStringLiteral("Open With"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Choose the program to open \"%1\":").arg(QFileInfo(file).fileName())));
  auto* list = new QListWidget(&dialog);
  for (const DesktopApp& app : apps) {
    auto* row = new QListWidgetItem(QIcon::fromTheme(app.entry.icon), app.entry.name, list);
    row->setToolTip(app.path);
  }
  // The first application is preselected so OK is enabled at once. With no applications OK stays
  // disabled, and only "Other program..." or Cancel can end the dialog.
  if (list->count() > 0) list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setEnabled(list->currentRow() >= 0);
  QObject::connect(list, &QListWidget::currentRowChanged, ok, [ok](int row) { ok->setEnabled(row >= 0); });
  QPushButton* other = buttons->addButton(QStringLiteral("Other program..."), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  QString otherProgram;
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  // The file dialog accepts the whole dialog only for an executable path. Any other pick leaves
  // the dialog open, although the path stays in otherProgram.
  QObject::connect(other, &QPushButton::clicked, &dialog, [&] {
    otherProgram = QFileDialog::getOpenFileName(&dialog, QStringLiteral("Other program..."), QStringLiteral("/usr/bin"));
    if (!otherProgram.isEmpty() && QFileInfo(otherProgram).isExecutable()) dialog.accept();
  });
  dialog.resize(420, 360);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A usable program from "Other program..." wins over the list row. A non-executable pick falls
  // through to the selected row.
  if (!otherProgram.isEmpty() && QFileInfo(otherProgram).isExecutable()) return LearnExecutable(otherProgram);
  const int row = list->currentRow();
  // This guards against an accept with no current row, for example a double click when the list is
  // empty.
  if (row < 0 || row >= static_cast<int>(apps.size())) return std::nullopt;
  const DesktopApp& app = apps[static_cast<std::size_t>(row)];
  return LearnDesktopApp(app.entry.name, app.entry.exec, app.entry.icon, app.path);
}

bool DesktopProgramStarter::Start(const QStringList& arguments) { return LaunchProgram(arguments); }

bool DesktopProgramStarter::OpenUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

}  // namespace orvane
