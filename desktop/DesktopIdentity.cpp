// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopIdentity.cpp: the desktop entry's id and the program's icon for the whole application.
#include "desktop/DesktopIdentity.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

void SetApplicationIcon() {
    const QIcon icon = ApplicationIcon();
    if (!icon.isNull())
        QGuiApplication::setWindowIcon(icon);
}

// Waits for the first expose of a window: its handling paints and flushes the first frame, and
// a call queued from here runs after it.
class FirstFrameWatch : public QObject {
  public:
    explicit FirstFrameWatch(QWindow* window) : QObject(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                SetApplicationIcon();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

QString DesktopEntryId() {
    return QStringLiteral("io.github.wendlow.Wendlow");
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : IconSizes) {
        // Read as the PNG it is: told neither the format nor to stick to it, the image reader
        // first asks every image format plugin (gif, ico, jpeg) whether it can read it, loading
        // each one. QIcon's own file loading asks them too.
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
}

void UseApplicationIconAfterFirstFrame(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (handle && handle->isVisible() && !handle->isExposed())
        new FirstFrameWatch(handle);
    else
        SetApplicationIcon();
}
