// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopAppearance.h: what the desktop asks of a program's colours, light or dark and
// whether high contrast, read at start and followed while the program runs.
#pragma once

#include <QObject>

class QPalette;

struct DesktopWish {
    bool Dark = false;
    bool HighContrast = false;
    bool operator==(const DesktopWish& o) const {
        return Dark == o.Dark && HighContrast == o.HighContrast;
    }
    bool operator!=(const DesktopWish& o) const { return !(*this == o); }
};

// The wish a palette shows: dark when its window is darker than its text; high contrast when
// window and text are black and white.
DesktopWish WishOfPalette(const QPalette& palette);

// The desktop's settings portal on Linux (its org.freedesktop.appearance keys, or GNOME's
// high-contrast key where it gives no contrast), the user's theme and high-contrast settings on
// Windows, Qt's own colour scheme with Qt 6.5 or later; without any of them, the palette the
// platform gave Qt before the game set its own. Make it before the game sets a palette.
class DesktopAppearance : public QObject {
    Q_OBJECT

  public:
    explicit DesktopAppearance(QObject* parent = nullptr);
    ~DesktopAppearance() override;

    DesktopWish Wish() const { return wish_; }
    // Whether the desktop's settings portal answered.
    bool FromPortal() const { return fromPortal_; }
    // Waits, at most `ms`, for the desktop's first answers: before the window shows, so that
    // it opens in the look the desktop asks for. A desktop without a portal answers at once.
    void WaitForFirstAnswers(int ms);

  signals:
    // Every read asked at start has its answer.
    void Answered();
    // Each time the wish changes, also when the first answers come in after start.
    void WishChanged(const DesktopWish& wish);

#ifdef WENDLOW_USE_PORTAL
  private slots:
    // The portal's SettingChanged(namespace, key, value), the whole message.
    void PortalSettingChanged(const class QDBusMessage& message);
#endif

  private:
    void Update(const DesktopWish& wish);
    void ReadPortal();
    void ReadPortalKey(const QString& nameSpace, const QString& key);
    void TakePortalValue(const QString& nameSpace, const QString& key, const QVariant& value);
    void FollowWindows();

    DesktopWish wish_;
    bool fromPortal_ = false;
    // The portal's own contrast key, once seen, stands over GNOME's.
    bool portalContrast_ = false;
    // Reads asked and not yet answered.
    int pending_ = 0;
    class QAbstractNativeEventFilter* windowsFilter_ = nullptr;
};
