#pragma once

#include <QImage>
#include <QString>

// A picture with the file name it is saved under.
struct NamedImage {
    QString fileName;
    QImage image;
};
