#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvane1000P"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Orvane1000P"));
  window.resize(480, 360);
  window.show();
  return QApplication::exec();
}
