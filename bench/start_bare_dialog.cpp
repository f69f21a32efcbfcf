// A bare Qt dialog program, a label and an OK button: the yardstick for the configurator's
// start-up time. (A dialog without any text would skip the font set-up every program with
// text pays for.)
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QDialog dialog;
  auto *layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Hello"), &dialog));
  layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
  dialog.resize(694, 396);
  dialog.show();
  // Start-up ends when the event loop first runs idle with the window shown; leaving at once
  // keeps the closing work (tear-down, the configurator's settings save) out of the figure.
  QTimer::singleShot(0, &app, [] { std::_Exit(0); });
  return app.exec();
}
