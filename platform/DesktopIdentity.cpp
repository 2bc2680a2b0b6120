// DesktopIdentity.cpp: the desktop entry's id and the program's icon for the whole application.
#include "platform/DesktopIdentity.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace {

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

QString DesktopEntryId() {
    return QStringLiteral("io.github.wendlow.Wendlow");
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : IconSizes) {
        // Read as the PNG it is: told neither the format nor to stick to it, the image reader
        // first asks every image format plugin (gif, ico, jpeg) whether it can read it, loading
        // each one at start-up. QIcon's own file loading asks them too.
        QImageReader reader(QStringLiteral(":/Wendlow%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void UseDesktopIdentity() {
    // Wayland compositors and docks find the installed entry (its name, icon and actions) by
    // this id; X11 docks go by the window class, the entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(DesktopEntryId());
    const QIcon icon = ApplicationIcon();
    if (!icon.isNull())
        QGuiApplication::setWindowIcon(icon);
}
