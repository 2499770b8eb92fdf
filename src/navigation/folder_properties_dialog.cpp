/*
 * Builds a folder properties dialog showing location, contents, size, dates, owner, group and
 * permissions in a form. The fixed facts come from one statx call in the constructor. Contents and
 * size come from TallyFolder on a worker thread, which stores its running totals under mutex_,
 * while a 100 ms timer copies them out and updates the labels on the GUI thread. Each field label
 * is named after its caption so fieldText can look it up. The destructor sets stop_ and joins the
 * worker.
 */
#include "navigation/folder_properties_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "navigation/node_images.h"
#include "platform/path_helpers.h"

namespace orvane {
namespace {

QString FormatTime(const struct statx_timestamp& time) {
  // Whole seconds only; the nanosecond part is dropped.
  const QDateTime when = QDateTime::fromSecsSinceEpoch(time.tv_sec);
  const QLocale locale = QLocale::system();
  return locale.toString(when.date(), QLocale::LongFormat) + QStringLiteral(", ") +
         locale.toString(when.time(), QStringLiteral("hh:mm:ss"));
}

QString OwnerName(uid_t uid) {
  struct passwd entry {}, *found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
    return QString::fromLocal8Bit(found->pw_name);
  // A failed lookup, including one whose entry does not fit the buffer, falls back to the numeric
  // id.
  return QString::number(uid);
}

QString GroupName(gid_t gid) {
  struct group entry {}, *found = nullptr;
  char buffer[4096];
  if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
    return QString::fromLocal8Bit(found->gr_name);
  return QString::number(gid);
}

QString PermissionText(mode_t mode) {
  QString text;
  const char letters[] = "rwx";
  // Walks the nine permission bits from owner read (bit 8) down to other execute (bit 0); (8 -
  // bit) % 3 picks r, w or x.
  for (int bit = 8; bit >= 0; --bit) text += (mode & (1u << bit)) ? QChar(letters[(8 - bit) % 3]) : QChar('-');
  // Mode 0755 gives "rwxr-xr-x (755)": three octal digits, zero-padded.
  return QStringLiteral("%1 (%2)").arg(text).arg(mode & 0777, 3, 8, QChar('0'));
}

}  // namespace

FolderPropertiesDialog::FolderPropertiesDialog(const QByteArray& folder, QWidget* parent)
    : QDialog(parent), folder_(folder) {
  const QString name = QFile::decodeName(FileNameOf(folder));
  setWindowTitle(QStringLiteral("%1 Properties").arg(name));
  setObjectName(QStringLiteral("FolderProperties"));

  auto* heading = new QLabel(this);
  heading->setPixmap(NodeImages().at(NodeImages::kFolder).pixmap(32));
  auto* title = new QLabel(name, this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* top = new QHBoxLayout;
  top->addWidget(heading);
  top->addWidget(title, 1);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignLeft);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  layout->addLayout(form);

  struct statx st {};
  const bool known =
      ::statx(AT_FDCWD, folder.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) == 0;
  form->addRow(QStringLiteral("Location:"), new QLabel(QFile::decodeName(FolderOf(folder)), this));
  contains_ = new QLabel(this);
  contains_->setObjectName(QStringLiteral("Contains"));
  form->addRow(QStringLiteral("Contains:"), contains_);
  size_ = new QLabel(this);
  size_->setObjectName(QStringLiteral("Size"));
  form->addRow(QStringLiteral("Size:"), size_);
  if (known) {
    // Birth time is shown only when the filesystem reported it in stx_mask.
    if (st.stx_mask & STATX_BTIME) form->addRow(QStringLiteral("Created:"), new QLabel(FormatTime(st.stx_btime), this));
    form->addRow(QStringLiteral("Modified:"), new QLabel(FormatTime(st.stx_mtime), this));
    form->addRow(QStringLiteral("Accessed:"), new QLabel(FormatTime(st.stx_atime), this));
    form->addRow(QStringLiteral("Owner:"), new QLabel(OwnerName(st.stx_uid), this));
    form->addRow(QStringLiteral("Group:"), new QLabel(GroupName(st.stx_gid), this));
    form->addRow(QStringLiteral("Permissions:"), new QLabel(PermissionText(st.stx_mode), this));
  }
  for (int row = 0; row < form->rowCount(); ++row) {
    if (auto* field = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget())) {
      field->setTextInteractionFlags(Qt::TextSelectableByMouse);
      field->setWordWrap(true);
      // Each field takes its caption without the colon as its object name, so "Modified:" gives
      // "Modified", which is what fieldText looks up.
      if (auto* caption = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
        field->setObjectName(caption->text().chopped(1));
    }
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addStretch();
  layout->addWidget(buttons);
  setMinimumWidth(440);

  // Starts with zero totals marked as still counting.
  ShowTally({}, false);
  refresh_.setInterval(100);
  connect(&refresh_, &QTimer::timeout, this, &FolderPropertiesDialog::ReadTally);
  refresh_.start();
  // Started last, once every label exists; the worker reads folder_ and stop_ and writes only
  // latest_ and done_, under mutex_.
  worker_ = std::thread([this] {
    const FolderTally tally = TallyFolder(folder_, stop_, [this](const FolderTally& running) {
      const std::lock_guard lock(mutex_);
      latest_ = running;
    });
    const std::lock_guard lock(mutex_);
    latest_ = tally;
    done_ = true;
  });
}

void FolderPropertiesDialog::ReadTally() {
  FolderTally tally;
  bool done = false;
  {
    // Copies under the lock and updates the labels after releasing it, so the worker is never held
    // up by the GUI.
    const std::lock_guard lock(mutex_);
    tally = latest_;
    done = done_;
  }
  // The timer stops once the final totals have been seen; those totals are still shown once below.
  if (done) refresh_.stop();
  ShowTally(tally, done);
}

// stop_ is the flag handed to TallyFolder; the join must end before mutex_ and latest_, which the
// worker writes, are destroyed.
FolderPropertiesDialog::~FolderPropertiesDialog() {
  stop_ = true;
  worker_.join();
}

void FolderPropertiesDialog::ShowTally(const FolderTally& tally, bool finished) {
  const QLocale locale = QLocale::system();
  QString contains = QStringLiteral("%1 Files, %2 Folders")
                         .arg(locale.toString(tally.files), locale.toString(tally.folders));
  if (!finished) contains += QStringLiteral(" (counting...)");
  // Unreadable entries are reported only with the final count.
  if (finished && tally.unreadable > 0)
    contains += QStringLiteral(" (%1 could not be read)").arg(locale.toString(tally.unreadable));
  contains_->setText(contains);
  size_->setText(QStringLiteral("%1 (%2 bytes)")
                     .arg(locale.formattedDataSize(tally.bytes), locale.toString(tally.bytes)));
  // counting_ makes countingFinished fire only once.
  if (finished && counting_) {
    counting_ = false;
    emit countingFinished();
  }
}

QString FolderPropertiesDialog::fieldText(const QString& field) const {
  const auto* label = findChild<QLabel*>(field);
  return label ? label->text() : QString();
}

}  // namespace orvane
