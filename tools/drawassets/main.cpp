// drawassets: draws every picture of the application into a folder.
//
//   drawassets <outdir> [--preview <folder>]
//
// The PNG files it writes are committed under assets/; run it again after
// changing a picture. With --preview it also writes preview.png (the main
// window in alphabet mode, normal faces) and preview-over.png (crossword mode,
// every button in its mouse-over face) for looking at the result.

#include "drawkit.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--preview")) {
        std::fprintf(stderr, "usage: drawassets <outdir> [--preview <folder>]\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "drawassets: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }

    const std::vector<NamedPicture> main = drawMainWindowPictures();
    std::vector<NamedPicture> all = main;
    for (auto &&more : {drawSplashPictures(), drawInfoPictures(), drawIconPictures()})
        all.insert(all.end(), more.begin(), more.end());
    for (const NamedPicture &pic : all)
        drawkit::saveRgb(pic.image, out.filePath(pic.name + ".png"));
    std::printf("wrote %zu pictures to %s\n", all.size(), qPrintable(out.absolutePath()));

    if (args.size() == 4) {
        const QDir preview(args[3]);
        preview.mkpath(".");
        drawkit::saveRgb(drawMainWindowPreview(main, false), preview.filePath("preview.png"));
        drawkit::saveRgb(drawMainWindowPreview(main, true), preview.filePath("preview-over.png"));
    }
    return 0;
}
