// The print preview on a page of many camera photos (paths as arguments,
// bench/run-print.sh makes them): adds them all to one page, lays them out
// in a grid, prints the page to a PDF file printer at 600 dpi. Prints the
// time of each step; the script measures the peak memory around it.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QStringList>

#include <cmath>
#include <cstdio>

#include "print/print_preview_window.h"

namespace {

void WaitForPictures(orvane::PrintPreviewWindow& window) {
  while (window.PicturesLoading() > 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: print_bench OUT.pdf PHOTO...\n");
    return 2;
  }
  const QString pdf = args.takeFirst();
  orvane::PrintPreviewWindow window(nullptr);
  window.printer().setOutputFileName(pdf);
  window.findChild<QCheckBox*>(QStringLiteral("DragBtn_SamePage"))->setChecked(true);

  QElapsedTimer clock;
  clock.start();
  window.ShowPrintPreview(args, QString());
  WaitForPictures(window);
  const double added = clock.nsecsElapsed() / 1e6;

  // The photos side by side in a square grid filling the page.
  const int columns = static_cast<int>(std::ceil(std::sqrt(args.size())));
  clock.restart();
  window.Rearrange([columns](orvane::PrintLayout& layout) {
    const orvane::LayoutRect page = layout.page();
    const int cell = page.width / columns;
    for (std::size_t i = 0; i < layout.pictures().size(); ++i) {
      const orvane::PrintPicture& picture = layout.pictures()[i];
      const int width = cell - 4;
      const int height = width * picture.natural.height / picture.natural.width;
      const int slot = static_cast<int>(i);
      layout.SetBounds(slot, {page.left + (slot % columns) * cell, page.top + (slot / columns) * cell, width, height});
    }
  });
  WaitForPictures(window);
  const double arranged = clock.nsecsElapsed() / 1e6;

  clock.restart();
  window.Print();
  const double printed = clock.nsecsElapsed() / 1e6;
  std::printf("pictures %lld\nadd_ms %.0f\narrange_ms %.0f\nprint_ms %.0f\n",
              static_cast<long long>(window.layout().pictures().size()), added, arranged, printed);
  return 0;
}
