// The pictures of the application, each drawn from scratch on QPainter.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct NamedPicture {
    QString name;  // resource name without ".png"
    QImage image;
};

// The skin and the faces of every image button of the main window.
std::vector<NamedPicture> drawMainWindowPictures();

// The skin with every button face pasted at its place, as the user sees it:
// alphabet mode with normal faces, or crossword mode with mouse-over faces.
QImage drawMainWindowPreview(const std::vector<NamedPicture>& pictures, bool mouseOver);

std::vector<NamedPicture> drawSplashPictures();
std::vector<NamedPicture> drawInfoPictures();
std::vector<NamedPicture> drawIconPictures();
