// SPDX-License-Identifier: GPL-3.0-or-later
// Announcer.cpp: announcements, through the means each Qt and each platform gives.
#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <utility>

#ifdef Q_OS_WIN
#include "platform/win/WinCalls.h"
#endif

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(TAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const TAnnouncer*>(widget())->Text();
        return QString();
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TAnnouncer"))
        return new AnnouncerAccessible(static_cast<TAnnouncer*>(object));
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* window) : QWidget(window) {
    static const bool installed = (QAccessible::installFactory(AnnouncerFactory), true);
    Q_UNUSED(installed);
    // Shown, so that readers take it as showing, but a pixel under the bars that draws nothing
    // and takes no input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    lower();
}

void TAnnouncer::Announce(const QString& text, Urgency urgency, bool first) {
    if (text.isEmpty() || !window()->isVisible())
        return;
    if (pending_.isEmpty())
        QMetaObject::invokeMethod(this, &TAnnouncer::Flush, Qt::QueuedConnection);
    pending_.insert(first ? 0 : pending_.size(), text);
    if (urgency == Urgency::Assertive)
        urgency_ = urgency;
}

void TAnnouncer::Flush() {
    if (pending_.isEmpty())
        return;
    // Parts end as sentences do, so that a reader pauses between them.
    for (int i = 0; i + 1 < pending_.size(); ++i)
        if (!pending_[i].endsWith(QLatin1Char('.')))
            pending_[i] += QLatin1Char('.');
    const QString text = pending_.join(QLatin1Char(' '));
    const Urgency urgency = std::exchange(urgency_, Urgency::Polite);
    pending_.clear();
    text_ = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (QAccessible::isActive()) {
        QAccessibleAnnouncementEvent event(this, text);
        event.setPoliteness(urgency == Urgency::Assertive
                                ? QAccessible::AnnouncementPoliteness::Assertive
                                : QAccessible::AnnouncementPoliteness::Polite);
        QAccessible::updateAccessibility(&event);
    }
#else
    // No change of the name is sent: readers take it from the object as it shows, and speak a
    // notification each time it is shown.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
#ifdef Q_OS_WIN
    // Qt's bridge says nothing of a notification shown; UI Automation itself knows whether
    // anyone listens.
    if (window()->isVisible())
        RaiseReaderNotification(reinterpret_cast<void*>(window()->winId()), text.toStdWString(),
                                urgency == Urgency::Assertive);
#endif
#endif
    Q_UNUSED(urgency);
    emit announced(text);
}
