// drawassets: draws every picture of the application into a folder.
//
//   drawassets <outdir> [--preview <folder>]
//
// The PNG files it writes are committed under assets/; run it again after
// changing a picture. Every picture comes at 1x ("skin.png") and at 2x
// ("skin@2x.png"), drawn from the same code, not scaled. With --preview it also writes preview.png (the main
// window in alphabet mode, normal faces) and preview-over.png (crossword mode,
// every button in its mouse-over face) for looking at the result.

#include "tools/drawassets/drawkit.h"
#include "tools/drawassets/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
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

    // Each picture at 1x and, as "<name>@2x", at 2x; the icons come in
    // their own sizes already.
    std::vector<NamedPicture> main;
    std::size_t written = 0;
    for (const int scale : {1, 2}) {
        drawkit::setScale(scale);
        std::vector<NamedPicture> all = drawMainWindowPictures();
        if (scale == 1)
            main = all;
        for (auto&& more : {drawSplashPictures(), drawInfoPictures()})
            all.insert(all.end(), more.begin(), more.end());
        if (scale == 1) {
            const std::vector<NamedPicture> icons = drawIconPictures();
            all.insert(all.end(), icons.begin(), icons.end());
        }
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        for (const NamedPicture& pic : all)
            drawkit::saveRgb(pic.image, out.filePath(pic.name + suffix + ".png"));
        written += all.size();
    }
    drawkit::setScale(1);
    std::printf("wrote %zu pictures to %s\n", written, qPrintable(out.absolutePath()));

    if (args.size() == 4) {
        const QDir preview(args[3]);
        preview.mkpath(".");
        drawkit::saveRgb(drawMainWindowPreview(main, false), preview.filePath("preview.png"));
        drawkit::saveRgb(drawMainWindowPreview(main, true), preview.filePath("preview-over.png"));
    }
    return 0;
}
