#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvane1000"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Orvane10"));
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
