#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// GUI tests run on the offscreen platform with one application object for the whole program.
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
  // On Windows the offscreen platform reads its fonts from one folder, Qt's own unless told: the
  // system's. Wine keeps its fonts outside that folder; under wine the host's DejaVu fonts serve,
  // the fonts the Linux tests fall back to.
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
    QString fonts = qEnvironmentVariable("WINDIR") + QStringLiteral("/Fonts");
    const QString host_fonts = QStringLiteral("Z:/usr/share/fonts/truetype/dejavu");
    if (QDir(fonts).entryList({QStringLiteral("*.ttf")}).isEmpty() && QFileInfo(host_fonts).isDir())
      fonts = host_fonts;
    qputenv("QT_QPA_FONTDIR", fonts.toLocal8Bit());
  }
#endif
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
