// The yardstick of the whole-process figures: the smallest Qt Widgets program that
// shows a window. It shows one dialog with a label and a button and, once the dialog
// has been painted, prints a line from its event loop and ends. With --size
// WIDTHxHEIGHT the dialog takes that size (that of VELNARO's main window).
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>

namespace {

class Dialog : public QDialog {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QDialog::paintEvent(event);
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, [] {
      std::puts("SHOWN");
      std::fflush(stdout);
      QApplication::quit();
    });
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Dialog dialog;
  dialog.setWindowTitle("minimal");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Qt Widgets"));
  layout->addWidget(new QPushButton("OK"));
  int width = 0, height = 0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
  if (width > 0 && height > 0) dialog.setGeometry(0, 0, width, height);
  dialog.show();
  return app.exec();
}
