// The configurator's start: main window and every other window created, main window shown.
// argv[1] is the folder that stands in for the executable's folder.
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "app/Program.h"
#include "app/TFSorvaneFirmWare.h"
#include "shell/Workspace.h"
#include "widgets/QtMessageBoxes.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  if (argc < 2)
    return 2;
  Workspace workspace;
  QtMessageBoxes boxes(workspace);
  Program program(workspace, boxes, argv[1]);
  program.Main_Window().show();
  // Start-up ends when the event loop first runs idle with the window shown; leaving at once
  // keeps the closing work (tear-down, the configurator's settings save) out of the figure.
  QTimer::singleShot(0, &app, [] { std::_Exit(0); });
  return app.exec();
}
