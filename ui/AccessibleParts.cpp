// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleParts.cpp: the accessible interfaces of a parted widget and of its parts.
#include "ui/AccessibleParts.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>

namespace {

using Path = QList<int>;

// Each index picks one entry at its level: path {1, 0} means parts[1], then the first of its
// children. An empty path, or an index past the end at some depth, gives null. The result points
// into `parts`, so it is good only while that list is left alone.
const AccessiblePart* PartAt(const QList<AccessiblePart>& parts, const Path& path) {
    const QList<AccessiblePart>* level = &parts;
    const AccessiblePart* part = nullptr;
    for (int i : path) {
        if (i < 0 || i >= level->size())
            return nullptr;
        part = &(*level)[i];
        level = &part->Children;
    }
    return part;
}

class PartedAccessible;

// The child of `parent` under the screen point x, y.
QAccessibleInterface* ChildUnder(const QAccessibleInterface* parent, int x, int y) {
    // Only direct children are tested, and where parts overlap the lowest index wins.
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && child->rect().contains(x, y))
            return child;
    return nullptr;
}

// A part: no object of its own, found again by its path from the widget.
class PartAccessible : public QAccessibleInterface {
  public:
    PartAccessible(PartedAccessible* root, PartedWidget* widget, Path path)
        : root_(root), widget_(widget), path_(std::move(path)) {}

    // A path can stop resolving when the widget has fewer parts, and resolve again later; the
    // interface stays registered meanwhile and reports itself invalid.
    bool isValid() const override { return widget_ && Part(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return widget_ ? widget_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override { return ChildUnder(this, x, y); }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override {
        const AccessiblePart* part = Part();
        return part ? int(part->Children.size()) : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override {
        const AccessiblePart* part = Part();
        return part && t == QAccessible::Name ? part->Name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const AccessiblePart* part = Part();
        if (!part)
            return QRect();
        // Nested parts also hold widget coordinates, not ones relative to their parent part, so a
        // single mapping does for every depth.
        return QRect(widget_->mapToGlobal(part->Rect.topLeft()), part->Rect.size());
    }
    QAccessible::Role role() const override {
        const AccessiblePart* part = Part();
        return part ? part->Role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !widget_ || !widget_->isVisible();
        return state;
    }
    const Path& PathOf() const { return path_; }

  private:
    // Asks the widget afresh on each call, so answers follow what it shows now. The list is kept
    // in `parts_` because the returned pointer points into it; the next call replaces the list, so
    // don't hold the pointer across calls.
    const AccessiblePart* Part() const {
        if (!widget_)
            return nullptr;
        parts_ = widget_->AccessibleParts();
        return PartAt(parts_, path_);
    }

    PartedAccessible* root_;
    // Becomes null by itself when the widget is destroyed, which is why the methods test it before
    // use.
    QPointer<PartedWidget> widget_;
    Path path_;
    mutable QList<AccessiblePart> parts_;
};

// The widget: its parts are its children, made once each and kept while it lives, so that a
// reader finds the same object again.
class PartedAccessible : public QAccessibleWidget {
  public:
    explicit PartedAccessible(PartedWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Grouping) {}
    // The parts are registered by hand and have no QObject whose end would remove them, and they
    // hold a raw pointer to this object, so they must go with it.
    ~PartedAccessible() override {
        for (const auto& entry : made_)
            QAccessible::deleteAccessibleInterface(entry.second);
    }

    int childCount() const override { return int(Widget()->AccessibleParts().size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? PartOf({index}) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* part = dynamic_cast<const PartAccessible*>(child);
        // A path of length one is a direct child, and its one index is its position; deeper parts
        // belong to another part and give -1.
        return part && part->PathOf().size() == 1 ? part->PathOf()[0] : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override { return ChildUnder(this, x, y); }

    // Makes the interface on first request and finds it by its id afterwards. It does not check
    // that the path exists; `child` does that with its bounds test.
    QAccessibleInterface* PartOf(const Path& path) const {
        auto found = made_.find(path);
        if (found == made_.end()) {
            auto* part = new PartAccessible(const_cast<PartedAccessible*>(this), Widget(), path);
            found = made_.emplace(path, QAccessible::registerAccessibleInterface(part)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }

  private:
    PartedWidget* Widget() const { return static_cast<PartedWidget*>(widget()); }

    // Keyed by path, not by content: if the parts are reordered, an interface speaks for whatever
    // now stands at its position.
    mutable std::map<Path, QAccessible::Id> made_;
};

QAccessibleInterface* PartAccessible::parent() const {
    if (path_.size() == 1)
        return root_;
    // Dropping the last index gives the parent: {2, 0, 1} becomes {2, 0}.
    return root_->PartOf(path_.mid(0, path_.size() - 1));
}

QAccessibleInterface* PartAccessible::child(int index) const {
    return index >= 0 && index < childCount() ? root_->PartOf(path_ + Path{index}) : nullptr;
}

int PartAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* part = dynamic_cast<const PartAccessible*>(child);
    // For a part at {2}, {2, 1} passes and gives 1, while {2, 1, 0} is too deep and {3, 1} has
    // another parent.
    if (!part || part->path_.size() != path_.size() + 1 || part->path_.mid(0, path_.size()) != path_)
        return -1;
    return part->path_.back();
}

QAccessibleInterface* PartedFactory(const QString&, QObject* object) {
    if (auto* widget = qobject_cast<PartedWidget*>(object))
        return new PartedAccessible(widget);
    // Null tells Qt that this factory does not serve the object, so it can try others.
    return nullptr;
}

// Compares by position and by name only. From [A, B] to [A, C, D] it appends {1} and {2}; from [A,
// B] to [X, A, B] all three, as each name has shifted. Removed parts and changes of role or
// rectangle add nothing.
void CollectChanges(const QList<AccessiblePart>& before, const QList<AccessiblePart>& now,
                    const Path& at, QList<Path>& changed) {
    for (int i = 0; i < now.size(); ++i) {
        const Path path = at + Path{i};
        if (i >= before.size() || before[i].Name != now[i].Name)
            changed.append(path);
        // Descends even where the parent's name is unchanged; a part that `before` lacks is
        // compared with an empty list, so all its descendants are reported too.
        CollectChanges(i < before.size() ? before[i].Children : QList<AccessiblePart>{},
                       now[i].Children, path, changed);
    }
}

} // namespace

QList<QList<int>> ChangedParts(const QList<AccessiblePart>& before,
                               const QList<AccessiblePart>& now) {
    QList<Path> changed;
    CollectChanges(before, now, {}, changed);
    return changed;
}

PartedWidget::PartedWidget(QWidget* parent) : QWidget(parent) {
    // The static initialiser runs once per process, so the factory is installed with the first
    // widget and not again for later ones.
    static const bool installed = (QAccessible::installFactory(PartedFactory), true);
    Q_UNUSED(installed);
}

void PartedWidget::AnnounceParts() {
    QList<AccessiblePart> now = AccessibleParts();
    // Without a reader listening, or before the widget is shown, no interfaces are made just to
    // be told.
    if (QAccessible::isActive() && isVisible()) {
        // If the widget's interface is of another type, the cast gives null and nothing is
        // announced.
        if (auto* root = dynamic_cast<PartedAccessible*>(QAccessible::queryAccessibleInterface(this)))
            for (const Path& path : ChangedParts(told_, now)) {
                // The part's interface reads its name from the widget again, so the widget must
                // already hold its new state when this method is called.
                QAccessibleEvent event(root->PartOf(path), QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
    }
    // Stored even when nobody was told, so a reader that starts later hears only changes made
    // since the last call.
    told_ = std::move(now);
}
