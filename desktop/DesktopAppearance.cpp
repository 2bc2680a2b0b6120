// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopAppearance.cpp: the desktop's wish for light, dark and high contrast.
#include "desktop/DesktopAppearance.h"

#include <QGuiApplication>
#include <QEventLoop>
#include <QPalette>
#include <QTimer>
#include <QtGlobal>
#include <functional>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QStyleHints>
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
#include <QAccessibilityHints>
#endif

#ifdef WENDLOW_USE_PORTAL
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

#ifdef _WIN32
#include "platform/win/WinCalls.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#endif

namespace {

#ifdef WENDLOW_USE_PORTAL
const char* const PortalService = "org.freedesktop.portal.Desktop";
const char* const PortalPath = "/org/freedesktop/portal/desktop";
const char* const PortalSettings = "org.freedesktop.portal.Settings";
const char* const Appearance = "org.freedesktop.appearance";
const char* const GnomeA11y = "org.gnome.desktop.a11y.interface";

// The portal's Read wraps its value in one variant more than SettingChanged does.
QVariant Unwrapped(QVariant value) {
    // Strips every layer, not a fixed number, so a doubly wrapped Read result and a singly wrapped
    // signal value both come out as the plain value. A value with no wrapper passes through
    // unchanged.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
#endif

#ifdef _WIN32
// WM_SETTINGCHANGE reaches every top-level window; the wish is read again on each.
class SettingChangeFilter : public QAbstractNativeEventFilter {
  public:
    explicit SettingChangeFilter(std::function<void()> changed) : changed_(std::move(changed)) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // The type is tested first because only under that name does the pointer refer to a
        // Windows MSG.
        if (type == "windows_generic_MSG" && IsSettingChangeMessage(message))
            changed_();
        // False lets the message go on to Qt and the windows; this filter only listens.
        return false;
    }

  private:
    std::function<void()> changed_;
};
#endif

// The weights add up to 1, so black gives 0, white gives 1 and a grey gives its own level.
double Lightness(const QColor& c) {
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

} // namespace

DesktopWish WishOfPalette(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    DesktopWish wish;
    // Only the order of the two counts: a window of #202020 (about 0.13) under white text (1.0) is
    // dark. Equal lightness counts as light.
    wish.Dark = Lightness(window) < Lightness(text);
    const auto pure = [](const QColor& c) { return c == Qt::black || c == Qt::white; };
    // Both colours must be exact, so a window of #010101 already fails, and black on black is
    // ruled out by the last test.
    wish.HighContrast = pure(window) && pure(text) && window != text;
    return wish;
}

DesktopAppearance::DesktopAppearance(QObject* parent) : QObject(parent) {
    // Set directly, without a signal. This is the starting value that later sources are compared
    // with and that stays if none of them answers.
    wish_ = WishOfPalette(QGuiApplication::palette());
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    // Qt reads the desktop itself, scheme and contrast, through the same portal and registry.
    const auto fromQt = [this] {
        const QStyleHints* hints = QGuiApplication::styleHints();
        Update({hints->colorScheme() == Qt::ColorScheme::Dark,
                hints->accessibility()->contrastPreference() == Qt::ContrastPreference::HighContrast});
    };
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, fromQt);
    connect(QGuiApplication::styleHints()->accessibility(),
            &QAccessibilityHints::contrastPreferenceChanged, this, fromQt);
    // The signals report only later changes, so the present state is fetched once by hand.
    fromQt();
#else
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt reads the scheme itself; the contrast is still ours to read.
    const auto fromQt = [this] {
        // Starts from the current wish so that the contrast, which comes from another source,
        // survives the update.
        DesktopWish wish = wish_;
        wish.Dark = QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
        Update(wish);
    };
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, fromQt);
    fromQt();
#endif
#ifdef _WIN32
    FollowWindows();
#endif
#ifdef WENDLOW_USE_PORTAL
    ReadPortal();
#endif
#endif
}

DesktopAppearance::~DesktopAppearance() {
#ifdef _WIN32
    // The filter has to leave the application's list before it is deleted, and the application
    // object must still exist at this point.
    QCoreApplication::instance()->removeNativeEventFilter(windowsFilter_);
    delete windowsFilter_;
#endif
}

void DesktopAppearance::WaitForFirstAnswers(int ms) {
    // With no read outstanding Answered would not come, and the loop would run for the full time.
    if (pending_ == 0)
        return;
    QEventLoop loop;
    // The timer is bound to the loop, so when the answers come first it goes away with it.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    connect(this, &DesktopAppearance::Answered, &loop, &QEventLoop::quit);
    // Other events are handled while this waits. An answer that comes after the time is up still
    // arrives through WishChanged.
    loop.exec();
}

