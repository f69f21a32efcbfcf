#include <QApplication>
#include <QScreen>

#include "app/Program.h"
#include "app/TFSorvaneFirmWare.h"
#include "common/ExecutableDir.h"
#include "common/StopRequests.h"
#include "shell/Workspace.h"
#include "widgets/QtMessageBoxes.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  // Ctrl-C and SIGTERM close the program as its Close button does, settings saved. Caught before
  // the windows are made, so a request during the start is served once the program runs.
  QWidget *main_window = nullptr;
  const Stop_Requests stop_requests([&app, &main_window] {
    QMetaObject::invokeMethod(
        &app,
        [&main_window] {
          if (main_window)
            main_window->close();
          // Also ends the loops of modal windows that are open.
          QCoreApplication::quit();
        },
        Qt::QueuedConnection);
  });
  Workspace workspace;
  QtMessageBoxes boxes(workspace);
  Program program(workspace, boxes, Executable_Dir());
  main_window = &program.Main_Window();
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    main_window->move(screen->availableGeometry().center() - main_window->rect().center());
  main_window->show();
  const int status = app.exec();
  main_window = nullptr;
  return status;
}
