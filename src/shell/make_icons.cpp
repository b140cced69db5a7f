// Writes the program's icon as PNG files, drawn by the same code the program
// uses: timeval_make_icons <folder>. Run after changing the drawing and
// commit the files it writes to resources/icons.
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "shell/Pictures.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: timeval_make_icons <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("%1/timeval-%2.png").arg(folder).arg(size);
        if (!tv::appIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