void DesktopAppearance::Update(const DesktopWish& wish) {
    if (wish == wish_)
        return;
    // Stored before the signal, so a slot that calls Wish() sees the new value.
    wish_ = wish;
    emit WishChanged(wish);
}

#ifdef _WIN32
void DesktopAppearance::FollowWindows() {
    const auto read = [this] {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // Dark is passed back as it stands, since Qt's scheme signal keeps it current; only the
        // contrast is read here.
        Update({wish_.Dark, HighContrastOn()});
#else
        Update({!AppsUseLightTheme(), HighContrastOn()});
#endif
    };
    windowsFilter_ = new SettingChangeFilter(read);
    QCoreApplication::instance()->installNativeEventFilter(windowsFilter_);
    read();
}
#else
void DesktopAppearance::FollowWindows() {}
#endif

#ifdef WENDLOW_USE_PORTAL
// Subscribes before it asks, so a change made between the two is not missed. Without a session bus
// nothing is counted as pending and the earlier wish stands.
void DesktopAppearance::ReadPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The portal names its signal's arguments in its own terms; QtDBus wants a slot by name.
    bus.connect(QLatin1String(PortalService), QLatin1String(PortalPath),
                QLatin1String(PortalSettings), QStringLiteral("SettingChanged"), this,
                SLOT(PortalSettingChanged(QDBusMessage)));
    // Asked without waiting: the window opens at once and takes the answer when it comes.
    ReadPortalKey(QLatin1String(Appearance), QStringLiteral("color-scheme"));
    ReadPortalKey(QLatin1String(Appearance), QStringLiteral("contrast"));
}

void DesktopAppearance::ReadPortalKey(const QString& nameSpace, const QString& key) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(PortalService), QLatin1String(PortalPath), QLatin1String(PortalSettings),
        QStringLiteral("Read"));
    call << nameSpace << key;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call),
                                                this);
    // Counted for each read, including the fallback started from inside an answer.
    ++pending_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, nameSpace, key](QDBusPendingCallWatcher* w) {
                // Deleted later because the watcher is still emitting the signal that runs this
                // code.
                w->deleteLater();
                const QDBusPendingReply<QVariant> reply = *w;
                if (!reply.isError())
                    TakePortalValue(nameSpace, key, Unwrapped(reply.value()));
                else if (nameSpace == QLatin1String(Appearance) &&
                         key == QLatin1String("contrast"))
                    // An older portal has no contrast key; GNOME's own comes through it.
                    ReadPortalKey(QLatin1String(GnomeA11y), QStringLiteral("high-contrast"));
                // The count drops only after a fallback has raised it. With two reads out, the
                // scheme's answer leaves 1; a failed contrast read makes it 2, then 1; the
                // fallback's answer brings 0 and Answered is sent once.
                if (--pending_ == 0)
                    emit Answered();
            });
}

void DesktopAppearance::TakePortalValue(const QString& nameSpace, const QString& key,
                                        const QVariant& value) {
    DesktopWish wish = wish_;
    if (nameSpace == QLatin1String(Appearance) && key == QLatin1String("color-scheme")) {
        // Set before the early return below, so FromPortal() holds even where Qt supplies the
        // scheme.
        fromPortal_ = true;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // Qt's own colour scheme speaks for the desktop here.
        return;
#endif
        // 1 is dark; 0 (no preference) and 2 (light) are light, as a desktop shows them.
        wish.Dark = value.toUInt() == 1;
    } else if (nameSpace == QLatin1String(Appearance) && key == QLatin1String("contrast")) {
        portalContrast_ = true;
        wish.HighContrast = value.toUInt() == 1;
    } else if (nameSpace == QLatin1String(GnomeA11y) && key == QLatin1String("high-contrast")) {
        // The two contrast keys can arrive in either order; once the portal's own has been seen,
        // GNOME's no longer changes the wish.
        if (portalContrast_)
            return;
        wish.HighContrast = value.toBool();
    } else {
        // SettingChanged also reports settings of no interest here, which end without an update.
        return;
    }
    Update(wish);
}

// Takes the same path as the answers to reads but leaves the pending count alone, so a change
// cannot end the wait for the first answers.
void DesktopAppearance::PortalSettingChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 3)
        return;
    TakePortalValue(args[0].toString(), args[1].toString(), Unwrapped(args[2]));
}
#else
void DesktopAppearance::ReadPortal() {}
void DesktopAppearance::ReadPortalKey(const QString&, const QString&) {}
void DesktopAppearance::TakePortalValue(const QString&, const QString&, const QVariant&) {}
#endif
